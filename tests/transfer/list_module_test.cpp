// Selecting a program or combo: the current selection, the edit buffer and
// the messages to the instrument, in order; which bank views a refresh or a
// selection reaches.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <optional>

#include "librarian/bank_grid.h"
#include "librarian/new_library_module.h"
#include "midi/midi_intake.h"
#include "support/editor_fixture.h"
#include "support/fake_owner_drawn_list.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;
namespace PM = Program_Module;

// Checks List_Module's Select_Program, Select_Combo and refresh routines against the fixture's
// wire, instrument and event log. A selection sets Program_Module's current bank and number and
// may copy the slot into the edited part's edit buffer. It may also send a controller and program
// change on that part's channel, followed by a SysEx request that the instrument answers with the
// slot's dump. A bank change and a selection are recorded as events, each tagged with the bytes on
// the wire at that moment. A parameter table covers the flag combinations and out-of-range input,
// and BankViews opens the librarian grids to check which views a refresh or selection repaints.
class ListSelection : public test::EditorTest {};

// Channel 1 gives status bytes 0xB1 and 0xC1 and loads DM::T4_PRGE[1]. The label C:006 is bank 2
// as a letter and number 5 plus one. Both events come before any byte is sent.
TEST_F(ListSelection, ChoosingAProgramLoadsACopyAndTellsTheInstrument) {
    DM::T4_PROG[2][5].SetData(test::counting(400, 77));
    PM::CUR_CHANNEL = 1;
    List_Module::Select_Program(2, 5, true, true, true);
    EXPECT_EQ(PM::Cur_SBn, 2);
    EXPECT_EQ(PM::Cur_SPr, 5);
    const T4_Program& edit = DM::T4_PRGE[1];
    EXPECT_EQ(*edit.Data, *DM::T4_PROG[2][5].Data);
    // Different handles: the edit buffer gets a copy, not a share of the slot's block.
    EXPECT_NE(edit.Data, DM::T4_PROG[2][5].Data);
    EXPECT_EQ(edit.BnPr, "C:006");
    EXPECT_EQ(wire(), (Bytes{0xB1, 0x20, 0x02, 0xC1, 0x05, 0xF0, 0x01, 0x26, 0x05, 0x02, 0x05, 0xF7}));
    EXPECT_EQ(events,
              (std::vector<std::string>{"list.Cur_SBn(2,0) after 0 bytes", "list.Select_Program(2,5) after 0 bytes"}));
}

// Select_Combo takes no bank. The bank byte is 0 although Cur_SBn is 3, and the label 008 is
// number 7 plus one.
TEST_F(ListSelection, ChoosingAComboAlwaysSelectsBankZero) {
    DM::T4_COMB[0][7].SetData(test::counting(1024, 77));
    PM::Cur_SBn = 3;
    List_Module::Select_Combo(7, true, true, true);
    EXPECT_EQ(PM::Cur_CPr, 7);
    EXPECT_EQ(*DM::T4_CMBE.Data, *DM::T4_COMB[0][7].Data);
    EXPECT_EQ(DM::T4_CMBE.BnPr, "008");
    EXPECT_EQ(wire(), (Bytes{0xB0, 0x20, 0x00, 0xC0, 0x07, 0xF0, 0x01, 0x26, 0x21, 0x07, 0xF7}));
}

// Number -1 selects nothing and announces nothing, so the current values stay at 0. With every
// flag false, the current slot still moves to 1/1, but nothing is copied, sent or shown.
TEST_F(ListSelection, NoProgramOrNoFlagsChangesOnlyWhatIsAsked) {
    DM::T4_PROG[1][1].SetData(test::counting(400, 77));
    const Bytes edit = *DM::T4_PRGE[0].Data;
    List_Module::Select_Program(1, -1, true, true, true);
    List_Module::Select_Combo(-1, true, true, true);
    EXPECT_EQ(PM::Cur_SBn, 0);
    EXPECT_EQ(PM::Cur_SPr, 0);
    EXPECT_TRUE(events.empty());

    List_Module::Select_Program(1, 1, false, false, false);
    EXPECT_EQ(PM::Cur_SBn, 1);
    EXPECT_EQ(PM::Cur_SPr, 1);
    EXPECT_EQ(*DM::T4_PRGE[0].Data, edit);
    EXPECT_TRUE(midi.sent().empty());
    EXPECT_TRUE(views->log.empty());
}

// --- the selection table ---

