// The DozarEzado exclusion filters' core: the grids show and edit the
// generators' exclusion masks, the quick sets and Reset write whole rows, and
// only a tick the user changes in the tick column raises Changed.
#include "generators/dozar_ezado_filters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "params/declarations.h"
#include "support/fake_owner_drawn_list.h"
#include "support/intake_fixture.h"

namespace vx::test {
namespace {

using DozarEzado::ExclusionFilters;

// Each test builds ExclusionFilters over four fake grids and counts every Changed call and records
// every showBox call. The intake state is reset on both sides, so each test starts with all four
// exclusion masks clear.
class ExclusionFiltersTest : public ::testing::Test {
protected:
    // The hooks are installed before Event_Open, so anything the opening raised would be counted.
    // The Reset test expects an exact list of three shown boxes, which shows that opening raises
    // no showBox.
    void SetUp() override {
        resetIntakeState();
        filters = std::make_unique<ExclusionFilters>(
            std::array<OwnerDrawnList*, 4>{&lists[0], &lists[1], &lists[2], &lists[3]});
        filters->hooks.Changed = [this] { ++changed; };
        filters->hooks.showBox = [this](int c, int k, bool on) { shown.push_back({c, k, on}); };
        filters->Event_Open();
    }
    // The filters go before the state reset, so no grid of a destroyed object can still be reached
    // while the masks are cleared.
    void TearDown() override {
        filters.reset();
        resetIntakeState();
    }
    // Reads the live mask straight from ExcFPar with no bounds check, so the column must be 0-3
    // and the row 0-199. ExcFPar(4) is null.
    static bool mask(int column, int row) { return (*ExclusionFilters::ExcFPar(column))[row]; }
    // The number of rows a column excludes, counted over the whole mask.
    static int marked(int column) {
        const auto* m = ExclusionFilters::ExcFPar(column);
        return static_cast<int>(std::count(m->begin(), m->end(), true));
    }

