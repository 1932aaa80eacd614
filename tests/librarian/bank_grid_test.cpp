// The bank grids on a fake list: what a choice sends to the instrument, how
// the selection follows the current program without sending, the rename,
// the contextual click, the painter chosen by row height, and which drags
// reach the host.
#include "librarian/bank_grid.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "librarian/drag_registry.h"
#include "librarian/new_library_module.h"
#include "librarian/record_rows.h"
#include "midi/midi_intake.h"
#include "support/editor_fixture.h"
#include "support/fake_owner_drawn_list.h"
#include "support/recording_renames.h"
#include "support/recording_surface.h"
#include "support/wire_messages.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;
namespace PM = Program_Module;

// Every test shares the fixture's fake list and rename recorder with the base editor fixture's
// MIDI, clock, dialogs and instrument, so each test sets the bank and current slots it relies on
// itself.
class BankGridTest : public test::EditorTest {
protected:
    void SetUp() override {
        test::EditorTest::SetUp();
        // Each of the 4 × 128 program slots gets 400 counting bytes seeded by bank plus slot. Bank
        // 2 slot 7 and bank 0 slot 9 therefore both start from seed 9 and hold equal data, so a
        // test that needs one slot to be distinct overwrites it.
        for (int b = 0; b < 4; ++b)
            for (int s = 0; s < 128; ++s)
                DM::T4_PROG[static_cast<std::size_t>(b)][static_cast<std::size_t>(s)].SetData(
                    test::counting(400, static_cast<std::uint8_t>(b + s)));
        // The intake is installed after the slots are filled and before any grid opens, so every
        // test, including the reply test, runs with it in place.
        MIDI_Module::installIntake();
        // Emplacing builds a new recorder for each test, so its list of opened renames starts
        // empty.
        renames.emplace();
        // Only combo bank 0 is filled, with 1024 counting bytes per slot seeded by the slot
        // number; the combo grid always shows that bank.
        for (int s = 0; s < 128; ++s)
            DM::T4_COMB[0][static_cast<std::size_t>(s)].SetData(test::counting(1024, static_cast<std::uint8_t>(s)));
    }

    // Opens a grid with the host's isAUTO answer fixed. As the choice cases below show, false
    // makes a choice select the slot on the instrument and true makes it send the loaded record.
    template <class Grid>
    void open(Grid& grid, bool useLoadedData = false) {
        // The flag is captured by value, so the callback stays valid after this call returns.
        grid.events.isAUTO = [useLoadedData] { return useLoadedData; };
        grid.Event_Open();
    }

    // Both the log and the sent list are cleared, so later checks of wire() and sent() see only
    // the traffic that follows.
    void clearWire() {
        midi.clearLog();
        midi.clearSent();
    }

    test::FakeOwnerDrawnList list;
    std::optional<test::RecordingRenames> renames;
};

// --- a choice ---

struct ActionCase {
    // Whether the combo grid rather than the program grid is tested.
    bool combo;
    // What the grid's isAUTO callback answers.
    bool useLoadedData;
    // True for a full-length record (400 program or 1024 combo bytes), false for one a little
    // short (399 or 1000).
    bool whole;
    Bytes wire;        // exact, when the choice selects on the instrument
    std::size_t dump;  // else the length of the one edit-buffer dump, 0 for nothing
};

