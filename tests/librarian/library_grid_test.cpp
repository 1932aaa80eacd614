// The library grids on a fake list and a test host: showing a category,
// what reaches the instrument on a selection, the send icon, the list's
// height, row painting, renaming, presses on a disabled grid and which drops
// reach the host, for both twins.
#include "librarian/library_grid.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "librarian/drag_registry.h"
#include "librarian/new_library_module.h"
#include "support/editor_fixture.h"
#include "support/fake_owner_drawn_list.h"
#include "support/library_grid_host.h"
#include "support/recording_renames.h"
#include "support/recording_surface.h"
#include "support/wire_messages.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;
using test::PictureAtOp;
using test::RecordingSurface;

template <class Record>
Bytes named(const std::string& name, std::uint8_t seed) {
    Record r;
    r.SetData(test::counting(Record::kBlockSize, seed));
    r.SetName(name);
    return r.GetData();
}

// Records "Rec 0" ... in category cat of the kind's library.
template <class Kind>
void fill(long long cat, int count) {
    auto& lib = test::LibraryGridHost<Kind>::library();
    for (int i = 0; i < count; ++i) {
        Bytes b = named<typename Kind::Record>("Rec " + std::to_string(i), static_cast<std::uint8_t>(10 * i + cat));
        lib.AddItem(b, cat);
    }
}

class LibraryGridTest : public test::EditorTest {
protected:
    void SetUp() override {
        test::EditorTest::SetUp();
        renames.emplace();
    }
    void TearDown() override {
        renames.reset();
        test::EditorTest::TearDown();
    }
    void clearWire() {
        midi.clearLog();
        midi.clearSent();
    }
    template <class Kind>
    void runAuditions();

    std::optional<test::RecordingRenames> renames;
};

// --- showing a category ---

TEST_F(LibraryGridTest, ADisplayShowsOneUnselectedRowPerRecordInOneResetAndHidesAnEmptyCategory) {
    fill<ProgramLibraryKind>(3, 3);
    test::FakeOwnerDrawnList list;
    ListBox_ProgLib_Class grid(list);
    test::LibraryGridHost<ProgramLibraryKind> host(grid);
    grid.Event_Open();

    // Each display empties and refills the list in a single reset: three displays in this test
    // give three resets.
    grid.fun_DisplayCat(3);
    EXPECT_EQ(Module_List::P_LIB.Current_Cat, 3);
    EXPECT_EQ(list.rows, 3);
    EXPECT_TRUE(list.visible);
    EXPECT_EQ(list.resets, 1);
    // Selecting rows 0 and 2 and then showing the same category again must drop that selection.
    list.selectRows({0, 2});
    grid.fun_DisplayCat(3);
    EXPECT_TRUE(list.selected.empty());
    EXPECT_TRUE(list.scrollBar) << "the scroll bar is on after a display";

    // An empty category hides the list rather than showing zero rows, but it still costs a reset,
    // the third one.
    grid.fun_DisplayCat(7);
    EXPECT_EQ(Module_List::P_LIB.Current_Cat, 7);
    EXPECT_EQ(list.rows, 0);
    EXPECT_FALSE(list.visible);
    EXPECT_EQ(list.resets, 3);

    // The size label is the record count in brackets, or a dash when the category is empty.
    EXPECT_EQ(grid.fun_getCatSizeString(3), "(3)");
    EXPECT_EQ(grid.fun_getCatSizeString(7), "-");
}

TEST_F(LibraryGridTest, ChoosingACategoryHasTheWindowDisplayItFromTheTop) {
    fill<ComboLibraryKind>(5, 2);
    test::FakeOwnerDrawnList list;
    ListBox_CombLib_Class grid(list);
    test::LibraryGridHost<ComboLibraryKind> host(grid);
    grid.Event_Open();
    // Select_CurCat sets the current category and asks the host to display once; that display
    // fills the two rows and scrolls the list to the top once.
    grid.Select_CurCat(5);
    EXPECT_EQ(Module_List::C_LIB.Current_Cat, 5);
    EXPECT_EQ(host.displays, 1);
    EXPECT_EQ(list.rows, 2);
    EXPECT_EQ(list.scrolledToTop, 1);
}

