// Writing programs and combos to slots of the simulated instrument: what the
// editor's banks, edit buffers and lists hold, and what reaches the wire, in
// which order.
#include <gtest/gtest.h>

#include <functional>

#include "support/editor_fixture.h"
#include "sysex/vuv_format.h"
#include "transfer/edit_send.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;
namespace PM = Program_Module;

// Copies the first n bytes; n must not exceed b.size(), since the iterator arithmetic is undefined
// past the end. The tests use it to split the wire into the dump and whatever follows it.
Bytes head(const Bytes& b, std::size_t n) { return Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(n)); }
// Copies the last n bytes, with the same precondition as head.
Bytes tail(const Bytes& b, std::size_t n) { return Bytes(b.end() - static_cast<std::ptrdiff_t>(n), b.end()); }

// Each test starts from EditorTest's simulated instrument, with a program and a combo built from
// counting blocks. Every byte position then holds a different value, so a partial or shifted copy
// shows up in the comparisons.
class RecordWrite : public test::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // Bytes 385-399 are not zero: only a whole-block copy keeps them.
        program = test::withBlock<T4_Program>(test::counting(400, 17));
        // The name is padded with spaces, and transmit returns it trimmed (see the first test), so
        // the returned string is not the raw stored field.
        program.SetName("  Written  ");
        // Combos are whole 1024-byte blocks, counted from a different start than the program so
        // the two can't be mistaken for each other.
        combo = test::withBlock<T4_Combo>(test::counting(1024, 23));
        combo.SetName("Combo Written");
    }
    T4_Program program;
    T4_Combo combo;
};

// transmit stores what the loop-back brings back, not the bytes it was given. The slot ends up
// with test::keptByInstrument of the data, and the edit buffer gets a separate copy of that slot.
TEST_F(RecordWrite, TransmittingAProgramLoopsItBackThenSendsIt) {
    PM::Cur_SBn = 2;
    PM::Cur_SPr = 5;
    const Bytes message = ZZZZZ::Format_Doviz_Program(program, 2, 5);

    EXPECT_EQ(program.transmit(2, 5), "Written");

    T4_Program& slot = DM::T4_PROG[2][5];
    T4_Program& edit = DM::T4_PRGE[0];
    EXPECT_EQ(*slot.Data, test::keptByInstrument(*program.Data));
    EXPECT_EQ(*edit.Data, *slot.Data);
    // Compares the block pointers, not the contents. The buffer and the slot are equal but
    // distinct, so editing the buffer can't change the stored slot.
    EXPECT_NE(edit.Data, slot.Data) << "the edit buffer has its own copy of the slot";
    EXPECT_EQ(DM::MIDIOutXBuffer, message);
    EXPECT_EQ(wire(), message);
    EXPECT_EQ(message[4], 2);
    EXPECT_EQ(message[5], 5);
    // Exactly one message reaches the instrument, and its length is that of a program dump.
    ASSERT_EQ(instrument->received().size(), 1u);
    EXPECT_EQ(instrument->received()[0].size(), 446u);
    EXPECT_EQ(instrument->programs[2][5], test::keptByInstrument(*program.Data));
    EXPECT_FALSE(on_line_module::ON_LINE) << "the editor's own message says nothing of the instrument";
    EXPECT_FALSE(Declarations::GONOT);
    // Both list redraws of bank 2 happen before any byte reaches the wire, since each event
    // records 0 bytes sent.
    EXPECT_EQ(events,
              (std::vector<std::string>{"list.DisplayPRG(2,0) after 0 bytes", "list.DisplayPRG(2,0) after 0 bytes"}));
    ASSERT_FALSE(views->log.empty());
    // The display reports the target slot as it shows it: bank 2, program 5 reads "C:006".
    EXPECT_EQ(views->log.front(), "PRX.LCD_P_Set_Names(C:006," + program.Name() + ",)");
    // The write must not run the idle loop while it is still sending.
    EXPECT_EQ(views->idleCalls, 0);
}