struct SelectCase {
    const char* name;
    bool combo;
    long long bank;
    long long number;
    // The select call's three flags: copy into the edit buffer, send the controller and program
    // change, and send the request.
    bool toEdit, sendPC, reqDump;
    int channel;  // MIDI_CH of part 2, the part edited
    // Expected afterwards.
    int curBank, curNumber;
    std::vector<std::string> events;
    Bytes wire;
    bool loaded;  // the edit buffer holds a copy of the slot
};

class SelectionTable : public test::EditorTest, public ::testing::WithParamInterface<SelectCase> {};

// Every slot gets distinct contents, so copying the wrong slot shows. Part 2 is edited on channel
// MIDI_CH[2]. Bank 1 and number 9 are the values that rejected input must leave.
TEST_P(SelectionTable, SetsTheCurrentSlotAnnouncesItLoadsAndSendsAsAsked) {
    const SelectCase& c = GetParam();
    for (int b = 0; b < 4; ++b)
        for (int s = 0; s < 128; ++s)
            DM::T4_PROG[static_cast<std::size_t>(b)][static_cast<std::size_t>(s)].SetData(
                test::counting(400, static_cast<std::uint8_t>(100 + b + s)));
    for (int s = 0; s < 128; ++s)
        DM::T4_COMB[0][static_cast<std::size_t>(s)].SetData(test::counting(1024, static_cast<std::uint8_t>(s)));
    PM::CUR_CHANNEL = 2;
    // Channel 5 yields status 0xB5 and 0xC5. Channel 16 is out of range and drops the controller
    // and program change, but the request is still sent.
    Key_Piano_Module::MIDI_CH[2] = c.channel;
    PM::Cur_SBn = 1;
    PM::Cur_SPr = 9;
    PM::Cur_CPr = 9;
    const Bytes programBefore = *DM::T4_PRGE[2].Data;
    const Bytes comboBefore = *DM::T4_CMBE.Data;
    // Checked at the end to show that only part 2's buffer changes.
    const Bytes otherPartBefore = *DM::T4_PRGE[0].Data;

    if (c.combo)
        List_Module::Select_Combo(c.number, c.toEdit, c.sendPC, c.reqDump);
    else
        List_Module::Select_Program(c.bank, c.number, c.toEdit, c.sendPC, c.reqDump);

    EXPECT_EQ(PM::Cur_SBn, c.curBank);
    EXPECT_EQ(c.combo ? PM::Cur_CPr : PM::Cur_SPr, c.curNumber);
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(wire(), c.wire);
    EXPECT_EQ(*DM::T4_PRGE[0].Data, otherPartBefore) << "only the edited part's buffer";
    if (c.combo) {
        EXPECT_EQ(*DM::T4_PRGE[2].Data, programBefore);
        if (c.loaded) {
            const T4_Combo& slot = DM::T4_COMB[0][static_cast<std::size_t>(c.number)];
            EXPECT_EQ(*DM::T4_CMBE.Data, *slot.Data);
            EXPECT_NE(DM::T4_CMBE.Data, slot.Data) << "a block of its own";
        } else {
            EXPECT_EQ(*DM::T4_CMBE.Data, comboBefore);
        }
    } else {
        EXPECT_EQ(*DM::T4_CMBE.Data, comboBefore);
        if (c.loaded) {
            const T4_Program& slot = DM::T4_PROG[static_cast<std::size_t>(c.bank)][static_cast<std::size_t>(c.number)];
            EXPECT_EQ(*DM::T4_PRGE[2].Data, *slot.Data);
            EXPECT_NE(DM::T4_PRGE[2].Data, slot.Data) << "a block of its own";
        } else {
            EXPECT_EQ(*DM::T4_PRGE[2].Data, programBefore);
        }
    }
}

// Expected events for cases that must announce nothing.
const std::vector<std::string> kNone;

