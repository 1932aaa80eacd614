// Whole banks written to the simulated instrument through bank objects and
// the progress windows that pace them, on virtual time: which messages leave
// and when, what the window shows, how a series chains and stops, and what
// the editor's banks hold afterwards.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "librarian/module_list.h"
#include "midi/midi_osx_module.h"
#include "records/module_gensupport.h"
#include "support/editor_fixture.h"
#include "support/intake_fixture.h"
#include "support/wire_messages.h"
#include "transfer/bank_objects.h"
#include "transfer/paced_output.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;
using Entry = TransmitProgress::Entry;

using test::Sent;

// Fixture that fills the editor's four program banks and its combo bank with distinct counting
// data and names. It then clears the loopback log and the sent list, so each test sees only the
// messages it causes itself.
class BankObjects : public test::IntakeFixture {
protected:
    void SetUp() override {
        IntakeFixture::SetUp();
        // Each bank gets seed 40 * b, so the banks differ from one another. For example, slot 5 of
        // bank 1 is seeded 45, and slot 5 of bank 2 is seeded 85.
        for (int b = 0; b < 4; ++b) fillEditorBank(b, static_cast<std::uint8_t>(40 * b));
        for (std::size_t i = 0; i < 128; ++i) {
            // Combos are 1024-byte blocks seeded i + 3 and named by slot, so every combo message
            // and stored combo can be told apart.
            DM::T4_COMB[0][i] = test::withBlock<T4_Combo>(test::counting(1024, static_cast<std::uint8_t>(i + 3)));
            DM::T4_COMB[0][i].SetName("Combo " + std::to_string(i));
        }
        // Writing the editor banks above goes through the same loopback, so the log is cleared
        // here to keep setup traffic out of messages().
        midi.clearLog();
        midi.clearSent();
    }

    // Fills one editor program bank with 400-byte records seeded seed + i and named "Bank<b> <i>".
    // Tests compare the object records, the editor records and the instrument's records by these
    // bytes.
    static void fillEditorBank(int bank, std::uint8_t seed) {
        for (std::size_t i = 0; i < 128; ++i) {
            auto& slot = DM::T4_PROG[static_cast<std::size_t>(bank)][i];
            slot = test::withBlock<T4_Program>(test::counting(400, static_cast<std::uint8_t>(seed + i)));
            slot.SetName("Bank" + std::to_string(bank) + " " + std::to_string(i));
        }
    }

    // An object for the bank filled from the editor's bank, stored in its
    // slot; a sparse one holds only records 0, 1 and 127 (the rest tick by empty).
    static std::shared_ptr<BankpClass> filledObject(int bank, bool sparse = false) {
        // Records are whole T4_Program assignments from the editor bank. The object is also put
        // into Module_List::P5P_Bank, so routines that look objects up by slot find this one.
        auto object = std::make_shared<BankpClass>(bank);
        for (std::size_t i = 0; i < 128; ++i)
            if (!sparse || i < 2 || i == 127) object->PRG[i] = DM::T4_PROG[static_cast<std::size_t>(bank)][i];
        Module_List::P5P_Bank[static_cast<std::size_t>(bank)] = object;
        return object;
    }

    // Every message the loopback has sent since the last clear, with its bytes and its start and
    // end times on the virtual clock.
    std::vector<Sent> messages() const { return test::sentMessages(midi); }
    // (bank, program) of each program message, in order.
    std::vector<std::pair<int, int>> slotsSent() const {
        std::vector<std::pair<int, int>> out;
        // Header bytes 4 and 5 are read as bank and program. This assumes every message is a
        // program message.
        for (const auto& m : messages()) out.emplace_back(m.bytes[4], m.bytes[5]);
        return out;
    }
    // 128 pairs per bank in bank order. For example, {1} gives (1,0) through (1,127).
    static std::vector<std::pair<int, int>> wholeBanks(std::initializer_list<int> banks) {
        std::vector<std::pair<int, int>> out;
        for (int b : banks)
            for (int p = 0; p < 128; ++p) out.emplace_back(b, p);
        return out;
    }
    // Three pairs per bank, (b,0), (b,1) and (b,127), matching what a sparse filledObject holds.
    static std::vector<std::pair<int, int>> sparseBanks(std::initializer_list<int> banks) {
        std::vector<std::pair<int, int>> out;
        for (int b : banks)
            for (int p : {0, 1, 127}) out.emplace_back(b, p);
        return out;
    }