// Every case starts from bank 2 with current program and combo slot 4 and chooses row 9; only the
// current slot of the grid's own kind moves.
TEST_F(BankGridTest, AChoiceSelectsOnTheInstrumentOrSendsTheWholeRecordToTheEditBuffer) {
    // With loaded data, a full record leaves as one dump that is 44 bytes longer than a program
    // (444 = 400 + 44) or 152 bytes longer than a combo (1176 = 1024 + 152). A short record sends
    // nothing at all, and without loaded data only the exact selection bytes go out.
    const std::vector<ActionCase> cases = {
        {false, false, true, {0xB0, 0x20, 0x02, 0xC0, 0x09, 0xF0, 0x01, 0x26, 0x05, 0x02, 0x09, 0xF7}, 0},
        {false, true, true, {}, 444},
        {false, true, false, {}, 0},
        {true, false, true, {0xB0, 0x20, 0x00, 0xC0, 0x09, 0xF0, 0x01, 0x26, 0x21, 0x09, 0xF7}, 0},
        {true, true, true, {}, 1176},
        {true, true, false, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.combo ? "combo" : "program") + (c.useLoadedData ? " loaded data" : " select") +
                     (c.whole ? " whole" : " short"));
        clearWire();
        PM::Cur_SBn = 2;
        PM::Cur_SPr = PM::Cur_CPr = 4;
        // The slot is rewritten in each case, so the record's length alone decides between a dump
        // and silence.
        DM::T4_PROG[2][9].SetData(c.whole ? test::counting(400, 11) : Bytes(399, 1));
        DM::T4_COMB[0][9].SetData(c.whole ? test::counting(1024, 9) : Bytes(1000, 1));
        // A fresh list per case keeps the previous case's selection of row 9 from already being in
        // place.
        test::FakeOwnerDrawnList l;
        auto choose = [&](auto& grid) {
            open(grid, c.useLoadedData);
            // Selecting the row is the choice. The 200 ms advance lets a dump that waits for a
            // free line leave before the checks run.
            l.selectRows({9});
            // The dump goes once the line is free.
            clock.advance(200);
        };
        if (c.combo) {
            ListBox_Comb_Class grid(l);
            choose(grid);
            EXPECT_EQ(PM::Cur_CPr, 9);
            EXPECT_EQ(PM::Cur_SPr, 4);
        } else {
            ListBox_Prog_Class grid(l);
            choose(grid);
            EXPECT_EQ(PM::Cur_SPr, 9);
            EXPECT_EQ(PM::Cur_CPr, 4);
        }
        // This is read before the branches because the dump branch needs both the count and the
        // length of what left.
        const auto sent = test::sentMessages(midi);
        if (!c.wire.empty()) {
            EXPECT_EQ(wire(), c.wire);
        } else if (c.dump) {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].bytes.size(), c.dump);
            // The edit buffer of the grid's kind must now hold the chosen slot's bytes, so the
            // dump is also applied on the editor's side.
            const Bytes& block = *(c.combo ? DM::T4_CMBE.Data : DM::T4_PRGE[0].Data);
            EXPECT_EQ(block, *(c.combo ? DM::T4_COMB[0][9].Data : DM::T4_PROG[2][9].Data)) << "edit buffer took it";
        } else {
            // With loaded data and a short record, nothing goes out.
            EXPECT_TRUE(midi.sent().empty());
        }
        // The selection lands on 9 whatever was sent.
        EXPECT_EQ(l.selected, std::vector<long long>{9});
    }
}

// With isAUTO false, the press asks the instrument for bank 1 slot 9. The 500 ms advance covers
// the request and the loopback reply, whose bytes reach the edit buffer in the form that
// keptByInstrument gives them.
TEST_F(BankGridTest, TheInstrumentsReplyToAChoiceLandsInTheEditBuffer) {
    instrument->programs[1][9] = test::counting(400, 200);
    PM::Cur_SBn = 1;
    ListBox_Prog_Class grid(list);
    open(grid);
    list.press(9);
    clock.advance(500);
    EXPECT_EQ(*DM::T4_PRGE[0].Data, test::keptByInstrument(test::counting(400, 200)));
}

TEST_F(BankGridTest, NoOutputStillMovesTheSelectionAndTheCurrentProgram) {
    // With the output gone nothing can leave, yet the current program and the selection still
    // follow the press.
    midi.disconnectOutput();
    clearWire();
    ListBox_Prog_Class grid(list);
    open(grid);
    list.press(9);
    EXPECT_EQ(PM::Cur_SPr, 9);
    EXPECT_EQ(list.selected, std::vector<long long>{9});
    EXPECT_TRUE(midi.sent().empty());
}

// --- following without sending ---