TEST_F(LibraryGridTest, RowChecksAndNamesAnswerOnlyForRowsOfTheGrid) {
    fill<ProgramLibraryKind>(2, 5);
    test::FakeOwnerDrawnList list;
    ListBox_ProgLib_Class grid(list);
    // These queries need no host and no Event_Open: displaying the category alone gives the grid
    // its five rows.
    grid.fun_DisplayCat(2);
    struct Case {
        long long row;
        bool notAsserted;
        std::string name;
    };
    // Rows -1, 5 and 99 lie outside the five rows, so they answer as not asserted with an empty
    // name. Names come back at their full fixed width: "Rec 0" followed by eleven spaces makes
    // sixteen characters.
    for (const Case& c : std::vector<Case>{{-1, true, ""},
                                           {0, false, "Rec 0           "},
                                           {4, false, "Rec 4           "},
                                           {5, true, ""},
                                           {99, true, ""}}) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(grid.notAsserted(c.row), c.notAsserted);
        EXPECT_EQ(grid.get_Name(c.row), c.name);
    }
    // Assert holds only while at least one row is selected, and get_Selected returns the selected
    // rows in ascending order.
    EXPECT_FALSE(grid.Assert());
    list.selectRows({1, 4});
    EXPECT_TRUE(grid.Assert());
    EXPECT_EQ(grid.get_Selected(), (std::vector<long long>{1, 4}));

    // Showing the empty category 9 makes row 0 unasserted and clears the selection.
    grid.fun_DisplayCat(9);
    EXPECT_TRUE(grid.notAsserted(0));
    EXPECT_FALSE(grid.Assert());
    EXPECT_TRUE(grid.get_Selected().empty());
}

// --- what reaches the instrument ---

enum class Step { SelectRow2, SendIconRow2, ActionOnRow2, ActionNoneSelected, RefreshRows3And4, RefreshNone, Clear };

// One row of the audition table. It gives the step to run, whether auto-audition is on, the row
// whose record must be the only message sent, and the list's selection after the step.
struct AuditionCase {
    const char* name;
    Step step;
    bool autoAudition;
    long long sentRow;  // -1: nothing reaches the wire
    std::vector<long long> selectedAfter;
};

// With auto-audition on, selecting, Action and a refresh each send the selected record, and a
// refresh of rows 3 and 4 sends row 3 and keeps only it. With it off, only send_LibSelection
// sends. Called directly, send_LibSelection leaves the selection empty.
const std::vector<AuditionCase> kAuditions = {
    {"selecting, auto", Step::SelectRow2, true, 2, {2}},
    {"selecting, manual", Step::SelectRow2, false, -1, {2}},
    {"send icon, auto", Step::SendIconRow2, true, -1, {}},
    {"send icon, manual", Step::SendIconRow2, false, 2, {}},
    {"action, auto", Step::ActionOnRow2, true, 2, {2}},
    {"action, manual", Step::ActionOnRow2, false, -1, {2}},
    {"action without a selection", Step::ActionNoneSelected, true, -1, {}},
    {"refresh of 3 and 4, auto", Step::RefreshRows3And4, true, 3, {3}},
    {"refresh of 3 and 4, manual", Step::RefreshRows3And4, false, -1, {3}},
    {"refresh without a selection", Step::RefreshNone, true, -1, {}},
    {"clearing the selection", Step::Clear, true, -1, {}},
};