    // Runs virtual time until the window has gone; returns when it went.
    std::optional<std::int64_t> runUntilClosed(std::shared_ptr<TransmitProgress>& window,
                                               std::int64_t limitMs = 600000) {
        // The window argument is bound by reference to the static window pointer itself, so the
        // loop sees the code under test reset it. The clock moves in 1 ms steps, which makes the
        // returned close time exact to the millisecond.
        const std::int64_t until = clock.nowMs() + limitMs;
        while (window && clock.nowMs() < until) clock.advance(1);
        if (window) return std::nullopt;
        return clock.nowMs();
    }

    // Refreshes of all four program banks told since the given count of notices.
    int allBanksRefreshesSince(std::size_t mark) const {
        int n = 0;
        // Only notices recorded after mark are counted, so refreshes from earlier in the test do
        // not count.
        for (std::size_t i = mark; i < notices.size(); ++i) n += notices[i].topic == List_Module::kDisplayPrgAllTopic;
        return n;
    }
};

// A single-bank send needs a Start press. Record 0 leaves at the instant of Start, each later
// record leaves 50 ms after the previous one ended, and a 300 ms close timer follows the last
// tick.
TEST_F(BankObjects, AWholeBankGoesOutRecordByRecordAtTheObjectsPaceThenTheWindowCloses) {
    auto object = filledObject(1);
    int refreshed = 0;
    // The callback counts how often the send reports its end. It is expected exactly once.
    object->Send_Bank(1, false, [&] { ++refreshed; });
    auto window = M_pTRAN::window;
    ASSERT_TRUE(window);
    EXPECT_TRUE(messages().empty()) << "nothing before Start";
    EXPECT_EQ(window->SType, "Transmit Program  Bank B ");
    // TM is the pause in milliseconds between one message's end and the next one's start. ButTM is
    // its caption.
    EXPECT_EQ(window->TM, 50);
    EXPECT_EQ(window->ButTM, "50 mS");

    const std::int64_t t0 = clock.nowMs();
    window->StartCom_Action();
    EXPECT_FALSE(window->StartEnabled);
    ASSERT_EQ(messages().size(), 1u) << "record 0 at Start";
    // Unlike the bank send window, the first record goes out at Start itself, with no interval
    // before it.
    EXPECT_EQ(messages()[0].start, t0);
    // Status numbers are one-based: record 0 shows as "B: 001" and record 127 shows as "B: 128".
    EXPECT_EQ(window->Stat, "Writing  to: B: 001   " + DM::T4_PROG[1][0].Name());
    window->StartCom_Action();
    EXPECT_EQ(messages().size(), 1u) << "a second Start does nothing";

    clock.advance(3000);
    // PBar holds the index of the record last sent, so it trails the message count by one. For
    // example, after 5 messages PBar is 4.
    EXPECT_EQ(window->PBar, static_cast<int>(messages().size()) - 1);
    EXPECT_EQ(window->Stat, "Writing  to: " + Module_GenSupport::FormatPrg(1, window->PBar) + "   " +
                                DM::T4_PROG[1][static_cast<std::size_t>(window->PBar)].Name());

    auto closedAt = runUntilClosed(M_pTRAN::window);
    ASSERT_TRUE(closedAt);
    const auto sent = messages();
    ASSERT_EQ(slotsSent(), wholeBanks({1}));
    for (std::size_t k = 1; k < sent.size(); ++k)
        ASSERT_EQ(sent[k].start - sent[k - 1].end, 50) << "after record " << k - 1;
    // Worked through: if record 127 ends at E, the tick at E + 50 finds no record left and arms
    // the close timer, so the window goes at E + 350.
    EXPECT_EQ(*closedAt, sent.back().end + 50 + 300) << "the tick after record 127 arms the closing timer";
    EXPECT_EQ(window->Stat, "Writing  to: B: 128   " + DM::T4_PROG[1][127].Name());
    EXPECT_EQ(window->PBar, 127);
    for (std::size_t i = 0; i < 128; ++i) {
        // The instrument holds the keptByInstrument form of each record, while the editor bank
        // takes the object's exact bytes.
        EXPECT_EQ(instrument->programs[1][i], test::keptByInstrument(*object->PRG[i].Data));
        EXPECT_EQ(*DM::T4_PROG[1][i].Data, *object->PRG[i].Data);
    }
    EXPECT_EQ(refreshed, 1);
    EXPECT_FALSE(window->Open);
}