TEST_F(BankGridTest, SetListindexMovesTheSelectionQuietlyAndRepaints) {
    ListBox_Prog_Class grid(list);
    open(grid);
    list.press(9);
    clearWire();
    // The repaint count is taken after the press so that only the quiet move's repaints are
    // counted.
    const int repaints = list.repaints;

    // setListindex moves the selection to 5 while Cur_SPr stays at the 9 from the press.
    grid.setListindex(5);
    EXPECT_EQ(list.selected, std::vector<long long>{5});
    EXPECT_EQ(PM::Cur_SPr, 9);
    // The grid is not left blocked, so later presses still choose.
    EXPECT_FALSE(grid.blocked);
    EXPECT_GT(list.repaints, repaints);

    // Indices past 127, below -1 and far beyond any int are ignored, which leaves 5 selected.
    for (long long outside : {128LL, -2LL, 1LL << 40}) grid.setListindex(outside);
    EXPECT_EQ(list.selected, std::vector<long long>{5});

    // Unlike the other out-of-range values, -1 clears the selection, still without sending
    // anything or moving the current program.
    grid.setListindex(-1);
    EXPECT_TRUE(list.selected.empty());
    EXPECT_TRUE(midi.sent().empty());
    EXPECT_EQ(PM::Cur_SPr, 9);
}

TEST_F(BankGridTest, ANoticeOfASelectionElsewhereMovesTheGridWithoutSendingAgain) {
    ListBox_Prog_Class grid(list);
    open(grid);
    list.press(9);
    clearWire();
    // A program selection made elsewhere moves this grid's selection and the current program to 20
    // but adds no traffic.
    List_Module::Select_Program(0, 20, false, false, false);
    EXPECT_EQ(list.selected, std::vector<long long>{20});
    EXPECT_EQ(PM::Cur_SPr, 20);
    EXPECT_TRUE(midi.sent().empty());
}

TEST_F(BankGridTest, BankChangesRepaintTheGridOfTheirKindOnly) {
    test::FakeOwnerDrawnList comboList;
    ListBox_Prog_Class programs(list);
    ListBox_Comb_Class combos(comboList);
    open(programs);
    open(combos);
    const int p = list.repaints;
    const int c = comboList.repaints;
    // DisplayPRG repaints the program grid exactly once and leaves the combo grid's count alone;
    // DisplayCMB does the reverse.
    List_Module::DisplayPRG(0);
    EXPECT_EQ(list.repaints, p + 1);
    EXPECT_EQ(comboList.repaints, c);
    List_Module::DisplayCMB();
    EXPECT_EQ(comboList.repaints, c + 1);
    // A combo selection reaches only the combo grid, and the program grid still has no selection.
    List_Module::Select_Combo(30, false, false, false);
    EXPECT_EQ(comboList.selected, std::vector<long long>{30});
    EXPECT_TRUE(list.selected.empty());
}

TEST_F(BankGridTest, ChoosingTheLowestOfSeveralSelectedRowsKeepsTheOthersSelected) {
    ListBox_Prog_Class grid(list);
    open(grid);
    // With 3, 7 and 9 selected, the lowest row, 3, becomes the current program and the other rows
    // stay selected.
    list.selectRows({3, 7, 9});
    EXPECT_EQ(PM::Cur_SPr, 3);
    EXPECT_EQ(grid.get_Selected(), (std::vector<long long>{3, 7, 9}));
    // Clearing the selection chooses nothing, so Cur_SPr keeps 3.
    list.selectRows({});
    EXPECT_EQ(PM::Cur_SPr, 3) << "a cleared selection chooses nothing";
    EXPECT_TRUE(grid.get_Selected().empty());
}

TEST_F(BankGridTest, SetSelectedSelectsTheValidRowsInOneOperation) {
    ListBox_Prog_Class grid(list);
    open(grid);
    const int before = list.selectionOperations;
    // Rows 200 and -1 are dropped and the rest come back sorted as 3, 7, 9. The fake counts
    // exactly two selection operations for the call.
    grid.set_Selected({9, 3, 200, -1, 7});
    EXPECT_EQ(list.selected, (std::vector<long long>{3, 7, 9}));
    EXPECT_EQ(list.selectionOperations, before + 2) << "the list index, then the whole set";
    // When no row is valid, the call leaves the existing selection untouched.
    grid.set_Selected({300, -5});
    EXPECT_EQ(list.selected, (std::vector<long long>{3, 7, 9}));
}

