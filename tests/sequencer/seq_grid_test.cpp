// One step-grid row without a window: what a press hits, the value a drag
// asks for, the reset buttons' cycles, caption clicks, repaint requests and
// how each step paints.
#include "sequencer/seq_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "params/declaration_module.h"
#include "params/declarations.h"
#include "params/seq_module.h"
#include "support/intake_fixture.h"

namespace vx::seq_grid {
namespace {

// Each test drives one SeqRow through its event handlers with no window. The callbacks append text
// to events and rectangles to repaints, and the row reads the shared Seq_Module::SEQ_PARM table,
// so that shared state is reset around every test.
class SeqGridRow : public ::testing::Test {
protected:
    void SetUp() override {
        test::resetIntakeState();
        Declarations::LoadLabels();
        // A width of 458 gives 16 columns of 28 pixels, 458 / 16 truncated; Left and Top only
        // shift the coordinates that caption clicks report.
        row.Width = 458;
        row.Height = 150;
        row.Left = 137;
        row.Top = 171;
        row.ValueChanged = [this](int index, int value) {
            events.push_back("ValueChanged(" + std::to_string(index) + "," + std::to_string(value) + ")");
        };
        row.Label_Click = [this](int step, int x, int y) {
            events.push_back("Label_Click(" + std::to_string(step) + "," + std::to_string(x) + "," + std::to_string(y) +
                             ")");
        };
        row.Hide_Combo = [this] { events.push_back("Hide_Combo"); };
        row.reDrawRect = [this](const Rect& r) { repaints.push_back(r); };
        // Runs after the geometry is set, since StepWidth is derived from Width here, as the
        // narrow-row test shows by calling it again.
        row.Initialize();
    }
    void TearDown() override { test::resetIntakeState(); }

    // A reference into the shared table at 16 * track + step, the same index that ValueChanged
    // reports.
    static int& shown(int index) { return Seq_Module::SEQ_PARM[static_cast<std::size_t>(index)]; }
    // The centre of step s's value box, caption or reset button.
    static int xOf(int step) { return 28 * step + 14; }

    // A press and its release at one point, returning what the release raised.
    std::vector<std::string> click(int x, int y) {
        // Whatever the press raised, such as Hide_Combo, is cleared so only the release's events
        // remain.
        row.Event_MouseDown(x, y);
        events.clear();
        row.Event_MouseUp(x, y);
        return events;
    }