// The slider value applies only to the first interval of the next bank to start. Later intervals
// in that bank go back to 50 ms.
TEST_F(BankObjects, TheSliderSetsOnlyTheFirstIntervalOfTheNextBank) {
    filledObject(0);
    filledObject(1);
    // Type 4 with two pairs sends object A to bank 0 and then object B to bank 1, 256 messages in
    // all. The false flag leaves the series waiting for Start.
    M_pTRAN::ShowAndSend(4, {{Module_List::P5P_Bank[0], 0}, {Module_List::P5P_Bank[1], 1}}, false);
    auto window = M_pTRAN::window;
    // Set before Start, 500 ms governs only bank A's first gap. sent[2] - sent[1] shows the pace
    // is back at 50 ms.
    window->TM_ValueChanged(500);
    EXPECT_EQ(window->ButTM, "500 mS");
    window->StartCom_Action();
    clock.advance(2000);
    window->TM_ValueChanged(5000);
    EXPECT_EQ(window->TM, 1000) << "clamped into the slider's range";
    ASSERT_TRUE(runUntilClosed(M_pTRAN::window));
    const auto sent = messages();
    ASSERT_EQ(sent.size(), 256u);
    EXPECT_EQ(sent[1].start - sent[0].end, 500);
    EXPECT_EQ(sent[2].start - sent[1].end, 50);
    EXPECT_EQ(sent[129].start - sent[128].end, 1000) << "the move during bank A governs bank B's first interval";
    EXPECT_EQ(sent[130].start - sent[129].end, 50);
}

// Series shapes: which slots go out, in which order.
struct SeriesRow {
    const char* name;
    long long type;
    std::vector<std::pair<int, long long>> pairs;  // (object slot, destination); slot -1: no object
    std::vector<std::pair<int, int>> expected;
    std::string title;
};