// Banks 0..3 and numbers 0..127 are accepted. -1, 128, bank 4 and bank -1 leave bank 1 and number
// 9 and send nothing. A program in the current bank 1 gives no Cur_SBn event. A combo reports -1
// in its event, puts bank 0 on the wire and leaves Cur_SBn at 1.
INSTANTIATE_TEST_SUITE_P(
    Selections, SelectionTable,
    ::testing::Values(SelectCase{"program_all_flags_on_channel_6",
                                 false,
                                 2,
                                 5,
                                 true,
                                 true,
                                 true,
                                 5,
                                 2,
                                 5,
                                 {"list.Cur_SBn(2,0) after 0 bytes", "list.Select_Program(2,5) after 0 bytes"},
                                 {0xB5, 0x20, 0x02, 0xC5, 0x05, 0xF0, 0x01, 0x26, 0x05, 0x02, 0x05, 0xF7},
                                 true},
                      SelectCase{"program_with_the_channel_out_of_range_sends_only_the_request",
                                 false,
                                 2,
                                 5,
                                 true,
                                 true,
                                 true,
                                 16,
                                 2,
                                 5,
                                 {"list.Cur_SBn(2,0) after 0 bytes", "list.Select_Program(2,5) after 0 bytes"},
                                 {0xF0, 0x01, 0x26, 0x05, 0x02, 0x05, 0xF7},
                                 true},
                      SelectCase{"program_in_the_same_bank_announces_no_bank_change",
                                 false,
                                 1,
                                 127,
                                 false,
                                 true,
                                 false,
                                 5,
                                 1,
                                 127,
                                 {"list.Select_Program(1,127) after 0 bytes"},
                                 {0xB5, 0x20, 0x01, 0xC5, 0x7F},
                                 false},
                      SelectCase{"program_to_edit_only",
                                 false,
                                 3,
                                 0,
                                 true,
                                 false,
                                 false,
                                 5,
                                 3,
                                 0,
                                 {"list.Cur_SBn(3,0) after 0 bytes", "list.Select_Program(3,0) after 0 bytes"},
                                 {},
                                 true},
                      SelectCase{"program_request_only",
                                 false,
                                 0,
                                 64,
                                 false,
                                 false,
                                 true,
                                 5,
                                 0,
                                 64,
                                 {"list.Cur_SBn(0,0) after 0 bytes", "list.Select_Program(0,64) after 0 bytes"},
                                 {0xF0, 0x01, 0x26, 0x05, 0x00, 0x40, 0xF7},
                                 false},
                      SelectCase{"program_minus_one", false, 2, -1, true, true, true, 5, 1, 9, kNone, {}, false},
                      SelectCase{"program_128", false, 2, 128, true, true, true, 5, 1, 9, kNone, {}, false},
                      SelectCase{"bank_4", false, 4, 0, true, true, true, 5, 1, 9, kNone, {}, false},
                      SelectCase{"bank_minus_one", false, -1, 3, true, true, true, 5, 1, 9, kNone, {}, false},
                      SelectCase{"combo_all_flags_on_channel_6_selects_bank_0_whatever_the_bank",
                                 true,
                                 0,
                                 7,
                                 true,
                                 true,
                                 true,
                                 5,
                                 1,
                                 7,
                                 {"list.Select_Combo(-1,7) after 0 bytes"},
                                 {0xB5, 0x20, 0x00, 0xC5, 0x07, 0xF0, 0x01, 0x26, 0x21, 0x07, 0xF7},
                                 true},
                      SelectCase{"combo_with_the_channel_out_of_range",
                                 true,
                                 0,
                                 7,
                                 true,
                                 true,
                                 true,
                                 16,
                                 1,
                                 7,
                                 {"list.Select_Combo(-1,7) after 0 bytes"},
                                 {0xF0, 0x01, 0x26, 0x21, 0x07, 0xF7},
                                 true},
                      SelectCase{"combo_send_only",
                                 true,
                                 0,
                                 127,
                                 false,
                                 true,
                                 false,
                                 5,
                                 1,
                                 127,
                                 {"list.Select_Combo(-1,127) after 0 bytes"},
                                 {0xB5, 0x20, 0x00, 0xC5, 0x7F},
                                 false},
                      SelectCase{"combo_minus_one", true, 0, -1, true, true, true, 5, 1, 9, kNone, {}, false},
                      SelectCase{"combo_128", true, 0, 128, true, true, true, 5, 1, 9, kNone, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- faults and bad input ---

TEST_F(ListSelection, AnIncompleteSlotBecomesCurrentAndIsAskedForButLeavesTheEditBufferAlone) {
    // 399 and 1023 bytes are one short of a program and a combo.
    DM::T4_PROG[2][5].SetData(test::counting(399, 3));
    DM::T4_COMB[0][4].SetData(test::counting(1023, 3));
    const Bytes program = *DM::T4_PRGE[0].Data;
    const Bytes combo = *DM::T4_CMBE.Data;
    List_Module::Select_Program(2, 5, true, true, true);
    List_Module::Select_Combo(4, true, true, true);
    EXPECT_EQ(PM::Cur_SBn, 2);
    EXPECT_EQ(PM::Cur_SPr, 5);
    EXPECT_EQ(PM::Cur_CPr, 4);
    // Neither short slot is copied, yet both become current and both are requested on channel 0.
    EXPECT_EQ(*DM::T4_PRGE[0].Data, program);
    EXPECT_EQ(*DM::T4_CMBE.Data, combo);
    EXPECT_EQ(wire(), (Bytes{0xB0, 0x20, 0x02, 0xC0, 0x05, 0xF0, 0x01, 0x26, 0x05, 0x02, 0x05, 0xF7,  //
                             0xB0, 0x20, 0x00, 0xC0, 0x04, 0xF0, 0x01, 0x26, 0x21, 0x04, 0xF7}));
    EXPECT_TRUE(views->log.empty()) << "nothing shown from a damaged slot";
}

// The send steps must not throw when no output is joined.
TEST_F(ListSelection, WithoutAnOutputTheSelectionAndEditBufferStillChange) {
    DM::T4_PROG[3][8].SetData(test::counting(400, 40));
    midi.disconnectOutput();
    EXPECT_NO_THROW(List_Module::Select_Program(3, 8, true, true, true));
    EXPECT_EQ(PM::Cur_SBn, 3);
    EXPECT_EQ(PM::Cur_SPr, 8);
    EXPECT_EQ(*DM::T4_PRGE[0].Data, *DM::T4_PROG[3][8].Data);
    EXPECT_TRUE(wire().empty());
}

// installIntake lets the instrument's reply reach the editor. The reply replaces the slot and
// fills the edit buffer with a separate copy, and the last event is DisplayPRG(2), logged after
// the 12 bytes sent.
TEST_F(ListSelection, TheInstrumentsReplyLandsInTheSlotAndTheEditBufferAndRepaintsTheBank) {
    MIDI_Module::installIntake();
    DM::T4_PROG[2][5].SetData(test::counting(400, 1));
    Bytes stored = test::counting(400, 200);
    stored[384] &= 0x80;
    std::fill(stored.begin() + 385, stored.end(), 0);
    // The instrument answers the request for bank 2, number 5 with these bytes instead of the
    // slot's counting(400, 1).
    instrument->programs[2][5] = stored;
    List_Module::Select_Program(2, 5, true, true, true);
    EXPECT_EQ(wire(), (Bytes{0xB0, 0x20, 0x02, 0xC0, 0x05, 0xF0, 0x01, 0x26, 0x05, 0x02, 0x05, 0xF7}));
    // 200 ms of virtual time lets the request be answered and taken in.
    clock.advance(200);
    EXPECT_EQ(*DM::T4_PROG[2][5].Data, stored);
    EXPECT_EQ(*DM::T4_PRGE[0].Data, stored);
    EXPECT_NE(DM::T4_PRGE[0].Data, DM::T4_PROG[2][5].Data);
    EXPECT_EQ(events.back(), "list.DisplayPRG(2,0) after 12 bytes");
}

// --- which views a refresh or a selection reaches ---

// The librarian's two bank grids on fake lists, with the overview's side as
// notices: each line names the view and what it did.
class BankViews : public test::EditorTest {
protected:
    // Builds both grids on their lists and opens them, then zeroes the repaint counters so the
    // opening paints are not counted.
    void openLibrarians() {
        programs.emplace(programList);
        combos.emplace(comboList);
        programs->Event_Open();
        combos->Event_Open();
        programList.repaints = comboList.repaints = 0;
    }
    // Example: one program-grid repaint and none on the combo grid reads "P1 C0".
    std::string repaints() const {
        return "P" + std::to_string(programList.repaints) + " C" + std::to_string(comboList.repaints);
    }

    test::FakeOwnerDrawnList programList;
    test::FakeOwnerDrawnList comboList;
    // Optional, so the grids exist only after openLibrarians and a case can first run without a
    // librarian.
    std::optional<ListBox_Prog_Class> programs;
    std::optional<ListBox_Comb_Class> combos;
};

struct RefreshCase {
    const char* name;
    void (*routine)();
    // Set as Cur_SBn before the routine runs; the program grid shows that bank.
    int currentBank;
    std::string librarianRepaints;  // program grid, combo grid
    std::vector<std::string> notices;
};

class RefreshRouting : public BankViews, public ::testing::WithParamInterface<RefreshCase> {};

// Runs the routine without and then with the grids open. The notices must match both times, grids
// repaint only when they show a refreshed bank, and nothing is sent.
TEST_P(RefreshRouting, ReachesTheOpenViewsOfTheChangedBankOnly) {
    const RefreshCase& c = GetParam();
    PM::Cur_SBn = c.currentBank;
    c.routine();
    EXPECT_EQ(events, c.notices) << "without a librarian";
    events.clear();
    openLibrarians();
    c.routine();
    EXPECT_EQ(repaints(), c.librarianRepaints);
    EXPECT_EQ(events, c.notices) << "the same notices with a librarian";
    EXPECT_TRUE(midi.sent().empty());
}

// DisplayPRG repaints the program grid once for the bank shown and not at all for another bank.
// DisplayPRG_All and DisplayAll repaint each grid at most once, although DisplayAll announces all
// four banks and the combo bank.
INSTANTIATE_TEST_SUITE_P(
    Routines, RefreshRouting,
    ::testing::Values(
        RefreshCase{
            "bank_shown", [] { List_Module::DisplayPRG(2); }, 2, "P1 C0", {"list.DisplayPRG(2,0) after 0 bytes"}},
        RefreshCase{
            "another_bank", [] { List_Module::DisplayPRG(1); }, 2, "P0 C0", {"list.DisplayPRG(1,0) after 0 bytes"}},
        RefreshCase{"all_program_banks_once",
                    [] { List_Module::DisplayPRG_All(); },
                    3,
                    "P1 C0",
                    {"list.DisplayPRG_All(-1,0) after 0 bytes"}},
        RefreshCase{
            "combo_bank", [] { List_Module::DisplayCMB(); }, 0, "P0 C1", {"list.DisplayCMB(-1,0) after 0 bytes"}},
        RefreshCase{"everything",
                    [] { List_Module::DisplayAll(); },
                    1,
                    "P1 C1",
                    {"list.DisplayPRG(0,0) after 0 bytes", "list.DisplayPRG(1,0) after 0 bytes",
                     "list.DisplayPRG(2,0) after 0 bytes", "list.DisplayPRG(3,0) after 0 bytes",
                     "list.DisplayCMB(-1,0) after 0 bytes"}}),
    [](const auto& info) { return std::string(info.param.name); });

// After a press on row 9, selecting bank 3, number 20 with no flags repaints the grid for the new
// bank and moves its row. A second pick in the same bank adds one repaint and no bank notice.
TEST_F(BankViews, ASelectionInAnotherBankRepaintsTheLibrarianAndMovesItsRowQuietly) {
    openLibrarians();
    programList.press(9);
    ASSERT_EQ(PM::Cur_SPr, 9);
    midi.clearSent();
    programList.repaints = 0;
    List_Module::Select_Program(3, 20, false, false, false);
    EXPECT_EQ(PM::Cur_SBn, 3);
    EXPECT_GE(programList.repaints, 1) << "the grid now paints bank D";
    EXPECT_EQ(programList.selected, std::vector<long long>{20});
    const int after = programList.repaints;
    List_Module::Select_Program(3, 21, false, false, false);
    EXPECT_EQ(programList.selected, std::vector<long long>{21});
    // The single notice comes from the move to bank 3.
    EXPECT_EQ(noticesOf(List_Module::kBankChangedTopic).size(), 1u) << "the same bank announces nothing";
    EXPECT_EQ(programList.repaints, after + 1) << "only the quiet selection repaints";
    EXPECT_TRUE(midi.sent().empty()) << "no selection is raised again";
    // The combo grid moves its row the same way.
    List_Module::Select_Combo(30, false, false, false);
    EXPECT_EQ(comboList.selected, std::vector<long long>{30});
}

// --- timing ---

TEST_F(BankViews, TimeFromASelectionToItsLastByteAndOfARepaintOfEverything) {
    // All 512 program slots are filled, so every selection has a full slot to load.
    for (int b = 0; b < 4; ++b)
        for (int s = 0; s < 128; ++s)
            DM::T4_PROG[static_cast<std::size_t>(b)][static_cast<std::size_t>(s)].SetData(test::counting(400));
    openLibrarians();
    // Averages over 200 runs. The times are only printed; the one check inside the loop is the
    // message count.
    constexpr int kRuns = 200;
    using Clock = std::chrono::steady_clock;
    Clock::duration selecting{};
    for (int i = 0; i < kRuns; ++i) {
        // An empty log each time: the fixture's own record of the wire stays small.
        midi.clearLog();
        midi.clearSent();
        const auto start = Clock::now();
        List_Module::Select_Program(i % 4, i % 128, true, true, true);
        selecting += Clock::now() - start;
        // Three messages per selection, the controller, the program change and the request, all on
        // the wire before the call returns.
        ASSERT_EQ(midi.sent().size(), 3u) << "every message is on the wire on return";
    }
    const double selectUs = std::chrono::duration<double, std::micro>(selecting).count() / kRuns;
    midi.clearLog();
    const auto start = Clock::now();
    // Repaints everything with both librarians open, 200 times, to average the cost of DisplayAll.
    for (int i = 0; i < kRuns; ++i) List_Module::DisplayAll();
    const double displayUs = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / kRuns;
    std::printf("program selection to its last byte: %.1f us; DisplayAll with both librarians: %.1f us\n", selectUs,
                displayUs);
}

}  // namespace
}  // namespace vx