// --- rename and the contextual click ---

TEST_F(BankGridTest, ADoubleClickChoosesTheRowOnceThenRenamesIt) {
    // Bank 3 and current program 4 both differ from the pressed row, so the exact wire proves that
    // slot 12 was chosen once and that the double click added no second selection.
    PM::Cur_SBn = 3;
    PM::Cur_SPr = 4;
    // The stored name has spaces on both sides; the rename opens with it trimmed to "Brass Wall".
    DM::T4_PROG[3][12].SetName("  Brass Wall ");
    ListBox_Prog_Class grid(list);
    open(grid);
    list.press(12);
    grid.Event_DoubleClick();
    const auto sent = test::sentMessages(midi);
    EXPECT_EQ(wire(), (Bytes{0xB0, 0x20, 0x03, 0xC0, 0x0C, 0xF0, 0x01, 0x26, 0x05, 0x03, 0x0C, 0xF7}));
    // Program renames open under "BN" with the shown bank, here 3.
    EXPECT_EQ(renames->opened, (std::vector<test::RecordingRenames::Opened>{{"BN", 3, 12, "Brass Wall"}}));

    test::FakeOwnerDrawnList comboList;
    ListBox_Comb_Class combos(comboList);
    // The combo grid is opened with loaded data, and the name is set after opening; the rename
    // opens under "CN" with bank 0.
    open(combos, true);
    DM::T4_COMB[0][30].SetName("Pad Stack");
    comboList.press(30);
    combos.EXE_RenameProgram();
    ASSERT_EQ(renames->opened.size(), 2u);
    EXPECT_EQ(renames->opened.back(), (test::RecordingRenames::Opened{"CN", 0, 30, "Pad Stack"}));
}

TEST_F(BankGridTest, RenameWithoutASelectedRowDoesNothing) {
    ListBox_Prog_Class grid(list);
    // Renaming before the grid opens, and with nothing selected after it opens, both leave the
    // recorder empty.
    grid.EXE_RenameProgram();
    open(grid);
    grid.EXE_RenameProgram();
    EXPECT_TRUE(renames->opened.empty());
}

TEST_F(BankGridTest, AContextualClickOpensThePopUpAtThePointerAndKeepsTheSelection) {
    ListBox_Prog_Class grid(list);
    open(grid);
    // A contextual press (true as the second argument) with nothing selected returns false and
    // asks nothing.
    EXPECT_FALSE(list.press(40, true, 33)) << "no selection, no menu";
    EXPECT_TRUE(dialogs.asked().empty());
    list.press(5);
    // The menu is answered -1, so no entry is taken and the checks see only the pop-up itself.
    dialogs.answerMenu(-1);
    // With row 5 selected, the same contextual press on row 40 returns true and asks one "items"
    // question titled "cursor". Both the selection and Cur_SPr stay on 5.
    EXPECT_TRUE(list.press(40, true, 33));
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].kind, "items");
    EXPECT_EQ(dialogs.asked()[0].text, "cursor");
    EXPECT_EQ(list.selected, std::vector<long long>{5});
    EXPECT_EQ(PM::Cur_SPr, 5);
    // A plain mouse-down is not taken by the grid.
    EXPECT_FALSE(grid.Event_MouseDown(3, 3, false));
}

// --- opening and painting ---

TEST_F(BankGridTest, OpeningAcceptsDropsRaisesOpenMeThenTakesTheHeightAndMakes128Rows) {
    // The program grid's row height comes from RowsHeight_P, here 32.
    NewLibrary_Module::RowsHeight_P = 32;
    std::string atOpenMe;
    ListBox_Prog_Class grid(list);
    // OpenMe records the list's state at the moment it is raised: drops are already accepted, yet
    // there are no rows and no height, so those are set afterwards.
    grid.events.OpenMe = [&] {
        atOpenMe = std::to_string(list.acceptsDrops) + " " + std::to_string(list.rows) + " " +
                   std::to_string(list.height);
    };
    grid.Event_Open();
    EXPECT_EQ(atOpenMe, "1 0 0");
    EXPECT_EQ(list.rows, 128);
    EXPECT_EQ(list.height, 32);

    test::FakeOwnerDrawnList comboList;
    ListBox_Comb_Class combos(comboList);
    // The combo grid, whose height setting is not touched here, opens with rows 60 high and also
    // 128 rows.
    combos.Event_Open();
    EXPECT_EQ(comboList.height, 60);
    EXPECT_EQ(comboList.rows, 128);
}