TEST_F(RecordWrite, WritingAProgramKeepsSlotAndEditBufferApartAndSelectsAfterTheDump) {
    // Runs once without selection and once with it. Recorded wire traffic, events and received
    // messages are cleared first, so each pass sees only its own output.
    for (bool select : {false, true}) {
        SCOPED_TRACE(select ? "select" : "no select");
        midi.clearSent();
        events.clear();
        instrument->clearReceived();
        // Slot 127 is the last slot of bank 0, which checks the top edge of the range.
        const Bytes message = ZZZZZ::Format_Doviz_Program(program, 0, 127);

        program.pWrite(0, 127, select);

        T4_Program& slot = DM::T4_PROG[0][127];
        T4_Program& edit = DM::T4_PRGE[0];
        EXPECT_EQ(*slot.Data, *program.Data) << "all 400 bytes, 384-399 too";
        // The slot gets a block of its own, so later edits to program don't reach it.
        EXPECT_NE(slot.Data, program.Data);
        EXPECT_NE(edit.Data, slot.Data);
        EXPECT_EQ(instrument->programs[0][127], test::keptByInstrument(*program.Data));
        ASSERT_EQ(instrument->received().size(), 1u);
        EXPECT_EQ(instrument->received()[0], message);
        EXPECT_FALSE(on_line_module::ON_LINE);
        EXPECT_EQ(DM::MIDIOutXBuffer, message);
        std::vector<std::string> expectedEvents{"list.DisplayPRG(0,0) after 0 bytes",
                                                "list.DisplayPRG(0,0) after 0 bytes"};
        if (select) {
            // Selection copies the slot into the edit buffer; bank select and
            // program change follow the dump.
            EXPECT_EQ(*edit.Data, *program.Data);
            // The 446-byte dump plus 5 bytes of channel messages.
            EXPECT_EQ(wire().size(), 446u + 5u);
            EXPECT_EQ(head(wire(), 446), message);
            // On channel 1, bank select controller 0x20 with value 0, then program change 0x7F
            // (127). This matches the slot that was written.
            EXPECT_EQ(tail(wire(), 5), (Bytes{0xB0, 0x20, 0x00, 0xC0, 0x7F}));
            EXPECT_EQ(instrument->channelMessages(), (std::vector<Bytes>{{0xB0, 0x20, 0x00}, {0xC0, 0x7F}}));
            EXPECT_EQ(PM::Cur_SBn, 0);
            EXPECT_EQ(PM::Cur_SPr, 127);
            // Selection is reported only once all 446 bytes of the dump have left.
            expectedEvents.push_back("list.Select_Program(0,127) after 446 bytes");
        } else {
            // The edit buffer holds the block the loop-back unpacked.
            EXPECT_EQ(*edit.Data, test::keptByInstrument(*program.Data));
            EXPECT_EQ(wire(), message);
        }
        EXPECT_EQ(events, expectedEvents);
        EXPECT_FALSE(Declarations::GONOT);
    }
}

// With the edit buffer as the source, the slot must get the buffer as it was before the write.
// Afterwards the buffer holds what the loop-back unpacked.
TEST_F(RecordWrite, WritingTheEditBufferItselfStillGivesTheSlotTheWholeBlock) {
    T4_Program& edit = DM::T4_PRGE[0];
    // Copied by value before the write, because the loop-back replaces the edit buffer's contents.
    const Bytes written = *edit.Data;
    edit.pWrite(1, 3, false);
    EXPECT_EQ(*DM::T4_PROG[1][3].Data, written);
    EXPECT_EQ(*edit.Data, test::keptByInstrument(written));
}

// The overview's afterCall hook overwrites the shared out buffer while the loop-back runs. The
// wire must still carry the message the write built first, both for pWrite and for transmit.
TEST_F(RecordWrite, TheWriteSendsTheMessageItBuiltWhateverIsBuiltMeanwhile) {
    // A view shown by the loop-back builds another message, as a running
    // bank reception requesting its next program would.
    views->overview->afterCall = [] { DM::MIDIOutXBuffer = Bytes{0xF0, 0x01, 0x26, 0x05, 0x00, 0x01, 0xF7}; };
    const Bytes message = ZZZZZ::Format_Doviz_Program(program, 0, 0);
    program.pWrite(0, 0, false);
    EXPECT_EQ(wire(), message);
    midi.clearSent();
    // The same holds for transmit, tried at slot 1 after clearing the recorded wire.
    program.transmit(0, 1);
    EXPECT_EQ(wire(), ZZZZZ::Format_Doviz_Program(program, 0, 1));
}

