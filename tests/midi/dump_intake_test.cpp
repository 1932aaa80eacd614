// Arriving dumps: exact lengths, where each kind lands, the bulk reception
// chain request by request, the purposes of an edit-buffer request, and the
// bank initialisers.
#include <gtest/gtest.h>

#include "midi/dump_intake.h"
#include "midi/midi_module.h"
#include "midi/vuv_midi_module.h"
#include "params/declaration_module.h"
#include "params/program_module.h"
#include "support/intake_fixture.h"
#include "support/record_blocks.h"
#include "transfer/list_module.h"
#include "transfer/m_rec.h"
#include "transfer/transmit_support.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;
using test::counting;
using test::dumpMessage;

// Builds dump messages for the intake tests and reads the request the receive window holds;
// notices, purposes, clock, instrument, views, midi and dialogs are inherited from IntakeFixture.
class DumpIntake : public test::IntakeFixture {
protected:
    // A 400-byte program block with a readable name, as a dump carries it:
    // bytes 0-383 and the top bit of 384.
    static Bytes programBlock(std::uint8_t seed, const std::string& name) {
        T4_Program p;
        p.SetData(counting(400, seed));
        p.SetName(name);
        Bytes b = *p.Data;
        // Zeroing what the dump does not carry lets a whole-block comparison with the stored slot
        // succeed.
        b[384] &= 0x80;
        std::fill(b.begin() + 385, b.end(), 0);
        return b;
    }
    static Bytes comboBlock(std::uint8_t seed, const std::string& name) {
        T4_Combo c;
        c.SetData(counting(1024, seed));
        c.SetName(name);
        return *c.Data;
    }
    static Bytes programData(int bank, int program, const Bytes& block) {
        // Program dumps use command 0x02 with bank then program as header bytes, and combo dumps
        // use 0x22 with only the combo number.
        return dumpMessage(0x02, {std::uint8_t(bank), std::uint8_t(program)}, block);
    }
    static Bytes comboData(int combo, const Bytes& block) { return dumpMessage(0x22, {std::uint8_t(combo)}, block); }
    // The message one byte shorter (the last packed byte dropped) or longer.
    static Bytes resized(Bytes m, int delta) {
        // Removing the byte before the last, or inserting before it, changes the length by one
        // while the final end byte stays last.
        if (delta < 0) m.erase(m.end() - 2);
        if (delta > 0) m.insert(m.end() - 1, 0x00);
        return m;
    }
    // The request the receive window holds, as "command bank number", or "closed".
    static std::string next() {
        if (!M_REC::isOpen()) return "closed";
        return std::to_string(M_REC::FireReq.command) + " " + std::to_string(M_REC::FireReq.bank) + " " +
               std::to_string(M_REC::FireReq.number);
    }
    // A reception of the kind under way, waiting for the record of the request.
    static void startReception(int kind, int command, int bank, int number) {
        // The order matters: the kind and window are set up and Receive_ON is raised before
        // Fire_Req, so the window holds the request when the dump arrives.
        MIDI_Module::Receive_TYPE = kind;
        M_REC::Show();
        Program_Module::Receive_ON = true;
        M_REC::Fire_Req(command, bank, number);
    }
};