template <class Kind>
void LibraryGridTest::runAuditions() {
    constexpr bool kCombo = std::is_same_v<Kind, ComboLibraryKind>;
    auto& lib = test::LibraryGridHost<Kind>::library();
    // The library is filled once for all cases, and each case builds its own list, grid and host
    // around the same five records in category 4.
    fill<Kind>(4, 5);
    for (const auto& c : kAuditions) {
        SCOPED_TRACE(std::string(kCombo ? "combo: " : "program: ") + c.name);
        test::FakeOwnerDrawnList list;
        LibraryGrid<Kind> grid(list);
        test::LibraryGridHost<Kind> host(grid);
        grid.Event_Open();
        grid.fun_DisplayCat(4);
        // Selections that belong to the setup are made before the wire is cleared, so only the
        // step itself can produce the message checked below.
        if (c.step == Step::ActionOnRow2 || c.step == Step::Clear) list.selectRows({2});
        if (c.step == Step::RefreshRows3And4) list.selectRows({3, 4});
        // The clock is advanced before clearing so any send the setup started has already gone
        // out. The advance after the step lets the step's own send go out before the wire is read.
        clock.advance(500);
        clearWire();
        host.autoAudition = c.autoAudition;
        switch (c.step) {
            case Step::SelectRow2:
                list.selectRows({2});
                break;
            case Step::SendIconRow2:
                grid.send_LibSelection(2);
                break;
            case Step::ActionOnRow2:
            case Step::ActionNoneSelected:
                grid.Action();
                break;
            case Step::RefreshRows3And4:
            case Step::RefreshNone:
                grid.RefreshMe();
                break;
            case Step::Clear:
                list.selectRows({});
                break;
        }
        clock.advance(500);
        const auto sent = test::sentMessages(midi);
        if (c.sentRow < 0) {
            EXPECT_TRUE(sent.empty());
        } else {
            // Exactly one message must arrive: 1176 bytes for a combo, 444 for a program.
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].bytes.size(), kCombo ? 1176u : 444u);
            // The sent record must also be in the editor: the combo edit buffer, or the first
            // program edit buffer, must equal the library record at the sent row of category 4.
            const Bytes& edit = kCombo ? *DM::T4_CMBE.Data : *DM::T4_PRGE[0].Data;
            EXPECT_EQ(edit, lib.getItem(c.sentRow, 4)) << "the editor shows the record sent";
        }
        EXPECT_EQ(list.selected, c.selectedAfter);
    }
}

TEST_F(LibraryGridTest, AuditionSendsTheSelectedRecordOnlyWhileAutoAuditionIsOnAndTheIconOnlyWhileItIsOff) {
    runAuditions<ProgramLibraryKind>();
    runAuditions<ComboLibraryKind>();
}

TEST_F(LibraryGridTest, StaleRowsAndRowsFromOutsideSendNothingAndPaintWithoutFailing) {
    fill<ProgramLibraryKind>(6, 3);
    test::FakeOwnerDrawnList list;
    ListBox_ProgLib_Class grid(list);
    test::LibraryGridHost<ProgramLibraryKind> host(grid);
    grid.Event_Open();
    grid.fun_DisplayCat(6);
    list.selectRows({2});
    // The list still shows three rows, but the records behind them are gone.
    Module_List::P_LIB.ClearCat(6);  // another window emptied it; no redisplay yet
    clock.advance(500);
    clearWire();
    // Row 2 was valid before the clear, while -1, 3 and 1000 never were; none of the four may send
    // or name anything.
    for (long long row : {2LL, -1LL, 3LL, 1000LL}) {
        SCOPED_TRACE(row);
        grid.SEND(row);
        grid.send_LibSelection(row);
        EXPECT_EQ(grid.get_Name(row), "");
        // The list still has row 2: its icon takes the click and finds nothing to send.
        EXPECT_EQ(list.click(row, 250, 15), row == 2);
    }
    // Refreshes with auto-audition off and then on, and Action with row 2 still selected, all find
    // no record and send nothing.
    grid.RefreshMe();
    host.autoAudition = true;
    grid.RefreshMe();
    grid.Action();
    clock.advance(500);
    EXPECT_TRUE(midi.sent().empty());
    // Painting the stale row still records drawing operations instead of failing.
    RecordingSurface g(307, 48);
    grid.paintCell(2, true, g);
    EXPECT_FALSE(g.ops.empty());
}