TEST_F(BankObjects, ASeriesSendsItsUsablePairsInTurnEachBankStartingAtOnce) {
    std::vector<std::pair<int, int>> aThenB = sparseBanks({0, 1});
    // The destination decides the bank byte on the wire, and the object decides the records and
    // its part of the title. The crosswise row sends bank C's records as bank 0 under the title
    // "Bank C". Type 0 uses only the first pair, and type 7 leaves the title at ":".
    const std::vector<SeriesRow> rows = {
        {"own banks", 4, {{0, 0}, {1, 1}}, aThenB, "Transmit Programs to Banks Bank A  , Bank B  , "},
        {"one bank given two pairs", 0, {{0, 0}, {1, 1}}, sparseBanks({0}), "Transmit Program  Bank A "},
        {"all four",
         3,
         {{0, 0}, {1, 1}, {2, 2}, {3, 3}},
         sparseBanks({0, 1, 2, 3}),
         "Transmit All User and Factory ProgramBanks"},
        {"user banks", 1, {{0, 0}, {1, 1}}, aThenB, "Transmit All User Program Banks"},
        {"crosswise", 4, {{2, 0}}, sparseBanks({0}), "Transmit Programs to Banks Bank C  , "},
        {"pair without object skipped",
         4,
         {{-1, 2}, {1, 1}},
         sparseBanks({1}),
         "Transmit Programs to Banks  , Bank B  , "},
        {"destination outside the banks skipped",
         4,
         {{0, 4}, {1, 1}},
         sparseBanks({1}),
         "Transmit Programs to Banks Bank A  , Bank B  , "},
        {"object of bank 4", 4, {{4, 3}}, sparseBanks({3}), "Transmit Programs to Banks  , "},
        {"only unusable pairs", 4, {{-1, 0}, {0, -1}}, {}, "Transmit Programs to Banks  , Bank A  , "},
        {"other type", 7, {{0, 0}}, sparseBanks({0}), ":"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        midi.clearLog();
        midi.clearSent();
        // All four slots are refilled sparse for every row, so objects replaced or emptied by one
        // row never reach the next.
        for (int b = 0; b < 4; ++b) filledObject(b, true);
        // An object with bank index 4, holding three copies of editor bank 3's record 0. Pairs
        // reach it only through slot 4.
        auto extra = std::make_shared<BankpClass>(4);
        for (int i : {0, 1, 127}) extra->PRG[static_cast<std::size_t>(i)] = DM::T4_PROG[3][0];
        std::vector<Entry> pairs;
        // Slot -1 becomes a null entry, slots 0 to 3 take the Module_List object, and slot 4 takes
        // the extra object as a BankTransmitter.
        for (auto [slot, dest] : row.pairs)
            pairs.push_back({slot < 0   ? nullptr
                             : slot < 4 ? Module_List::P5P_Bank[static_cast<std::size_t>(slot)]
                                        : std::static_pointer_cast<BankTransmitter>(extra),
                             dest});
        // Receive state is switched on first, so the test can show that the series ends with
        // Receive_ON off and Receive_TYPE back at 0.
        Program_Module::Receive_ON = true;
        MIDI_Module::Receive_TYPE = 3;
        // With true the series runs without a Start press; no row presses Start.
        M_pTRAN::ShowAndSend(row.type, pairs, true);
        std::shared_ptr<TransmitProgress> window = M_pTRAN::window;
        // If no window appears, the only check left is the sent slots. Those must then match the
        // row's expected list.
        if (window) {
            EXPECT_EQ(window->SType, row.title);
            EXPECT_TRUE(runUntilClosed(M_pTRAN::window));
        }
        EXPECT_EQ(slotsSent(), row.expected);
        // In turn: each next bank's record 0 starts 300 ms after the tick that ended the one before.
        const auto m = messages();
        // Each sparse bank sends three messages, so every k that is a multiple of 3 is record 0 of
        // the next bank. The 50 ms is the tick that found no records left in the previous bank.
        for (std::size_t k = 3; k < m.size(); k += 3) EXPECT_EQ(m[k].start - m[k - 1].end, 50 + 300);
        EXPECT_FALSE(Program_Module::Receive_ON);
        EXPECT_EQ(MIDI_Module::Receive_TYPE, 0);
    }
}

TEST_F(BankObjects, AnUnfilledObjectSendsNothingAndStillEndsItsBank) {
    auto empty = std::make_shared<BankpClass>(2);
    Module_List::P5P_Bank[2] = empty;
    // The editor record is copied first, to prove that an empty object writes nothing back into
    // the editor.
    const Bytes editorSlot = *DM::T4_PROG[2][0].Data;
    empty->Send_Bank(2, true);
    auto window = M_pTRAN::window;
    EXPECT_EQ(window->Stat, "...");
    EXPECT_EQ(window->PBar, 0);
    ASSERT_TRUE(runUntilClosed(M_pTRAN::window));
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(window->Stat, "...");
    // INCR reaches 128: every one of the 128 empty records was ticked past, even though none was
    // sent.
    EXPECT_EQ(empty->INCR, 128);
    EXPECT_EQ(*DM::T4_PROG[2][0].Data, editorSlot) << "the editor's bank untouched";
}

// Close and the close box in every running state.
struct CloseRow {
    const char* name;
    bool closeBox;  // else the Close button
    bool startFirst;
    int closeAfterMessages;  // press once this many messages have left (0: right away)
    bool betweenBanks;       // press in the pause between bank A and bank B
    // Messages expected on the wire once everything has settled after the press.
    std::size_t expectedMessages;
};

TEST_F(BankObjects, CloseEndsTheSeriesInEveryRunningState) {
    const std::vector<CloseRow> rows = {
        {"Close before Start", false, false, 0, false, 0},    {"close box before Start", true, false, 0, false, 0},
        {"Close mid-bank", false, true, 10, false, 10},       {"close box mid-bank", true, true, 10, false, 10},
        {"Close between banks", false, true, 128, true, 128}, {"close box between banks", true, true, 128, true, 128},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        midi.clearLog();
        midi.clearSent();
        instrument->clearReceived();
        filledObject(0);
        filledObject(1);
        int closedCalls = 0;
        // Type 3 with the objects of banks A and B. The false flag means Start is pressed by the
        // row if at all, and the callback counts how many times the series reports it closed.
        M_pTRAN::ShowAndSend(3, {{Module_List::P5P_Bank[0], 0}, {Module_List::P5P_Bank[1], 1}}, false,
                             [&] { ++closedCalls; });
        auto window = M_pTRAN::window;
        if (row.startFirst) window->StartCom_Action();
        while (instrument->received().size() < static_cast<std::size_t>(row.closeAfterMessages)) clock.advance(1);
        if (row.betweenBanks) {
            while (!window->closeArmed()) clock.advance(1);
            clock.advance(100);
        }
        const std::int64_t pressed = clock.nowMs();
        // Notices are marked here so that only refreshes caused by this close are counted.
        const std::size_t mark = notices.size();
        if (row.closeBox)
            window->closeBox();
        else
            window->PushClose_Action();
        auto closedAt = runUntilClosed(M_pTRAN::window);
        ASSERT_TRUE(closedAt);
        // The close box, or any press before Start, closes at once. The Close button while running
        // takes effect at the next tick, at most 50 ms later.
        if (!row.startFirst || row.closeBox)
            EXPECT_EQ(*closedAt, pressed);
        else
            EXPECT_LE(*closedAt - pressed, 50) << "at the next tick";
        // Two more seconds pass, to show that nothing leaves and no timer fires after the window
        // has gone.
        clock.advance(2000);
        EXPECT_EQ(messages().size(), row.expectedMessages);
        EXPECT_EQ(closedCalls, 1);
        EXPECT_EQ(allBanksRefreshesSince(mark), 1) << "every close refreshes the four program banks, once";
        EXPECT_FALSE(Program_Module::Receive_ON);
        EXPECT_FALSE(window->fireArmed());
        EXPECT_FALSE(window->closeArmed());
    }
}

TEST_F(BankObjects, TheCloseBoxDuringAMessagesPiecesLetsItFinishAndTouchesNothingAfter) {
    auto object = filledObject(2);
    int started = 0;
    int pieces = 0;
    // The observer sees each piece the loopback sends. A piece beginning with 0xF0 opens a new
    // message, so started counts messages and pieces counts the pieces within the current one.
    midi.setObserver([&](const LoopbackBackend::LogEntry& e) {
        if (e.op != LoopbackBackend::Op::Send) return;
        if (e.bytes[0] == 0xF0) {
            ++started;
            pieces = 0;
        }
        // Half-way through record 5's pieces the close box is pressed (it runs at the next yield).
        if (started == 6 && ++pieces == 70) clock.singleShot(0, [] { M_pTRAN::window->closeBox(); });
    });
    object->Send_Bank(2, true);
    ASSERT_TRUE(runUntilClosed(M_pTRAN::window));
    clock.advance(2000);
    midi.setObserver({});
    const auto sent = messages();
    ASSERT_EQ(sent.size(), 6u);
    // 446 bytes is a whole program message, so record 5 was neither cut short nor sent twice.
    EXPECT_EQ(sent.back().bytes.size(), 446u) << "the message in flight completes";
    EXPECT_EQ(sent.back().bytes.back(), 0xF7);
    EXPECT_EQ(instrument->received().size(), 6u);
}

TEST_F(BankObjects, ASeriesKeepsItsObjectsWhenASlotIsReplaced) {
    auto first = filledObject(1);
    first->Send_Bank(1, true);
    while (instrument->received().size() < 10) clock.advance(1);
    auto other = std::make_shared<BankpClass>(1);
    // The replacement holds other records (editor bank 0's record 0 throughout), so any record
    // taken from it would show up on the instrument.
    for (auto& r : other->PRG) r = DM::T4_PROG[0][0];
    Module_List::P5P_Bank[1] = other;
    ASSERT_TRUE(runUntilClosed(M_pTRAN::window));
    const auto sent = messages();
    ASSERT_EQ(sent.size(), 128u);
    // All 128 records match the first object, so the series keeps the object it started with.
    for (std::size_t i = 0; i < 128; ++i)
        EXPECT_EQ(instrument->programs[1][i], test::keptByInstrument(*first->PRG[i].Data)) << i;
}

TEST_F(BankObjects, WriteBankCopiesTheEditorsBankIntoFreshBlocks) {
    auto object = std::make_shared<BankpClass>(1);
    Module_List::P5P_Bank[1] = object;
    object->Write_Bank(1, false);
    ASSERT_TRUE(M_pTRAN::window);
    for (std::size_t i = 0; i < 128; ++i) {
        EXPECT_EQ(*object->PRG[i].Data, *DM::T4_PROG[1][i].Data);
        // The data are equal but the blocks are separate. Edits to the object therefore stay out
        // of the editor until the record is sent.
        EXPECT_NE(object->PRG[i].Data, DM::T4_PROG[1][i].Data);
    }
    const Bytes editorBefore = *DM::T4_PROG[1][20].Data;
    object->PRG[20].SetName("Changed");
    EXPECT_EQ(*DM::T4_PROG[1][20].Data, editorBefore) << "not until it is sent";
    M_pTRAN::window->StartCom_Action();
    ASSERT_TRUE(runUntilClosed(M_pTRAN::window));
    // After the send the editor slot holds the object's record, renamed "Changed".
    EXPECT_EQ(DM::T4_PROG[1][20].trimName(), "Changed");

    // A combo object fills a new object in the combo slot and sends that one.
    midi.clearLog();
    auto combo = std::make_shared<BankcClass>();
    Module_List::P5C_Bank = combo;
    combo->Write_Bank(true);
    // Write_Bank on a combo object puts a new object into P5C_Bank. Here true also starts it
    // without a Start press.
    ASSERT_NE(Module_List::P5C_Bank, combo);
    for (std::size_t i = 0; i < 128; ++i) {
        EXPECT_EQ(*Module_List::P5C_Bank->PRG[i].Data, *DM::T4_COMB[0][i].Data);
        EXPECT_NE(Module_List::P5C_Bank->PRG[i].Data, DM::T4_COMB[0][i].Data);
    }
    ASSERT_TRUE(runUntilClosed(M_cTRAN::window));
    EXPECT_EQ(messages().size(), 128u);
}

TEST_F(BankObjects, TheComboWindowSendsItsOneBankAndClosesAfterItWhateverItsType) {
    for (long long type : {0LL, 4LL}) {
        SCOPED_TRACE(type);
        midi.clearLog();
        midi.clearSent();
        // The instrument's combos are reset for each pass, so the second pass cannot pass on the
        // first pass's stores.
        instrument->combos = {};
        auto combo = std::make_shared<BankcClass>();
        for (std::size_t i = 0; i < 128; ++i) combo->PRG[i] = DM::T4_COMB[0][i];
        combo->PRG[7].SetName("Sent combo");
        if (type == 0)
            combo->Send_Bank(false);
        else
            combo->Send_Selected(false);
        auto window = M_cTRAN::window;
        // The title depends only on which call opened the window. Both calls send all 128 combos.
        EXPECT_EQ(window->SType, type == 0 ? "Transmit Combo Bank  " : "Transmit Combo");
        window->StartCom_Action();
        ASSERT_TRUE(runUntilClosed(M_cTRAN::window).has_value());
        const auto sent = messages();
        ASSERT_EQ(sent.size(), 128u);
        for (std::size_t i = 0; i < 128; ++i) {
            // 1177 bytes is a whole combo message, and byte 4 carries its slot index.
            EXPECT_EQ(sent[i].bytes.size(), 1177u);
            EXPECT_EQ(static_cast<std::size_t>(sent[i].bytes[4]), i);
            EXPECT_EQ(instrument->combos[i], *combo->PRG[i].Data);
        }
        EXPECT_EQ(window->Stat, ":") << "combo ticks leave the status";
        EXPECT_EQ(window->PBar, 127);
        EXPECT_EQ(DM::T4_COMB[0][7].trimName(), "Sent combo");
    }
}

TEST_F(BankObjects, WithoutAnOutputNothingIsSentOrStored) {
    MIDI_OSX_Module::currentDest.reset();
    auto object = filledObject(1);
    // The records are changed to editor bank 0's record 0, so any write-back into bank 1 would
    // show at slot 5.
    for (auto& r : object->PRG) r = DM::T4_PROG[0][0];
    const Bytes before = *DM::T4_PROG[1][5].Data;
    object->Send_Bank(1, true);
    // The missing output is reported once, through the dialog.
    EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{PacedOutput::kNoOutputMessage}));
    auto window = M_pTRAN::window;
    ASSERT_TRUE(window) << "the window waits";
    EXPECT_TRUE(window->StartEnabled);
    clock.advance(1000);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(*DM::T4_PROG[1][5].Data, before);
    window->PushClose_Action();
    // With nothing running, Close removes the window at once.
    EXPECT_FALSE(M_pTRAN::window);
}