TEST_F(DumpIntake, OnlyAMessageOfTheExactLengthIsTakenIn) {
    const Bytes prog = programBlock(3, "Arrived");
    const Bytes combo = comboBlock(5, "Arrived C");
    struct Kind {
        const char* what;
        Bytes message;
        std::function<const Block&()> target;
        Bytes expected;
    };
    // Each target is read again through its lambda after the message, so a slot whose Data the
    // intake replaced is seen.
    const Kind kinds[] = {
        {"Program Data", programData(1, 7, prog), []() -> const Block& { return DM::T4_PROG[1][7].Data; }, prog},
        {"Program Edit Buffer", dumpMessage(0x03, {}, prog), []() -> const Block& { return DM::T4_PRGE[0].Data; },
         prog},
        {"Combo Data", comboData(9, combo), []() -> const Block& { return DM::T4_COMB[0][9].Data; }, combo},
        {"Combo Edit Buffer", dumpMessage(0x37, {}, combo), []() -> const Block& { return DM::T4_CMBE.Data; }, combo},
    };
    for (const auto& k : kinds) {
        // The wrong lengths come first, so each is checked against the slot's state before the
        // exact-length message has landed; 0 comes last and must land.
        for (int delta : {-1, 1, 0}) {
            SCOPED_TRACE(std::string(k.what) + " " + std::to_string(delta));
            const Block before = k.target();
            notices.clear();
            // Pending library purposes are raised on both kinds, so the refused cases can show
            // that a wrong length serves and clears none of them.
            Transmit_Support::program.toLIB = Transmit_Support::combo.toLIB = true;
            purposes.clear();

            VUV_MIDI_Module::MIDIExclRec(resized(k.message, delta));

            if (delta != 0) {
                EXPECT_EQ(k.target(), before);
                EXPECT_TRUE(noticesOf(List_Module::kDisplayPrgTopic).empty());
                EXPECT_TRUE(noticesOf(List_Module::kDisplayCmbTopic).empty());
                EXPECT_TRUE(purposes.empty());
                EXPECT_TRUE(Transmit_Support::program.toLIB &&
                            Transmit_Support::combo.toLIB);  // left for the reply timer
            } else {
                ASSERT_TRUE(k.target());
                EXPECT_EQ(*k.target(), k.expected);
            }
        }
    }
}

TEST_F(DumpIntake, OutsideReceptionTheEditBufferGetsItsOwnCopyOfTheSlot) {
    const Bytes prog = programBlock(3, "Bank B 8");
    VUV_MIDI_Module::MIDIExclRec(programData(1, 7, prog));
    // A program dump outside a reception lands in its bank slot and also in the edit buffer; the
    // list notice carries the bank, 1 here.
    EXPECT_EQ(*DM::T4_PROG[1][7].Data, prog);
    EXPECT_EQ(*DM::T4_PRGE[0].Data, prog);
    ASSERT_EQ(noticesOf(List_Module::kDisplayPrgTopic).size(), 1u);
    EXPECT_EQ(noticesOf(List_Module::kDisplayPrgTopic)[0].index, 1);
    // Editing the edit buffer must leave the slot's bytes as they were, which proves that the two
    // hold separate data.
    DM::T4_PRGE[0].Data->at(20) = 0xEE;  // an edit
    DM::T4_PRGE[0].SetName("Edited");
    EXPECT_EQ(*DM::T4_PROG[1][7].Data, prog);

    const Bytes combo = comboBlock(5, "Combo 10");
    VUV_MIDI_Module::MIDIExclRec(comboData(9, combo));
    EXPECT_EQ(*DM::T4_CMBE.Data, combo);
    DM::T4_CMBE.Data->at(20) = 0xEE;
    EXPECT_EQ(*DM::T4_COMB[0][9].Data, combo);
    EXPECT_EQ(noticesOf(List_Module::kDisplayCmbTopic).size(), 1u);
}

TEST_F(DumpIntake, ABankOrNumberBeyondTheBanksIsIgnored) {
    DM::T4_PROG[4][0].SetData(Bytes(400, 0x44));  // the genetics offspring list
    DM::TOP_P_Kids[0].SetData(Bytes(400, 0x55));  // its keeper list
    const Bytes before = *DM::T4_PRGE[0].Data;
    // Banks 4 to 0x7F are outside the four dump banks, and program 0x80 is past 0 to 127; none may
    // touch a slot, the edit buffer or the list.
    for (auto [bank, program] : {std::pair{4, 0}, {5, 0}, {6, 0}, {0x7F, 0}, {0, 0x7F + 1}}) {
        Bytes m = programData(0, 0, programBlock(1, "Stray"));
        // The header bytes are overwritten after the message is built, so the length stays exact
        // and only the range decides.
        m[4] = static_cast<std::uint8_t>(bank);
        m[5] = static_cast<std::uint8_t>(program);
        Program_Module::Rec_Sound_Dump(m);
    }
    EXPECT_EQ(*DM::T4_PROG[4][0].Data, Bytes(400, 0x44));
    EXPECT_EQ(*DM::TOP_P_Kids[0].Data, Bytes(400, 0x55));
    EXPECT_EQ(*DM::T4_PRGE[0].Data, before);
    EXPECT_TRUE(noticesOf(List_Module::kDisplayPrgTopic).empty());
}