    // One showBox call as (column, box, on). The defaulted == lets whole call lists be compared in
    // one EXPECT_EQ.
    struct Shown {
        int column, box;
        bool on;
        bool operator==(const Shown&) const = default;
    };
    // A fixed array, so the pointers handed to the filters stay valid for the fixture's whole
    // life.
    std::array<FakeOwnerDrawnList, 4> lists;
    std::unique_ptr<ExclusionFilters> filters;
    int changed = 0;
    std::vector<Shown> shown;
};

// Cell x of each grid column: number 0-29, tick 30-47, description 48-217.
constexpr int kNumber = 10, kTick = 38, kDescription = 100;

// The cases share state and run in order. "untick it" clears the tick that the first case set.
// While GONOT is set, a tick press does nothing, but a description press still inverts row 7 and
// selects it. A press on the number or description cell inverts the row silently, so two presses
// on row 120 leave it clear.
TEST_F(ExclusionFiltersTest, PressesOnTheTickColumnRaiseChangedAndRowPressesInvertSilently) {
    struct Case {
        const char* what;
        int grid;
        long long row;
        int x;
        bool busy;
        bool entryAfter;
        int changes;
        long long selected;  // -1 none
    };
    const Case cases[] = {
        {"tick row 41", 0, 41, kTick, false, true, 1, -1},
        {"untick it", 0, 41, kTick, false, false, 1, -1},
        {"tick while busy", 0, 41, kTick, true, false, 0, -1},
        {"description of 120", 3, 120, kDescription, false, true, 0, 120},
        {"number of 120 again", 3, 120, kNumber, false, false, 0, 120},
        {"description while busy", 2, 7, kDescription, true, true, 0, 7},
        {"no row", 1, -1, kDescription, false, false, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        changed = 0;
        // The selection is cleared first, so listIndex reports only what this press selected (-1
        // if nothing).
        lists[static_cast<std::size_t>(c.grid)].selected.clear();
        // Busy is set only around the press and cleared right after, so the next case runs with it
        // off.
        Declarations::GONOT = c.busy;
        lists[static_cast<std::size_t>(c.grid)].press(c.row, false, c.x);
        Declarations::GONOT = false;
        // A press with no row (-1) has no mask entry to read; only the change count and the
        // selection are checked.
        if (c.row >= 0) EXPECT_EQ(mask(c.grid, static_cast<int>(c.row)), c.entryAfter);
        EXPECT_EQ(changed, c.changes);
        EXPECT_EQ(lists[static_cast<std::size_t>(c.grid)].listIndex(), c.selected);
    }
    // Row 41 was ticked and unticked and row 120 was inverted twice, so only row 7 of grid 2 is
    // still set.
    EXPECT_EQ(marked(0) + marked(1) + marked(3), 0);
    EXPECT_EQ(marked(2), 1) << "only row 7 of grid 2";
}

// Box 0 writes row 41 of column 2. The Arp box owns rows that include 101, so switching it off
// clears 101 even though it was ticked by hand. Of Arp then Seq, only row 106 outlives the Arp
// being switched off.
TEST_F(ExclusionFiltersTest, QuickBoxesWriteTheirRowsInTheirColumnOnly) {
    struct Step {
        const char* what;
        int column;
        int box;  // -1: a press on the row's tick
        int row;
        bool on;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<int> excluded;  // rows of column 2 marked afterwards
    };
    const std::vector<Case> cases{
        {"Volume", {{"on", 2, 0, 0, true}}, {41}},
        {"Arp, Seq, un-Arp", {{"", 2, 1, 0, true}, {"", 2, 2, 0, true}, {"", 2, 1, 0, false}}, {106}},
        {"hand-ticked 101, then Arp on and off",
         {{"", 2, -1, 101, true}, {"", 2, 1, 0, true}, {"", 2, 1, 0, false}},
         {}},
        {"Volume on, row 41 unticked by hand", {{"", 2, 0, 0, true}, {"", 2, -1, 41, false}}, {}},
        {"rapid clicks: the last wins", {{"", 2, 0, 0, true}, {"", 2, 0, 0, false}, {"", 2, 0, 0, true}}, {41}},
    };
    // The masks are cleared for each case, so the cases don't depend on each other.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Generator_Module::reset();
        changed = 0;
        for (const Step& s : c.steps) {
            // A hand step presses only when the mask differs from the wanted state, so each hand
            // step flips exactly one entry and raises exactly one Changed.
            if (s.box >= 0)
                filters->EXCL_Action(s.column, s.box, s.on);
            else if (mask(s.column, s.row) != s.on)
                lists[static_cast<std::size_t>(s.column)].press(s.row, false, kTick);
        }
        std::vector<int> rows;
        for (int r = 0; r < 200; ++r)
            if (mask(2, r)) rows.push_back(r);
        EXPECT_EQ(rows, c.excluded);
        EXPECT_EQ(marked(0) + marked(1) + marked(3), 0) << "other columns untouched";
        // The expected Changed count is the number of hand steps (box -1), so any Changed raised
        // by EXCL_Action would fail here.
        EXPECT_EQ(changed, static_cast<int>(
                               std::count_if(c.steps.begin(), c.steps.end(), [](const Step& s) { return s.box < 0; })))
            << "only hand ticks raise Changed";
    }
    EXPECT_TRUE(shown.empty()) << "a box's action never sets a box";
    // Column 4 has no mask. An action on column 4, and box 3 of column 0, must both write nothing.
    EXPECT_EQ(ExclusionFilters::ExcFPar(4), nullptr);
    filters->EXCL_Action(4, 0, true);
    filters->EXCL_Action(0, 3, true);
    EXPECT_EQ(marked(0), 0);
}

// Rows 0, 150, 191, 192 and 199 are set in columns 1 and 2, probing both ends of the 200-row mask.
// Reset of column 2 must clear all of them, leave column 1's five alone, repaint grid 2 and show
// its three boxes off, without raising Changed. Columns -1 and 4 are ignored.
TEST_F(ExclusionFiltersTest, ResetClearsAllTwoHundredRowsOfItsColumnAndShowsItsBoxesClear) {
    for (int c : {1, 2})
        for (int row : {0, 150, 191, 192, 199}) (*ExclusionFilters::ExcFPar(c))[row] = true;
    // A box is switched on first, so Reset is seen clearing a box that was on. The action itself
    // shows nothing, so only Reset's three entries appear.
    filters->EXCL_Action(2, 1, true);
    const int repaints = lists[2].repaints;
    filters->PushRR_Click(2);
    EXPECT_EQ(marked(2), 0);
    EXPECT_EQ(marked(1), 5);
    EXPECT_GT(lists[2].repaints, repaints);
    EXPECT_EQ(shown, (std::vector<Shown>{{2, 0, false}, {2, 1, false}, {2, 2, false}}));
    EXPECT_EQ(changed, 0);
    filters->PushRR_Click(-1);
    filters->PushRR_Click(4);
    EXPECT_EQ(marked(1), 5);
}

// A separate instance over grids emptied to 0 rows. OpenMe seeing 200 rows in grid 3 proves this
// open filled the grids before calling OpenMe. The bars are tied after it, for columns 0 to 3 in
// order.
TEST_F(ExclusionFiltersTest, OpeningFillsTheGridsBeforeOpenMeAndTiesTheBarsAfter) {
    std::vector<std::string> order;
    ExclusionFilters fresh({&lists[0], &lists[1], &lists[2], &lists[3]});
    fresh.hooks.OpenMe = [&] { order.push_back("OpenMe " + std::to_string(lists[3].rows)); };
    fresh.hooks.tieBar = [&](int c) { order.push_back("tie " + std::to_string(c)); };
    for (auto& l : lists) l.rows = 0;
    fresh.Event_Open();
    EXPECT_EQ(order, (std::vector<std::string>{"OpenMe 200", "tie 0", "tie 1", "tie 2", "tie 3"}));
}

// PPGrid_Click inverts only the selected row and does nothing when no row is selected.
// ExcludeParameters(12, false) leaves row 12 set. Neither raises Changed.
TEST_F(ExclusionFiltersTest, SelectedRowClickInvertsItsEntryAndExcludeParametersDoesNothing) {
    filters->PPGrid_Click(1);
    EXPECT_EQ(marked(1), 0) << "no selection";
    lists[1].selectRows({12});
    filters->PPGrid_Click(1);
    EXPECT_TRUE(mask(1, 12));
    filters->ExcludeParameters(12, false);
    EXPECT_TRUE(mask(1, 12));
    EXPECT_EQ(changed, 0);
}

// Each expected height is 2 plus a whole multiple of 18: 524 = 2 + 29×18, 20 = 2 + 1×18. At 159
// and below, down to -5000, the height stays at 2.
TEST_F(ExclusionFiltersTest, GridHeightsHoldWholeRowsAndNeverGoNegative) {
    const std::pair<long long, int> cases[] = {{678, 524}, {555, 398}, {200, 56}, {160, 20},
                                               {159, 2},   {124, 2},   {121, 2},  {-5000, 2}};
    for (auto [h, grid] : cases) EXPECT_EQ(ExclusionFilters::gridHeight(h), grid) << h;
}

}  // namespace
}  // namespace vx::test