TEST_F(BankObjects, AFailingOutputEndsTheSeriesKeepingWhatWasSent) {
    auto object = filledObject(3);
    for (std::size_t i = 0; i < 128; ++i) object->PRG[i] = DM::T4_PROG[0][i];
    const Bytes slot20Before = *DM::T4_PROG[3][20].Data;
    int started = 0;
    // The output starts failing as the 21st message begins, so records 0 to 19 arrive and record
    // 20 does not.
    midi.setObserver([&](const LoopbackBackend::LogEntry& e) {
        if (e.op == LoopbackBackend::Op::Send && e.bytes[0] == 0xF0 && ++started == 21) midi.setSendsFail(true);
    });
    int closed = 0;
    object->Send_Bank(3, true, [&] { ++closed; });
    ASSERT_TRUE(runUntilClosed(M_pTRAN::window));
    midi.setObserver({});
    midi.setSendsFail(false);
    // The numbers are one-based, so "D: 020" is record 19, the last one that arrived.
    EXPECT_EQ(dialogs.messages(),
              (std::vector<std::string>{
                  "The MIDI output failed; sending stopped after D: 020; D: 013 to D: 020 may not have arrived."}));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(instrument->received().size(), 20u);
    // Only the 20 records that left are written back into editor bank 3.
    for (std::size_t i = 0; i < 20; ++i) EXPECT_EQ(*DM::T4_PROG[3][i].Data, *object->PRG[i].Data);
    EXPECT_EQ(*DM::T4_PROG[3][20].Data, slot20Before) << "the record that did not leave is not stored";
}