// --- the send icon ---

TEST_F(LibraryGridTest, TheSendIconsPlaceAndClickAreaFollowTheRowHeight) {
    struct Place {
        long long height, width;
        double x, y;
    };
    // For row height 48 the icon sits at (240, 8) at either width, 307 or 500. For other heights x
    // is 227 and y is (height - 15) / 2, so height 20 gives 2.5 and height 60 gives 22.5.
    for (const Place& p : std::vector<Place>{
             {48, 307, 240, 8}, {48, 500, 240, 8}, {20, 307, 227, 2.5}, {32, 307, 227, 8.5}, {60, 307, 227, 22.5}}) {
        SCOPED_TRACE(std::to_string(p.height) + " x " + std::to_string(p.width));
        const SendIconPlace at = sendIconPlace(p.height, p.width);
        EXPECT_DOUBLE_EQ(at.x, p.x);
        EXPECT_DOUBLE_EQ(at.y, p.y);
    }
    struct Hit {
        long long height;
        double x, y;
        bool inside;
    };
    // A point counts as inside when x is above the icon's x and below x + 43, and y is from the
    // icon's y up to below y + 15. For height 48 that is x 241 to 282 and y 8 to 22. For height
    // 20, y runs 3 to 17, and for height 32, 9 to 23.
    const std::vector<Hit> hits = {
        {48, 240, 15, false}, {48, 241, 15, true},  {48, 282, 15, true},  {48, 283, 15, false}, {48, 250, 7, false},
        {48, 250, 8, true},   {48, 250, 22, true},  {48, 250, 23, false}, {20, 227, 10, false}, {20, 228, 10, true},
        {20, 269, 10, true},  {20, 270, 10, false}, {20, 240, 2, false},  {20, 240, 3, true},   {20, 240, 17, true},
        {20, 240, 18, false}, {32, 240, 8, false},  {32, 240, 9, true},   {32, 240, 23, true},  {32, 240, 24, false},
    };
    for (const Hit& h : hits) {
        SCOPED_TRACE(std::to_string(h.height) + ": " + std::to_string(h.x) + ", " + std::to_string(h.y));
        // The width is fixed at 307; the place table above shows the width does not move the icon.
        EXPECT_EQ(inSendIcon(h.height, 307, h.x, h.y), h.inside);
    }
}

TEST_F(LibraryGridTest, AClickOnTheIconMakesTheRowCurrentSendsItOnceAndIsConsumed) {
    fill<ProgramLibraryKind>(1, 4);
    struct Case {
        const char* name;
        bool autoAudition;
        bool alreadyCurrent;
        int cellX;
        bool consumed;
        bool sent;
    };
    // In every case row 1 ends up as the single selection. A click at x 250 on the icon is
    // consumed and sends exactly one message, even with auto-audition, where the selection change
    // also sends. A click at x 100 only selects.
    for (const Case& c : std::vector<Case>{{"manual", false, false, 250, true, true},
                                           {"auto: the selection change sends", true, false, 250, true, true},
                                           {"manual, current row", false, true, 250, true, true},
                                           {"beside the icon", false, false, 100, false, false}}) {
        SCOPED_TRACE(c.name);
        test::FakeOwnerDrawnList list;
        // The width must be the 307 pixels the icon places were checked against, so that x 250
        // falls on the icon.
        list.widthPx = 307;
        ListBox_ProgLib_Class grid(list);
        test::LibraryGridHost<ProgramLibraryKind> host(grid);
        grid.Event_Open();
        grid.fun_DisplayCat(1);
        if (c.alreadyCurrent) list.selectRows({1});
        clock.advance(500);
        clearWire();
        // Counting selection operations from here shows that clicking the row already current does
        // not select it again.
        const int operations = list.selectionOperations;
        host.autoAudition = c.autoAudition;
        EXPECT_EQ(list.click(1, c.cellX, 15), c.consumed);
        clock.advance(500);
        EXPECT_EQ(list.selected, std::vector<long long>{1});
        EXPECT_EQ(list.selectionOperations - operations, c.alreadyCurrent ? 0 : 1);
        const auto sent = test::sentMessages(midi);
        ASSERT_EQ(sent.size(), c.sent ? 1u : 0u);
        if (c.sent) {
            // The one message must be row 1 of category 1, now loaded into the first program edit
            // buffer.
            EXPECT_EQ(*DM::T4_PRGE[0].Data, Module_List::P_LIB.getItem(1, 1));
        }
    }
}