TEST_F(DumpIntake, EachDumpOfABulkReceptionRequestsTheNextOrClosesTheWindow) {
    // Each row gives the reception kind, the dump, and the request expected next. Kind 3 at bank 2
    // program 0 asks for 2 1 and closes after 127. Kind 7 at 127 moves to the next bank, and from
    // bank 3 to combo 0 (33 0 0). Kind 0 keeps the same request. A program dump in a kind 9
    // reception leaves 5 0 127 waiting.
    struct Row {
        int kind;
        bool combo;
        int bank, number;
        std::string next;
    } const rows[] = {
        {3, false, 2, 0, "5 2 1"},    {3, false, 2, 126, "5 2 127"}, {3, false, 2, 127, "closed"},
        {1, false, 0, 127, "closed"}, {7, false, 1, 5, "5 1 6"},     {7, false, 0, 127, "5 1 0"},
        {7, false, 2, 127, "5 3 0"},  {7, false, 3, 127, "33 0 0"},  {9, true, 0, 5, "33 0 6"},
        {9, true, 0, 127, "closed"},  {7, true, 0, 126, "33 0 127"}, {7, true, 0, 127, "closed"},
        {0, false, 1, 5, "5 1 5"},    {0, true, 0, 5, "33 0 5"},     {9, false, 0, 127, "5 0 127"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.kind) + (r.combo ? " combo " : " program ") + std::to_string(r.number));
        // Clearing the receive window each row keeps the previous row's request and progress from
        // carrying over.
        M_REC::reset();
        startReception(r.kind, r.combo ? VUV_MIDI_Module::kRequestCombo : VUV_MIDI_Module::kRequestProgram, r.bank,
                       r.number);
        const Bytes before = *DM::T4_PRGE[0].Data;
        if (r.combo)
            Program_Module::Rec_Combo_Dump(comboData(r.number, comboBlock(1, "C")));
        else
            Program_Module::Rec_Sound_Dump(programData(r.bank, r.number, programBlock(1, "P")));
        EXPECT_EQ(next(), r.next);
        // The progress bar shows the count received: the request's number plus one.
        EXPECT_EQ(M_REC::PBar, r.number + 1);
        EXPECT_EQ(*DM::T4_PRGE[0].Data, before);  // the edit buffers stay as they were
        if (r.next == "closed") {
            EXPECT_FALSE(Program_Module::Receive_ON);
            EXPECT_EQ(MIDI_Module::Receive_TYPE, 0);
        }
    }
    M_REC::reset();
    startReception(3, VUV_MIDI_Module::kRequestProgram, 2, 0);
    // The status line shows bank 2 as C and program 0 as 001 with the name's spaces trimmed. The
    // combo line shows number 5 as 6 and pads the name to 16 characters.
    Program_Module::Rec_Sound_Dump(programData(2, 0, programBlock(1, "  Warm Pad  ")));
    EXPECT_EQ(M_REC::Stat, "Receiving Program C: 001 Warm Pad");
    startReception(9, VUV_MIDI_Module::kRequestCombo, 0, 5);
    Program_Module::Rec_Combo_Dump(comboData(5, comboBlock(1, "Split Strings")));
    EXPECT_EQ(M_REC::Stat, "Receiving Combo  : 6 Split Strings   ");
}