// transmit replaces the slot's record, which clears BnPr and the PM_FLT flag. cWrite copies the
// data into the existing record and keeps its other fields. Combos have no loop-back.
TEST_F(RecordWrite, CombosAreStoredDirectly) {
    T4_Combo& slot7 = DM::T4_COMB[0][7];
    T4_Combo& slot9 = DM::T4_COMB[0][9];
    for (T4_Combo* slot : {&slot7, &slot9}) {
        // Both slots get marker fields, so the test can tell whether the record was replaced or
        // reused.
        slot->SetData(test::counting(1024, 1));
        slot->BnPr = "kept";
        slot->PM_FLT[2] = true;
    }
    const Bytes editBefore = *DM::T4_CMBE.Data;

    EXPECT_EQ(combo.transmit(9), "Combo Written");
    EXPECT_EQ(*slot9.Data, *combo.Data);
    EXPECT_EQ(slot9.BnPr, "") << "transmit puts a new record in the slot";
    EXPECT_FALSE(slot9.PM_FLT[2]);
    EXPECT_EQ(instrument->combos[9], *combo.Data);
    EXPECT_EQ(wire(), ZZZZZ::Format_Doviz_Combo(combo, 0, 9));
    EXPECT_EQ(events, (std::vector<std::string>{"list.DisplayCMB(-1,0) after 0 bytes"}));
    EXPECT_FALSE(on_line_module::ON_LINE) << "no loop-back for combos";

    midi.clearSent();
    events.clear();
    // Bank 3 is passed, but combos live in row 0 only. Row 3 stays empty, and the message on the
    // wire carries bank 0.
    combo.cWrite(3, 7, false);
    EXPECT_EQ(*slot7.Data, *combo.Data);
    EXPECT_NE(slot7.Data, combo.Data);
    EXPECT_EQ(slot7.BnPr, "kept") << "cWrite reuses the slot's record";
    EXPECT_TRUE(slot7.PM_FLT[2]);
    EXPECT_FALSE(DM::T4_COMB[3][7].Data) << "the bank goes nowhere";
    EXPECT_EQ(*DM::T4_CMBE.Data, editBefore);
    EXPECT_EQ(instrument->combos[7], *combo.Data);
    EXPECT_EQ(wire(), ZZZZZ::Format_Doviz_Combo(combo, 0, 7));
    EXPECT_EQ(events, (std::vector<std::string>{"list.DisplayCMB(-1,0) after 0 bytes"}));

    midi.clearSent();
    events.clear();
    // With channel 2, the channel messages use status bytes 0xB2 and 0xC2.
    PM::CUR_CHANNEL = 2;
    combo.cWrite(0, 7, true);
    EXPECT_EQ(*DM::T4_CMBE.Data, *combo.Data);
    EXPECT_EQ(PM::Cur_CPr, 7);
    EXPECT_EQ(tail(wire(), 5), (Bytes{0xB2, 0x20, 0x00, 0xC2, 0x07}));
    EXPECT_EQ(events.back(), "list.Select_Combo(-1,7) after 1177 bytes");
}