    SeqRow row;
    std::vector<std::string> events;
    std::vector<Rect> repaints;
};

using Events = std::vector<std::string>;

TEST_F(SeqGridRow, APressHitsValueBoxesFirstThenCaptionsThenResetButtonsByColumn) {
    EXPECT_EQ(row.StepWidth, 28);
    // Column s spans x 28s+1..28s+27, and x 28s is an edge, so 28 and 448 miss; vertically, 1..12
    // is the reset button, 13 and 14 a gap, 15..147 the value box and 148..154 the caption, even
    // past the row's 150-pixel height.
    struct Case {
        int x, y;
        Hit hit;
        int step;
    } const cases[] = {
        {0, 80, Hit::Nothing, -1},   {1, 80, Hit::ValueBox, 0},   {27, 80, Hit::ValueBox, 0},
        {28, 80, Hit::Nothing, -1},  {29, 80, Hit::ValueBox, 1},  {447, 80, Hit::ValueBox, 15},
        {448, 80, Hit::Nothing, -1}, {457, 80, Hit::Nothing, -1}, {-3, 80, Hit::Nothing, -1},
        {40, 0, Hit::Nothing, -1},   {40, 1, Hit::Reset, 1},      {40, 12, Hit::Reset, 1},
        {40, 13, Hit::Nothing, -1},  {40, 14, Hit::Nothing, -1},  {40, 15, Hit::ValueBox, 1},
        {40, 140, Hit::ValueBox, 1}, {40, 141, Hit::ValueBox, 1}, {40, 147, Hit::ValueBox, 1},
        {40, 148, Hit::Caption, 1},  {40, 149, Hit::Caption, 1},  {40, 154, Hit::Caption, 1},
        {40, 155, Hit::Nothing, -1}, {448, 5, Hit::Nothing, -1},  {56, 148, Hit::Nothing, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " y " << c.y);
        events.clear();
        const bool claimed = row.Event_MouseDown(c.x, c.y);
        // Only a value-box press starts a drag; reset and caption presses are claimed but act on
        // release.
        EXPECT_EQ(claimed, c.hit != Hit::Nothing);
        EXPECT_EQ(row.CurCnt, c.hit);
        EXPECT_EQ(row.Drag_ON, c.hit == Hit::ValueBox);
        if (claimed) {
            EXPECT_EQ(row.Cur_Slid, c.step);
        }
        // Every press hides the host's value entry first, hit or not, and changes nothing.
        EXPECT_EQ(events, Events{"Hide_Combo"});
    }
}

TEST_F(SeqGridRow, ARowNarrowerThanSixteenPixelsHitsNothing) {
    row.Width = 15;
    row.Initialize();
    // 15 / 16 truncates to 0, so no x falls inside any column.
    EXPECT_EQ(row.StepWidth, 0);
    for (int x : {0, 1, 7, 14}) {
        EXPECT_FALSE(row.Event_MouseDown(x, 80));
        EXPECT_EQ(row.FindIndex(x), -1);
    }
}

TEST_F(SeqGridRow, ADragAsksForTheValueUnderThePointerWithinZeroTo125) {
    // The value is 145 - y clamped to 0..125, or 146 - y on track index 0 steps 0..7 and track
    // index 3 steps 8..15; at y 145, track index 0 gives 1 on step 0 but 0 on step 8.
    struct Case {
        int track, step, y, shownValue;
        int value;  // -1: nothing raised
    } const cases[] = {
        // Track 1 steps 1-8 and track 4 steps 9-16 reach one pixel lower.
        {0, 0, 145, 50, 1},
        {0, 7, 146, 50, 0},
        {0, 3, 149, 50, 0},
        {0, 0, 21, 50, 125},
        {0, 0, 5, 50, 125},
        {3, 8, 145, 50, 1},
        {3, 15, 146, 50, 0},
        {3, 15, 21, 50, 125},
        {0, 8, 144, 50, 1},
        {0, 8, 145, 50, 0},
        {0, 8, 20, 50, 125},
        {0, 8, 21, 50, 124},
        {1, 0, 144, 50, 1},
        {2, 15, 145, 50, 0},
        {3, 7, 20, 50, 125},
        {3, 7, 144, 50, 1},
        // Onto the value shown: nothing; from 126 or 127 a drag gives at most 125.
        {1, 5, 85, 60, -1},
        {0, 0, 146, 0, -1},
        {1, 5, 0, 127, 125},
        {1, 5, 0, 125, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "track " << c.track << " step " << c.step << " y " << c.y);
        Seq_Module::reset();
        row.SeqIndex = c.track;
        const int d = 16 * c.track + c.step;
        shown(d) = c.shownValue;
        // The press at y 80 lands in the value box, which a drag needs.
        ASSERT_TRUE(row.Event_MouseDown(xOf(c.step), 80));
        events.clear();
        row.Event_MouseDrag(xOf(c.step), c.y);
        EXPECT_EQ(events, c.value < 0
                              ? Events{}
                              : Events{"ValueChanged(" + std::to_string(d) + "," + std::to_string(c.value) + ")"});
    }
}

TEST_F(SeqGridRow, SliderModeKeepsThePressedStepPenModeFollowsThePointer) {
    row.SeqIndex = 1;
    // Slider mode: leaving the column, or every column, still sets the pressed step.
    Declaration_Module::GrMode = 0;
    row.Event_MouseDown(xOf(2), 80);
    events.clear();
    row.Event_MouseDrag(xOf(9), 100);
    row.Event_MouseDrag(500, 60);
    row.Event_MouseUp(500, 60);
    EXPECT_EQ(events, (Events{"ValueChanged(18,45)", "ValueChanged(18,85)"}));

    // Pen mode across five columns in two events: only the two steps under the pointer change;
    // outside every column the last step follows the height.
    Declaration_Module::GrMode = 1;
    row.Event_MouseDown(xOf(2), 80);
    events.clear();
    row.Event_MouseDrag(xOf(3), 100);
    row.Event_MouseDrag(xOf(7), 90);
    // x 224 is the edge between columns 7 and 8, so no column is hit and the last step, index 23,
    // takes 145 - 70 = 75; steps 4..6 between the drag points are never written.
    row.Event_MouseDrag(28 * 8, 70);  // on a column edge
    row.Event_MouseDrag(470, 60);
    EXPECT_EQ(events,
              (Events{"ValueChanged(19,45)", "ValueChanged(23,55)", "ValueChanged(23,75)", "ValueChanged(23,85)"}));

    // A press that missed the value boxes drags nothing.
    events.clear();
    // y 5 is the reset button and x 0 below is an edge, so neither press starts a drag.
    row.Event_MouseDown(xOf(3), 5);
    row.Event_MouseDrag(xOf(3), 60);
    row.Event_MouseDown(0, 80);
    row.Event_MouseDrag(xOf(3), 60);
    EXPECT_EQ(events, (Events{"Hide_Combo", "Hide_Combo"}));
}

TEST_F(SeqGridRow, ResetButtonsCycleOnTrackOneAndToggleOnTheOthers) {
    // On track index 0 a click goes value, 126, 127, then the remembered value; on the others it
    // toggles between 126 and the remembered value, and 127 goes to 126; with nothing remembered
    // that value is 0.
    struct Case {
        const char* what;
        int track, start, remembered;
        std::vector<int> asked;  // the values of successive clicks
    } const cases[] = {
        {"track 1 from 60", 0, 60, 60, {126, 127, 60, 126}},
        {"track 1 from 127, nothing remembered", 0, 127, -1, {0, 126, 127}},
        {"track 3 from 60", 2, 60, 60, {126, 60, 126}},
        {"track 3 from 127", 2, 127, -1, {126, 0, 126}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Seq_Module::reset();
        row.mValue = {};
        row.SeqIndex = c.track;
        const int d = 16 * c.track + 4;
        shown(d) = c.start;
        row.SetSlider(4);  // shown, as the host does when it fills the table
        // SetSlider keeps the shown value as remembered only when it lies in 0..125, so a start of
        // 127 leaves the cleared 0.
        EXPECT_EQ(row.mValue[4], c.remembered < 0 ? 0 : c.remembered);
        for (int v : c.asked) {
            // y 6 falls in the reset buttons, 1..12.
            EXPECT_EQ(click(xOf(4), 6), Events{"ValueChanged(" + std::to_string(d) + "," + std::to_string(v) + ")"});
            // The routing's answer.
            shown(d) = v;
            row.SetSlider(4);
        }
    }
}

TEST_F(SeqGridRow, TheRememberedValueOutlivesALayerSwitch) {
    shown(3) = 88;
    row.SetAllSliders();
    // Another layer shows a reset on that step; the button restores what this row last showed.
    shown(3) = 127;
    // 127 is outside 0..125, so this refresh keeps 88 as remembered, and on track index 0 the
    // click goes from 127 back to 88.
    row.SetAllSliders();
    EXPECT_EQ(click(xOf(3), 6), Events{"ValueChanged(3,88)"});
}

TEST_F(SeqGridRow, AReleaseActsOnTheButtonOrCaptionUnderItOrNothing) {
    shown(16 + 9) = 126;
    row.SeqIndex = 1;
    row.Event_MouseDown(xOf(2), 6);
    events.clear();
    // The release, not the press, picks the button: step 9's reset acts although step 2's was
    // pressed, and track index 1 toggles 126 to the remembered value, 0 here.
    row.Event_MouseUp(xOf(9), 11);
    EXPECT_EQ(events, Events{"ValueChanged(25,0)"});

    // Caption clicks report x as Left plus the column's left edge, 137 + 28 * 4 = 249, and y as
    // 311, which is Top + 140; the release's column picks the step.
    struct Case {
        const char* what;
        int pressX, pressY, releaseX, releaseY;
        Events raised;
    } const cases[] = {
        {"reset released off the buttons", xOf(2), 6, xOf(2), 40, {}},
        {"reset released on a column edge", xOf(2), 6, 56, 6, {}},
        {"caption", xOf(4), 150, xOf(4), 150, {"Label_Click(4,249,311)"}},
        {"caption released on another", xOf(4), 150, xOf(0), 152, {"Label_Click(0,137,311)"}},
        {"caption released off the captions", xOf(4), 150, xOf(4), 120, {}},
        {"value box", xOf(4), 60, xOf(4), 60, {}},
        {"nothing", 0, 60, xOf(4), 6, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        row.Event_MouseDown(c.pressX, c.pressY);
        events.clear();
        row.Event_MouseUp(c.releaseX, c.releaseY);
        EXPECT_EQ(events, c.raised);
    }
}

TEST_F(SeqGridRow, RefreshesRepaintOnlyTheirColumnsAndIgnoreStepsOutsideTheRow) {
    row.SetSlider(5);
    // The repaint covers column 5 from x 28 * 5 + 5 = 145 at full row height; steps outside 0..15,
    // including 1 << 40, repaint nothing.
    EXPECT_EQ(repaints, (std::vector<Rect>{{145, 0, 28, 150}}));
    repaints.clear();
    for (long long s : {-1LL, 16LL, 1LL << 40}) row.SetSlider(s);
    EXPECT_TRUE(repaints.empty());

    // The first selection repaints all 16 columns; a reversed range such as 5..3 selects nothing,
    // and an overreaching range is held to 0..15.
    row.SelectSliders(2, 4, true);
    EXPECT_EQ(repaints.size(), 16u);
    for (int s = 0; s < 16; ++s) EXPECT_EQ(row.selected(s), s >= 2 && s <= 4) << s;
    row.SelectSliders(5, 3, true);
    for (int s = 0; s < 16; ++s) EXPECT_FALSE(row.selected(s)) << s;
    row.SelectSliders(-7, 99, true);
    for (int s = 0; s < 16; ++s) EXPECT_TRUE(row.selected(s)) << s;
    row.SelectSliders(0, 15, false);
    for (int s = 0; s < 16; ++s) EXPECT_FALSE(row.selected(s)) << s;
    EXPECT_FALSE(row.selected(-1));
    EXPECT_FALSE(row.selected(16));
}

TEST_F(SeqGridRow, EachStepPaintsByItsValueAndMarkAndPaintingRemembersTheValue) {
    // With notes on, captions for 0..125 come from the loaded labels instead of numbers, as 60 and
    // 61 show; 126 and 127 light the reset mark and read RST and OFF; a marked 127 with notes
    // takes kRestMarked; values outside 0..127 paint no text and zero colours.
    struct Case {
        int v;
        bool marked, assoc;
        const char* reset;
        std::uint32_t resetColour;
        int barHeight;  // 0: no bar
        const char* caption;
        std::uint32_t captionColour;
    } const cases[] = {
        {0, false, false, "RST", kResetMarkDim, 0, "0", kCaption},
        {2, true, false, "RST", kResetMarkDim, 0, "2", kCaptionMarked},
        {3, false, false, "RST", kResetMarkDim, 1, "3", kCaption},
        {60, false, false, "RST", kResetMarkDim, 58, "60", kCaption},
        {60, true, true, "RST", kResetMarkDim, 58, "F#2", kCaptionMarked},
        {61, false, true, "RST", kResetMarkDim, 59, "F#2+", kCaption},
        {125, true, false, "RST", kResetMarkDim, 123, "125", kCaptionMarked},
        {126, false, true, "RST", kResetMarkLit, 0, "RST", kCaption},
        {126, true, false, "RST", kResetMarkLit, 0, "RST", kCaptionMarked},
        {127, false, false, "OFF", kResetMarkLit, 0, "OFF", kCaption},
        {127, true, true, "OFF", kResetMarkLit, 0, "OFF", kRestMarked},
        {200, true, false, "", 0, 0, "", 0},
        {-5, false, false, "", 0, 0, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "v " << c.v << (c.marked ? " marked" : "") << (c.assoc ? " notes" : ""));
        row.Assoc = c.assoc ? 1 : 0;
        // 6..5 is an empty range, which clears the mark on step 6.
        row.SelectSliders(6, c.marked ? 6 : 5, true);
        // 33 shows whether painting replaced the remembered value, which only 0..125 do.
        row.mValue[6] = 33;
        shown(6) = c.v;
        const StepLook look = row.drawSliderCap(6);
        EXPECT_EQ(look.left, 173);
        EXPECT_EQ(look.box, (Rect{173, 14, 28, 125}));
        EXPECT_EQ(look.resetText, c.reset);
        EXPECT_EQ(look.resetColour, c.resetColour);
        EXPECT_EQ(look.bar, c.barHeight > 0);
        if (c.barHeight > 0) {
            // The bar sits at x 177, 4 into the box, 22 wide, with top 153 - v and height v - 2,
            // so 60 gives top 93 and height 58; values below 3 have no bar.
            EXPECT_EQ(look.barRect, (Rect{177, 153 - c.v, 22, c.barHeight}));
            EXPECT_EQ(look.barColour, c.marked ? kBarMarked : kBar);
        }
        EXPECT_EQ(look.caption, c.caption);
        EXPECT_EQ(look.captionColour, c.captionColour);
        EXPECT_EQ(row.mValue[6], c.v >= 0 && c.v <= 125 ? c.v : 33);
    }
}

TEST_F(SeqGridRow, TextsAreCentredOnTheColumnTruncatedTowardZero) {
    // x = left + (width - text) / 2 truncated toward zero: 5 + 3.5 gives 8, and with a text of 31
    // the offset -1.5 truncates to -1, giving 4 rather than 3.
    EXPECT_EQ(centredX(5, 28, 20), 9);
    EXPECT_EQ(centredX(5, 28, 21), 8);
    EXPECT_EQ(centredX(5, 28, 31), 4);  // wider than the column: left of it
    EXPECT_EQ(centredX(5, 28, 33.5), 3);
}

}  // namespace
}  // namespace vx::seq_grid