TEST_F(BankGridTest, EachPaintUsesThePainterOfTheCurrentRowHeightWithTheBankShown) {
    PM::Cur_SBn = 2;
    ListBox_Prog_Class grid(list);
    test::FakeOwnerDrawnList comboList;
    ListBox_Comb_Class combos(comboList);
    open(grid);
    open(combos);
    // Only 48 and 20 have painters of their own; any other height, whether 32, 60 or the odd 17,
    // falls to the name-and-category painter.
    const std::vector<std::pair<long long, RowKind>> heights = {{48, RowKind::Expanded},
                                                                {20, RowKind::NameOnly},
                                                                {32, RowKind::NameCategory},
                                                                {60, RowKind::NameCategory},
                                                                {17, RowKind::NameCategory}};
    for (const auto& [height, kind] : heights) {
        SCOPED_TRACE(height);
        list.setRowHeight(height);
        comboList.setRowHeight(height);
        for (bool selected : {false, true}) {
            test::RecordingSurface painted(300, double(height)), expected(300, double(height));
            // Each grid's cell must paint exactly what paintRow paints for its slot, selected or
            // not: the program grid with the shown bank 2 and the combo grid with bank 0.
            grid.paintCell(7, selected, painted);
            paintRow(DM::T4_PROG[2][7], kind, selected, 2, 7, expected);
            EXPECT_EQ(painted.ops, expected.ops);

            test::RecordingSurface paintedCombo(300, double(height)), expectedCombo(300, double(height));
            combos.paintCell(7, selected, paintedCombo);
            paintRow(DM::T4_COMB[0][7], kind, selected, 0, 7, expectedCombo);
            EXPECT_EQ(paintedCombo.ops, expectedCombo.ops);
        }
    }
}

TEST_F(BankGridTest, DamagedSlotsAndABankOutsideTheFourPaintWithoutFailing) {
    ListBox_Prog_Class grid(list);
    open(grid);
    // Slot 3 loses its data and slot 4 holds only 10 bytes; painting either one must not throw and
    // must start with a black fill.
    DM::T4_PROG[0][3].Data.reset();
    DM::T4_PROG[0][4].SetData(Bytes(10, 65));
    for (long long row : {3LL, 4LL}) {
        test::RecordingSurface g(300, 48);
        EXPECT_NO_THROW(grid.paintCell(row, false, g));
        ASSERT_FALSE(g.ops.empty());
        EXPECT_EQ(std::get<test::FillOp>(g.ops.front()).colour, (Rgb{0, 0, 0}));
    }
    // Bank 7 is outside the four program banks, so a cell paints nothing and a press sends
    // nothing.
    PM::Cur_SBn = 7;
    test::RecordingSurface g(300, 48);
    grid.paintCell(5, true, g);
    EXPECT_TRUE(g.ops.empty());
    list.press(5);
    EXPECT_TRUE(midi.sent().empty());
}

// --- drags ---

TEST_F(BankGridTest, ADragStartsOnlyWhenTheHostSaysSoAndEndsInTheRegistry) {
    ListBox_Prog_Class grid(list);
    open(grid);
    // Without a DragRow handler no drag starts and the registry holds none.
    EXPECT_FALSE(grid.dragRow(3)) << "no host, no drag";
    EXPECT_EQ(DragRegistry::live(), 0);

    std::vector<long long> rows;
    // The host's handler receives the row and may set the item's text; returning true lets the
    // drag start.
    grid.events.DragRow = [&](DragItem& item, long long row) {
        rows.push_back(row);
        item.text = "drag bank prg";
        return true;
    };
    const auto item = grid.dragRow(3);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->text, "drag bank prg");
    // The grid sets the kind and a registry id itself, and ending the drag removes that id,
    // leaving no live drag.
    EXPECT_EQ(item->kind, DragKind::Program);
    EXPECT_TRUE(DragRegistry::isLive(item->id));
    EXPECT_EQ(rows, std::vector<long long>{3});
    grid.dragEnded(*item);
    EXPECT_EQ(DragRegistry::live(), 0);
}