// --- the list's height and the list views ---

TEST_F(LibraryGridTest, TheListFitsItsRowsOrTheWindow) {
    struct Case {
        const char* name;
        int records;
        std::optional<long long> parentHeight;  // nothing: the host does not answer
        int height;
        bool scrollBar;
    };
    // Three 48-pixel rows need 148 pixels; the list's top is 10 and 20 stay free below.
    const std::vector<Case> cases = {
        {"available equals needed", 3, 178, 148, true},
        {"one pixel more", 3, 179, 148, false},
        {"far too small", 3, 100, 70, true},
        {"smaller than the list's top", 3, 5, 0, true},
        {"an empty category", 0, 600, 4, false},
        {"no answer", 3, std::nullopt, 148, false},
    };
    // The expected height is the rows' height plus 4, capped at the parent height minus the top of
    // 10 and the 20 free pixels. A parent of 100 gives 70, a parent of 5 gives 0 rather than a
    // negative size, and an empty category gives 0 * 48 + 4 = 4. The scroll bar is off only when
    // the space is larger than the need, so the exact fit at 178 still has it on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Category 0 is emptied before each case, so it holds exactly the case's records.
        Module_List::P_LIB.ClearCat(0);
        fill<ProgramLibraryKind>(0, c.records);
        test::FakeOwnerDrawnList list;
        list.top = 10;
        ListBox_ProgLib_Class grid(list);
        test::LibraryGridHost<ProgramLibraryKind> host(grid);
        if (c.parentHeight)
            host.parentHeight = *c.parentHeight;
        else
            grid.events.getParentHeight = nullptr;
        grid.Event_Open();
        grid.fun_DisplayCat(0);
        grid.setHeight();
        EXPECT_EQ(list.heightPx, c.height);
        EXPECT_EQ(list.scrollBar, c.scrollBar);
    }
}

TEST_F(LibraryGridTest, AViewChangeGivesTheOpenGridItsRowHeightAndLaysTheWindowOut) {
    fill<ProgramLibraryKind>(0, 2);
    test::FakeOwnerDrawnList list;
    ListBox_ProgLib_Class grid(list);
    // Before any librarian window: only the height the lists will open with.
    NewLibrary_Module::Change_List_View_Mode_P(1);
    // Before any grid is open, the mode change only sets the height; the grid then opens with
    // those 20 pixels.
    EXPECT_EQ(NewLibrary_Module::RowsHeight_P, 20);
    test::LibraryGridHost<ProgramLibraryKind> host(grid);
    grid.Event_Open();
    EXPECT_EQ(list.height, 20);
    grid.fun_DisplayCat(0);

    struct Case {
        long long mode, height;
    };
    // Mode 0 gives 48, mode 1 gives 20, and mode 2 and the unlisted mode 7 both give 32. With two
    // rows the list becomes 2 * height + 4, which is 100 for mode 0, and each change lays the
    // window out exactly once.
    for (const Case& c : std::vector<Case>{{0, 48}, {1, 20}, {2, 32}, {7, 32}}) {
        SCOPED_TRACE(c.mode);
        const int layouts = host.layouts;
        NewLibrary_Module::Change_List_View_Mode_P(c.mode);
        EXPECT_EQ(NewLibrary_Module::RowsHeight_P, c.height);
        EXPECT_EQ(list.height, c.height);
        EXPECT_EQ(list.heightPx, 2 * c.height + 4);
        EXPECT_EQ(host.layouts, layouts + 1);
    }

    // The combo lists keep their own height, 60 until a combo view is chosen.
    test::FakeOwnerDrawnList comboList;
    ListBox_CombLib_Class combos(comboList);
    test::LibraryGridHost<ComboLibraryKind> comboHost(combos);
    combos.Event_Open();
    EXPECT_EQ(comboList.height, 60);
    // Choosing a combo view changes only the combo list; the program list keeps the 32 of the last
    // program mode.
    NewLibrary_Module::Change_List_View_Mode_C(1);
    EXPECT_EQ(comboList.height, 20);
    EXPECT_EQ(list.height, 32);
}