TEST_F(BankObjects, TheLibrarianTransmitMakesTheInstrumentsBankEqualTheEditors) {
    // The librarian call opens a window with one bank in its series. The slot holds an object
    // afterwards.
    New_LIBW_Module::Prog_Lib_Transmit_Bank(1);
    auto object = Module_List::P5P_Bank[1];
    ASSERT_TRUE(object);
    ASSERT_TRUE(M_pTRAN::window);
    EXPECT_EQ(M_pTRAN::window->series.size(), 1u);
    M_pTRAN::window->StartCom_Action();
    ASSERT_TRUE(runUntilClosed(M_pTRAN::window));
    for (std::size_t i = 0; i < 128; ++i)
        EXPECT_EQ(instrument->programs[1][i], test::keptByInstrument(*DM::T4_PROG[1][i].Data)) << i;

    New_LIBW_Module::Comb_Lib_Transmit_Bank();
    ASSERT_TRUE(M_cTRAN::window);
    M_cTRAN::window->StartCom_Action();
    ASSERT_TRUE(runUntilClosed(M_cTRAN::window));
    for (std::size_t i = 0; i < 128; ++i) EXPECT_EQ(instrument->combos[i], *DM::T4_COMB[0][i].Data) << i;
}

TEST_F(BankObjects, TheSlotRoutinesBuildTheirPairsFromTheSlotsOnce) {
    // Write_Banks_USER copies the four editor banks into the slots' objects.
    auto caller = std::make_shared<BankpClass>(0);
    Module_List::P5P_Bank[0] = caller;
    for (std::size_t b = 0; b < 4; ++b)
        for (std::size_t i = 2; i < 127; ++i) DM::T4_PROG[b][i] = T4_Program{};
    // Write_Banks_USER fills all four slots, while slot 0 keeps the calling object itself.
    caller->Write_Banks_USER(true);
    EXPECT_EQ(M_pTRAN::window->SType, "Transmit All User Program Banks");
    for (int b = 0; b < 4; ++b) ASSERT_TRUE(Module_List::P5P_Bank[static_cast<std::size_t>(b)]);
    EXPECT_EQ(Module_List::P5P_Bank[0], caller);
    ASSERT_TRUE(runUntilClosed(M_pTRAN::window));
    EXPECT_EQ(slotsSent(), sparseBanks({0, 1, 2, 3}));

    // Send_Banks_ALL meeting an empty slot skips it.
    midi.clearLog();
    // With slot 2 empty, Send_Banks_ALL passes over bank C and sends the other three.
    Module_List::P5P_Bank[2].reset();
    caller->Send_Banks_ALL(true);
    ASSERT_TRUE(runUntilClosed(M_pTRAN::window));
    EXPECT_EQ(slotsSent(), sparseBanks({0, 1, 3}));

    // A phantom snapshot with fewer than 128 records goes to its bank; the rest count as empty.
    midi.clearLog();
    // Three records stand in for a whole bank. Records 3 to 127 count as empty and send nothing.
    std::vector<T4_Program> snapshot(3, DM::T4_PROG[0][0]);
    caller->Write_Bank_Phantom(2, snapshot, true);
    ASSERT_TRUE(runUntilClosed(M_pTRAN::window));
    EXPECT_EQ(slotsSent(), (std::vector<std::pair<int, int>>{{2, 0}, {2, 1}, {2, 2}}));
    // Slot 2, empty before this call, now holds an object with bank index 2.
    EXPECT_EQ(Module_List::P5P_Bank[2]->bank_Index, 2);
}

}  // namespace
}  // namespace vx