TEST_F(BankGridTest, OnlyALiveDragOfTheGridsKindReachesTheHost) {
    test::FakeOwnerDrawnList comboList;
    ListBox_Prog_Class grid(list);
    ListBox_Comb_Class combos(comboList);
    open(grid);
    open(combos);
    std::vector<std::string> reached;
    grid.events.DragRow = [](DragItem&, long long) { return true; };
    grid.events.DragOver = [&](int x, int y, const DragItem& item, int) {
        reached.push_back("over " + std::to_string(x) + "," + std::to_string(y) + " " + item.text);
        return false;
    };
    grid.events.DropObject = [&](const DragItem& item, int) { reached.push_back("drop " + item.text); };

    // The first drag is ended at once, so its id is stale while the second drag is live.
    const auto stale = grid.dragRow(1);
    grid.dragEnded(*stale);
    auto live = grid.dragRow(2);
    live->text = "drag bank prg";
    // Only the live item is accepted. The same text with the other kind, with id 0, or with an id
    // never issued is refused just like the stale one.
    const std::vector<std::pair<DragItem, bool>> cases = {
        {*live, true},
        {*stale, false},
        {DragItem{"drag bank prg", DragKind::Combo, live->id}, false},
        {DragItem{"drag bank prg", DragKind::Program, 0}, false},
        {DragItem{"drag bank prg", DragKind::Program, live->id + 1000}, false},
    };
    for (const auto& [item, accepted] : cases) {
        SCOPED_TRACE(encodeDragItem(item));
        reached.clear();
        EXPECT_EQ(grid.acceptsDrop(item), accepted);
        // dragOver passes an accepted item to the host and returns the host's answer, which is
        // false here; a refused item never reaches the host and gets true.
        EXPECT_EQ(grid.dragOver(4, 5, item, 1), !accepted);
        grid.drop(item, 1);
        // An accepted item reaches the host twice, once for the drag-over and once for the drop; a
        // refused one reaches it not at all.
        EXPECT_EQ(reached.size(), accepted ? 2u : 0u);
    }
    // The combo grid refuses the live program drag even though its id is live.
    EXPECT_FALSE(combos.acceptsDrop(*live)) << "a combo grid refuses program drags";
}

TEST(DragItemPayload, OnlyAWellFormedPayloadOfOurOwnDecodes) {
    // The text holds a line break and a double space, and both survive the round trip along with
    // the kind and the id.
    const DragItem item{"drag lib  prg\nwith a break", DragKind::Combo, 42};
    EXPECT_EQ(decodeDragItem(encodeDragItem(item)), item);
    // The rejected inputs are the empty string, input cut short, a different leading letter, an id
    // that is empty, negative, zero, not all digits or too large, and a file path.
    for (const char* bad : {"", "P", "P\n12", "X\n12\ntext", "P\n\ntext", "P\n-3\ntext", "P\n0\ntext", "P\n12a\ntext",
                            "P\n99999999999999999999999\ntext", "file:///tmp/a.t4b"})
        EXPECT_FALSE(decodeDragItem(bad)) << bad;
}

TEST(DragRegistryIds, ANewDragEndsTheLastAndIdsAreNeverReused) {
    // The reset comes first so that no drag from another test is live.
    DragRegistry::reset();
    const auto first = DragRegistry::start();
    // Starting a second drag ends the first.
    const auto second = DragRegistry::start();
    EXPECT_FALSE(DragRegistry::isLive(first));
    EXPECT_TRUE(DragRegistry::isLive(second));
    DragRegistry::end(first);
    EXPECT_TRUE(DragRegistry::isLive(second)) << "ending a stale drag leaves the live one";
    DragRegistry::reset();
    // After a reset the next id is still above every id issued before, so a stale item cannot
    // match a new drag.
    EXPECT_GT(DragRegistry::start(), second);
    // The final reset leaves no live drag behind for later tests.
    DragRegistry::reset();
}

}  // namespace
}  // namespace vx