// --- painting ---

TEST_F(LibraryGridTest, EachRowIsPaintedByThePainterOfItsHeightWithTheIconWhileAutoAuditionIsOff) {
    fill<ProgramLibraryKind>(2, 2);
    auto& lib = Module_List::P_LIB;
    using Painter = void (Library_pClass::*)(DrawSurface&, bool, long long, long long, long long, long long);
    struct Case {
        long long height;
        Painter painter;
        double iconX, iconY;
    };
    // Height 48 uses f_ROW_BOX_exp, 20 uses f_ROW_BOX_nn, and 32 and 60 both use f_ROW_BOX_ncat.
    // The icon places match the send-icon table above.
    const std::vector<Case> cases = {{48, &Library_pClass::f_ROW_BOX_exp, 240, 8},
                                     {20, &Library_pClass::f_ROW_BOX_nn, 227, 2.5},
                                     {32, &Library_pClass::f_ROW_BOX_ncat, 227, 8.5},
                                     {60, &Library_pClass::f_ROW_BOX_ncat, 227, 22.5}};
    for (const Case& c : cases) {
        for (bool autoAudition : {false, true}) {
            for (bool selected : {false, true}) {
                SCOPED_TRACE(std::to_string(c.height) + (autoAudition ? " auto" : " manual") +
                             (selected ? " selected" : ""));
                test::FakeOwnerDrawnList list;
                list.widthPx = 307;
                ListBox_ProgLib_Class grid(list);
                test::LibraryGridHost<ProgramLibraryKind> host(grid);
                host.autoAudition = autoAudition;
                grid.Event_Open();
                list.setRowHeight(c.height);
                grid.fun_DisplayCat(2);

                // The expected operations come from calling the chosen painter directly on a
                // recording surface, so the grid may add nothing but the send icon.
                RecordingSurface expected(307, static_cast<double>(c.height));
                // A selected row: the background pass, then the text pass on top.
                for (int pass = 0; pass < (selected ? 2 : 1); ++pass) {
                    (lib.*c.painter)(expected, selected, 2, 1, 307, c.height);
                    // The icon is appended after each pass while auto-audition is off, so a
                    // selected row painted with auto-audition off carries it twice.
                    if (!autoAudition) expected.ops.push_back(PictureAtOp{SurfacePicture::SendIcon, c.iconX, c.iconY});
                }

                RecordingSurface g(307, static_cast<double>(c.height));
                // The grid's operations must match the expected list exactly and in the same
                // order.
                grid.paintCell(1, selected, g);
                EXPECT_EQ(g.ops, expected.ops);
            }
        }
    }
}