TEST_F(DumpIntake, BankCIsReceivedWholeFromTheInstrument) {
    MIDI_Module::Receive_TYPE = 3;
    M_REC::Show();
    M_REC::StartCom_Action();
    EXPECT_EQ(M_REC::Stat, "Requesting Program Bank C");
    // Each 50 ms step lets the simulated instrument answer and the chain fire its next request; at
    // most 200 steps bound the run at 10 s.
    for (int i = 0; i < 200 && Program_Module::Receive_ON; ++i) clock.advance(50);
    EXPECT_FALSE(Program_Module::Receive_ON);
    EXPECT_FALSE(M_REC::isOpen());
    EXPECT_EQ(M_REC::PBar, 128);
    for (int n = 0; n < 128; ++n) {
        ASSERT_TRUE(DM::T4_PROG[2][n].Data) << n;
        // Complete 400-byte blocks, so the all-data file keeps the received bank.
        EXPECT_EQ(*DM::T4_PROG[2][n].Data, instrument->programs[2][n]) << n;
    }
    int requests = 0;
    // Counts the 7-byte program requests for bank 2 (command 0x05, bank byte 2): one for each of
    // the 128 programs.
    for (const auto& m : instrument->received()) requests += m.size() == 7 && m[3] == 0x05 && m[4] == 2;
    EXPECT_EQ(requests, 128);
    EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(DumpIntake, AllDataGoesFromBankDToTheCombosAndClosesAfterCombo127) {
    startReception(7, VUV_MIDI_Module::kRequestProgram, 3, 127);
    for (int i = 0; i < 300 && Program_Module::Receive_ON; ++i) clock.advance(50);
    EXPECT_FALSE(Program_Module::Receive_ON);
    EXPECT_EQ(*DM::T4_PROG[3][127].Data, instrument->programs[3][127]);
    bool askedComboZero = false;
    // The combo request for number 0 shows that the all-data chain went on from bank D's last
    // program to the combos.
    for (const auto& m : instrument->received()) askedComboZero |= m == Bytes{0xF0, 0x01, 0x26, 0x21, 0x00, 0xF7};
    EXPECT_TRUE(askedComboZero);
    for (int n = 0; n < 128; ++n) EXPECT_EQ(*DM::T4_COMB[0][n].Data, instrument->combos[n]) << n;
}

TEST_F(DumpIntake, ASilentInstrumentIsAskedForAgainOnOk) {
    instrument->silent = true;
    startReception(1, VUV_MIDI_Module::kRequestProgram, 0, 4);
    // Queued answers: the first no-reply question gets OK, which sends the request once more, and
    // the second gets Cancel.
    dialogs.answer(1);  // OK: request again
    dialogs.answer(0);  // Cancel
    clock.advance(5000);
    int requests = 0;
    // Two identical requests for bank 0 program 4: the first from the reception's start and one
    // after OK.
    for (const auto& m : instrument->received()) requests += m == Bytes{0xF0, 0x01, 0x26, 0x05, 0x00, 0x04, 0xF7};
    EXPECT_EQ(requests, 2);
    ASSERT_EQ(dialogs.asked().size(), 2u);
    EXPECT_EQ(dialogs.asked()[0].text, M_REC::kNoReplyQuestion);
    EXPECT_TRUE(Program_Module::Receive_ON);  // the reception waits until the window closes
}

TEST_F(DumpIntake, AnEditBufferDumpServesThePendingPurposesInTheirOrder) {
    const Bytes prog = programBlock(7, "  Lead  ");
    // Every program purpose is pending; the expected list shows the order in which they are
    // served, each getting the same received block.
    Transmit_Support::program = {true, true, true, true, true, true};
    VUV_MIDI_Module::MIDIExclRec(dumpMessage(0x03, {}, prog));
    EXPECT_EQ(*DM::T4_PRGE[0].Data, prog);
    // The purposes report the program's byte 117 (the combo's byte 629), and the expected strings
    // are built from it.
    const std::string cat = std::to_string(prog[117]);
    EXPECT_EQ(purposes,
              (std::vector<std::string>{"P phantom Lead " + cat + " 1", "P write dialog", "P library grid 400 " + cat,
                                        "P copy Lead 1", "P snapshot Lead", "P save 1   Lead           0 444"}));
    const auto& f = Transmit_Support::program;
    // Each purpose is served once: all flags are lowered after the dump.
    EXPECT_FALSE(f.toPHAN || f.toWRITE || f.toLIB || f.toCOPY || f.toSNAP || f.toSAVE);

    purposes.clear();
    const Bytes combo = comboBlock(2, "Duo");
    // Only three purposes are pending for the combo, so only three are served, in the same
    // relative order as for the program.
    Transmit_Support::combo = {true, false, true, false, false, true};
    VUV_MIDI_Module::MIDIExclRec(dumpMessage(0x37, {}, combo));
    EXPECT_EQ(*DM::T4_CMBE.Data, combo);
    const std::string ccat = std::to_string(combo[629]);
    EXPECT_EQ(purposes, (std::vector<std::string>{"C phantom Duo " + ccat + " 1", "C library grid 1024 " + ccat,
                                                  "C save 25 Duo              0 1176"}));

    // None pending: only unpacked and shown.
    purposes.clear();
    VUV_MIDI_Module::MIDIExclRec(dumpMessage(0x03, {}, programBlock(9, "Plain")));
    EXPECT_TRUE(purposes.empty());
    // The stored name is read back trimmed, which shows the block landed even though no purpose
    // ran.
    EXPECT_EQ(DM::T4_PRGE[0].trimName(), "Plain");
}

TEST_F(DumpIntake, ReceiveCurrentProgramLandsInTheCurrentPartsEditBuffer) {
    // Asking for the current program's edit buffer; 100 ms lets the simulated instrument reply
    // through the intake.
    VUV_MIDI_Module::Dump_Request(VUV_MIDI_Module::kRequestProgramEdit, 0, 0);
    clock.advance(100);
    EXPECT_EQ(*DM::T4_PRGE[0].Data, instrument->programEdit);
    EXPECT_EQ(DM::T4_PRGE[0].Data->size(), 400u);
    // Shown on both layer panels.
    int layers = 0;
    for (const auto& line : views->log)
        layers += line.rfind("PEA0.Disp_Voice(0,184)", 0) == 0 || line.rfind("PEA1.Disp_Voice(0,184)", 0) == 0;
    EXPECT_EQ(layers, 2);
}

TEST_F(DumpIntake, BankInitialisersFillIndependentCopiesAndSendNothing) {
    DM::T4_PROG[4][0].SetData(Bytes(400, 0x44));
    // The bank is filled with the data of an INITIALIZE'd program, and one program list notice is
    // posted, for bank 1.
    Program_Module::initial_PRG_bank(1, true);
    T4_Program init;
    init.INITIALIZE();
    for (int n = 0; n < 128; ++n) {
        ASSERT_TRUE(DM::T4_PROG[1][n].Data);
        EXPECT_EQ(*DM::T4_PROG[1][n].Data, *init.Data);
    }
    // Changing slot 0 must not show in slot 1, so each slot holds its own copy.
    DM::T4_PROG[1][0].Data->at(0) = 0x99;
    EXPECT_NE(DM::T4_PROG[1][1].Data->at(0), 0x99);
    ASSERT_EQ(noticesOf(List_Module::kDisplayPrgTopic).size(), 1u);
    EXPECT_EQ(noticesOf(List_Module::kDisplayPrgTopic)[0].index, 1);

    // Bank 4 is past the four program banks, so the call leaves it alone.
    Program_Module::initial_PRG_bank(4, true);  // no such bank: the offspring list stays
    EXPECT_EQ(*DM::T4_PROG[4][0].Data, Bytes(400, 0x44));

    // The combo initialiser fills all 128 combo slots with 1024-byte blocks of their own and posts
    // no list notice in this call.
    Program_Module::initial_CMB_bank(7, false);
    for (int n = 0; n < 128; ++n) ASSERT_EQ(DM::T4_COMB[0][n].Data->size(), 1024u);
    EXPECT_NE(DM::T4_COMB[0][0].Data, DM::T4_COMB[0][1].Data);
    EXPECT_TRUE(noticesOf(List_Module::kDisplayCmbTopic).empty());
    // The initialisers send no MIDI and ask no questions.
    EXPECT_TRUE(midi.sent().empty());
    EXPECT_TRUE(dialogs.asked().empty());
}

}  // namespace
}  // namespace vx