// Each case runs twice. With a wrong-length block (399 program bytes, 1025 combo bytes) it must
// return quietly. With no block it must throw MissingObjectError. Between runs, no slot, edit
// buffer, out buffer, wire, event or view may change.
TEST_F(RecordWrite, AWrongSizedOrMissingBlockWritesAndSendsNothing) {
    struct Case {
        const char* what;
        std::function<void(const T4_Program&, const T4_Combo&)> write;
    };
    const Case cases[] = {
        {"program transmit", [](const T4_Program& p, const T4_Combo&) { EXPECT_EQ(T4_Program(p).transmit(1, 1), ""); }},
        {"program pWrite", [](const T4_Program& p, const T4_Combo&) { T4_Program(p).pWrite(1, 1, true); }},
        {"combo transmit", [](const T4_Program&, const T4_Combo& c) { EXPECT_EQ(T4_Combo(c).transmit(1), ""); }},
        {"combo cWrite", [](const T4_Program&, const T4_Combo& c) { T4_Combo(c).cWrite(0, 1, true); }},
        {"program audition", [](const T4_Program& p, const T4_Combo&) { ZZZZZ::Send_Edit_Program(p, true); }},
        {"combo audition", [](const T4_Program&, const T4_Combo& c) { ZZZZZ::Send_Edit_Combo(c, true); }},
    };
    DM::T4_PROG[1][1].SetData(test::counting(400, 5));
    DM::T4_COMB[0][1].SetData(test::counting(1024, 5));
    // Marker content, so any message built into the shared buffer would show.
    DM::MIDIOutXBuffer = Bytes{0xF0, 0xF7};
    auto state = [] {
        return std::vector<Block>{DM::T4_PROG[1][1].Data, DM::T4_COMB[0][1].Data, DM::T4_PRGE[0].Data,
                                  DM::T4_CMBE.Data};
    };
    const auto before = state();
    // One byte short for a program.
    const auto shortProgram = test::withBlock<T4_Program>(test::counting(399));
    // One byte too long for a combo.
    const auto shortCombo = test::withBlock<T4_Combo>(test::counting(1025));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.write(shortProgram, shortCombo);
        EXPECT_THROW(c.write(T4_Program{}, T4_Combo{}), MissingObjectError);
        EXPECT_EQ(state(), before);
        EXPECT_EQ(*DM::T4_PROG[1][1].Data, test::counting(400, 5));
        EXPECT_EQ(DM::MIDIOutXBuffer, (Bytes{0xF0, 0xF7}));
    }
    EXPECT_TRUE(midi.sent().empty());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(views->log.empty());
    EXPECT_FALSE(on_line_module::ON_LINE) << "nothing was looped back";
}

// Bank 4 and -1, program 128, combo slot 128 and -1 all lie outside the banks. Writes, transmits
// and selections there must touch nothing, and must not overwrite row 4's block.
TEST_F(RecordWrite, ASlotOutsideTheBanksIsNeverIndexed) {
    DM::T4_PROG[4][0].SetData(test::counting(400, 8));  // the offspring row below the banks
    const Bytes offspring = *DM::T4_PROG[4][0].Data;
    EXPECT_EQ(program.transmit(4, 0), "");
    program.pWrite(-1, 0, true);
    program.pWrite(0, 128, true);
    EXPECT_EQ(combo.transmit(128), "");
    combo.cWrite(0, -1, true);
    List_Module::Select_Program(4, 0, true, true, true);
    List_Module::Select_Combo(128, true, true, true);
    EXPECT_EQ(*DM::T4_PROG[4][0].Data, offspring);
    EXPECT_TRUE(midi.sent().empty());
    EXPECT_TRUE(events.empty());
}

// Format_Program_ROM only builds the message. Nothing is sent, the out buffer stays empty, and the
// slot it names stays without a block.
TEST_F(RecordWrite, TheBankFileMessageIsBuiltOnly) {
    const Bytes p = program.Format_Program_ROM(1, 0);
    ASSERT_EQ(p.size(), 446u);
    // The header carries bank 1 at index 4 and program 0 at index 5; the combo header carries slot
    // 5 at index 4.
    EXPECT_EQ(head(p, 6), (Bytes{0xF0, 0x01, 0x26, 0x02, 0x01, 0x00}));
    EXPECT_EQ(p.back(), 0xF7);
    EXPECT_EQ(p, VUV_Format::Format_Program_Set(program, 1, 0));
    const Bytes c = combo.Format_Program_ROM(5);
    ASSERT_EQ(c.size(), 1177u);
    EXPECT_EQ(head(c, 5), (Bytes{0xF0, 0x01, 0x26, 0x22, 0x05}));
    EXPECT_TRUE(midi.sent().empty());
    EXPECT_TRUE(DM::MIDIOutXBuffer.empty());
    EXPECT_FALSE(DM::T4_PROG[1][0].Data);
}

}  // namespace
}  // namespace vx