TEST_F(LibraryGridTest, BelowTheLastRowIsBlackAndACategoryByteAboveThirtyStillPaints) {
    fill<ProgramLibraryKind>(2, 1);
    // The single record's category byte is set to 200 and written back in place; the rest of the
    // record stays the same.
    Bytes odd = Module_List::P_LIB.getItem(0, 2);
    odd[Library_pClass::kCategoryByte] = 200;
    ASSERT_TRUE(Module_List::P_LIB.ReplaceItem(2, 0, odd));
    test::FakeOwnerDrawnList list;
    ListBox_ProgLib_Class grid(list);
    grid.Event_Open();
    grid.fun_DisplayCat(2);

    RecordingSurface below(300, 48);
    // Row 1 lies below the only record: its whole 300 by 48 cell is filled black and nothing else
    // is drawn.
    grid.paintCell(1, false, below);
    EXPECT_EQ(below.ops, (std::vector<test::SurfaceOp>{test::FillOp{{0, 0, 300, 48}, Rgb{0, 0, 0}}}));

    RecordingSurface row(300, 48);
    // The odd category must not stop the row's other texts from being drawn.
    grid.paintCell(0, false, row);
    std::vector<std::string> texts;
    for (const auto& t : row.texts()) texts.push_back(t.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"1", "Rec 0           ", "ARP", "UNI", "BPM 103"}))
        << "no label for an unknown category";
}

// --- rename, presses and drops ---

TEST_F(LibraryGridTest, ADoubleClickRenamesTheSelectedRecordOfTheCategoryShown) {
    fill<ProgramLibraryKind>(3, 3);
    fill<ComboLibraryKind>(8, 2);
    test::FakeOwnerDrawnList list, comboList;
    ListBox_ProgLib_Class grid(list);
    ListBox_CombLib_Class combos(comboList);
    // No hosts are attached here; displaying each category is enough for the rename calls.
    grid.fun_DisplayCat(3);
    combos.fun_DisplayCat(8);

    // With nothing selected, a double click opens no rename.
    grid.Event_DoubleClick();
    EXPECT_TRUE(renames->opened.empty()) << "nothing selected";

    list.selectRows({2});
    // The list's own double click and RenameItem on the combo grid both open a rename of the
    // selected record with its name trimmed. The program rename is tagged "LL" and the combo
    // rename "LC".
    list.input->doubleClicked();
    comboList.selectRows({1});
    combos.RenameItem();
    ASSERT_EQ(renames->opened.size(), 2u);
    EXPECT_EQ(renames->opened[0].kind, "LL");
    EXPECT_EQ(renames->opened[0].name, "Rec 2");
    EXPECT_EQ(renames->opened[1].kind, "LC");
    EXPECT_EQ(renames->opened[1].name, "Rec 1");
    // After the combo rename, BANK holds the shown category, 8, and SLOT the selected row, 1.
    EXPECT_EQ(renwin::BANK, 8);
    EXPECT_EQ(renwin::SLOT, 1);
}

TEST_F(LibraryGridTest, ADisabledGridConsumesEveryPressButStillHandsDropsToTheHost) {
    fill<ProgramLibraryKind>(0, 4);
    test::FakeOwnerDrawnList list;
    list.widthPx = 307;
    ListBox_ProgLib_Class grid(list);
    test::LibraryGridHost<ProgramLibraryKind> host(grid);
    grid.Event_Open();
    // Opening the grid is what makes the list accept drops.
    EXPECT_TRUE(list.acceptsDrops);
    grid.fun_DisplayCat(0);
    list.selectRows({1});
    clock.advance(500);
    clearWire();

    // While the grid is disabled, a plain press, a press with the second flag set and a click on
    // the icon are all consumed. None of them moves the selection from row 1, opens a menu or
    // sends anything.
    grid.Enabled = false;
    EXPECT_TRUE(list.press(2));
    EXPECT_TRUE(list.press(3, true));
    EXPECT_TRUE(list.click(2, 250, 15)) << "the icon too";
    EXPECT_EQ(list.selected, std::vector<long long>{1});
    EXPECT_TRUE(dialogs.asked().empty()) << "no menu";
    EXPECT_TRUE(midi.sent().empty());

    // A program drag started through the registry is live. Over the disabled list dragOver answers
    // false, and its drop still reaches the host.
    DragItem own{"drag bank prg", DragKind::Program, DragRegistry::start()};
    EXPECT_FALSE(list.input->dragOver(5, 5, own, 1));
    list.input->drop(own, 1);
    ASSERT_EQ(host.drops.size(), 1u);

    grid.Enabled = true;
    // Once the grid is enabled again, the press with the flag set opens one menu, answered with
    // -1, and leaves the selection alone. A plain press on row 3 is not consumed and selects that
    // row.
    dialogs.answerMenu(-1);
    EXPECT_TRUE(list.press(3, true, 40));
    EXPECT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(list.selected, std::vector<long long>{1}) << "the menu works on the selection as it was";
    EXPECT_FALSE(list.press(3));
    EXPECT_EQ(list.selected, std::vector<long long>{3});

    // Stale drags and drags of the other kind never reach the host.
    const DragItem stale{"drag bank prg", DragKind::Program, own.id + 100};
    // An id 100 past the live one is not live, and a combo drag does not match the program grid.
    // Both are refused by acceptsDrop and answer true from dragOver, and the host keeps its single
    // drop.
    const DragItem combo{"drag bank cmb", DragKind::Combo, own.id};
    for (const DragItem& foreign : {stale, combo}) {
        EXPECT_FALSE(list.input->acceptsDrop(foreign));
        EXPECT_TRUE(list.input->dragOver(5, 5, foreign, 1));
        list.input->drop(foreign, 1);
    }
    EXPECT_EQ(host.drops.size(), 1u);
}

TEST_F(LibraryGridTest, DraggedRowsGoToTheHostWhichMayRefuseThem) {
    fill<ComboLibraryKind>(0, 2);
    test::FakeOwnerDrawnList list;
    ListBox_CombLib_Class grid(list);
    grid.fun_DisplayCat(0);
    // Without a DragRow handler the list starts no drag and the registry holds no live drag.
    EXPECT_FALSE(list.input->dragRow(1)) << "no host, no drag";
    EXPECT_EQ(DragRegistry::live(), 0);
    long long dragged = -1;
    // The handler is told the dragged row, may set the item's text, and returns true to let the
    // drag start.
    grid.events.DragRow = [&](DragItem& item, long long row) {
        item.text = "drag lib  cmb";
        dragged = row;
        return true;
    };
    const auto item = list.input->dragRow(1);
    ASSERT_TRUE(item);
    // The item takes the combo kind and stays registered as live until dragEnded removes it.
    EXPECT_EQ(item->kind, DragKind::Combo);
    EXPECT_EQ(dragged, 1);
    EXPECT_TRUE(DragRegistry::isLive(item->id));
    list.input->dragEnded(*item);
    EXPECT_FALSE(DragRegistry::isLive(item->id));
}

// --- scale ---

TEST_F(LibraryGridTest, FiftyThousandRecordsShowInOneResetAndSelectInOneOperation) {
    auto& lib = Module_List::P_LIB;
    Bytes b = test::counting(400, 1);
    // All 50000 records share the same bytes and go into category 12.
    for (int i = 0; i < 50000; ++i) lib.AddItem(b, 12);
    test::FakeOwnerDrawnList list;
    ListBox_ProgLib_Class grid(list);
    test::LibraryGridHost<ProgramLibraryKind> host(grid);
    host.autoAudition = true;
    grid.Event_Open();
    grid.fun_DisplayCat(12);
    // One display fills all 50000 rows in a single reset.
    EXPECT_EQ(list.rows, 50000);
    EXPECT_EQ(list.resets, 1);
    std::vector<long long> all(50000);
    for (long long i = 0; i < 50000; ++i) all[static_cast<std::size_t>(i)] = i;
    clearWire();
    // Selecting every row at once is a single selection operation, and with auto-audition on it
    // sends one message, not one per row.
    list.selectRows(all);
    clock.advance(500);
    EXPECT_EQ(list.selectionOperations, 1);
    EXPECT_EQ(grid.get_Selected().size(), 50000u);
    EXPECT_EQ(test::sentMessages(midi).size(), 1u) << "only the list index is auditioned";
}

}  // namespace
}  // namespace vx
