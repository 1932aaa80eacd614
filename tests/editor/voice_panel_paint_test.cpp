// The order in which a panel paints itself, what it leaves out, and the one
// control's paint with its repaint request.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "editor/voice_panel.h"
#include "params/par_module.h"
#include "params/t4_module.h"
#include "support/intake_fixture.h"
#include "support/logging_panel_graphics.h"
#include "support/recording_panel_canvas.h"

namespace vx {
namespace {

using Lines = std::vector<std::string>;

// Each test starts and ends with reset intake state and fills the parameter tables before building
// a panel; tests that need an empty control row call Par_Module::reset afterwards.
class PanelPaintOrder : public ::testing::Test {
protected:
    void SetUp() override {
        test::resetIntakeState();
        T4_Module::InitializeParameters();
    }
    void TearDown() override { test::resetIntakeState(); }

    struct Built {
        test::RecordingCanvas canvas;
        // Declared after canvas, so the canvas already exists when the panel is built around it.
        Voice_Class panel{canvas};
    };
    static std::unique_ptr<Built> build(int row, float scale, int id, bool horizontal = false) {
        // Heap allocation keeps canvas and panel at one address, so the panel's hold on the canvas
        // stays valid after build returns.
        auto b = std::make_unique<Built>();
        EXPECT_TRUE(b->panel.ConstructorX(row, scale, id, 0, 0, 1148, 670));
        if (horizontal) b->panel.Change_VH(true);
        // Calls made by construction and the arrangement change are dropped, so a test sees only
        // what follows.
        b->canvas.calls.clear();
        return b;
    }
    static Lines paint(Voice_Class& panel) {
        test::LoggingGraphics g;
        panel.draw_Voice(&g);
        return g.log;
    }
    // Returns log.size() when the line is absent, which the tests use to assert that a line is
    // missing.
    static std::ptrdiff_t at(const Lines& log, const std::string& line) {
        return std::find(log.begin(), log.end(), line) - log.begin();
    }
};

TEST_F(PanelPaintOrder, ALayerPanelPaintsGroundLogoElementsControlsThenGraphs) {
    auto a = build(0, 1.0f, 0);
    a->panel.LCD_M_Set_Names("A:001", "Bright", "Lead", false);
    a->panel.Disp_Param(99, 48, 0, false);
    const Lines log = paint(a->panel);
    // Ground, logo, LCD, the shown buttons 0, 4, 5, 6, labels 0-4, the one
    // shown LED, the strip, the selector's captions and LEDs.
    const Lines elements = {"background(V,1)", "logo",   "lcd(Bright)", "up",    "up",    "up",       "up",
                            "label",           "label",  "label",       "label", "label", "led(off)", "strip(0-48)",
                            "captions",        "leds(0)"};
    // Strictly greater, so the slice below is in range and controls follow the fixed prefix.
    ASSERT_GT(log.size(), elements.size());
    EXPECT_EQ(Lines(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(elements.size())), elements);
    EXPECT_EQ(Lines(log.end() - 3, log.end()), (Lines{"envelope(0)", "envelope(1)", "envelope(2)"}));

    // Controls 0-114 in ascending order; 99 is the split label and strip, and
    // every envelope offset paints its graph just before its control.
    Lines controls;
    for (const auto& line : log)
        if (line.rfind("control(", 0) == 0) controls.push_back(line);
    // Slots 0 to 114 are 115 controls; with 99 painted as label and strip instead, 114 remain.
    ASSERT_EQ(controls.size(), 114u);
    EXPECT_EQ(controls.front(), "control(0)");
    EXPECT_EQ(controls.back(), "control(114)");
    EXPECT_TRUE(std::is_sorted(controls.begin(), controls.end(), [](const std::string& x, const std::string& y) {
        // substr(8) skips "control(" and stoi stops at ")", so "control(100)" compares as 100
        // rather than as text that sorts before "control(99)".
        return std::stoi(x.substr(8)) < std::stoi(y.substr(8));
    }));
    // A gap of 3 means control(99) itself never appears: 98, label, strip, then 100.
    EXPECT_EQ(at(log, "control(100)") - at(log, "control(98)"), 3);  // label and strip between
    EXPECT_EQ(log[static_cast<std::size_t>(at(log, "control(98)") + 1)], "label");
    EXPECT_EQ(log[static_cast<std::size_t>(at(log, "control(98)") + 2)], "strip(0-48)");
    for (int offset : {28, 31, 35, 39, 65, 69}) {
        // Offsets below 35 belong to the first graph, 35 to 64 to the second, the rest to the
        // third; for example 39 expects "envelope(1)" just before control(39).
        const std::string graph = offset < 35 ? "envelope(0)" : offset < 65 ? "envelope(1)" : "envelope(2)";
        EXPECT_EQ(log[static_cast<std::size_t>(at(log, "control(" + std::to_string(offset) + ")") - 1)], graph)
            << offset;
    }
    // A control not in the offset list has no graph before it, so 26 and 27 sit side by side.
    EXPECT_EQ(at(log, "control(27)") - at(log, "control(26)"), 1);
}

TEST_F(PanelPaintOrder, OnlyTheTopStripOfAStackCarriesTheLogo) {
    struct Case {
        int id, row;
        bool horizontal, logo;
        const char* ground;
    };
    // In these cases vertical panels always carry the logo; horizontal ones only at row 0.
    const std::vector<Case> cases = {
        {0, 0, false, true, "background(V,1)"},    {200, 1, false, true, "background(V,1)"},
        {0, 0, true, true, "background(H,1)"},     {200, 1, true, false, "background(H,1)"},
        {512, 0, true, true, "background(H,1)"},   {768, 1, true, false, "background(H,1)"},
        {1280, 3, true, false, "background(H,1)"}, {1024, 2, false, true, "background(V,1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + (c.horizontal ? " stacked" : " single"));
        auto b = build(c.row, 1.0f, c.id, c.horizontal);
        const Lines log = paint(b->panel);
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log[0], c.ground);
        EXPECT_EQ(std::count(log.begin(), log.end(), "logo"), c.logo ? 1 : 0);
    }
    // A combo voice has no split to paint and no layer-mode control.
    auto voice2 = build(1, 1.0f, 768);
    const Lines combo = paint(voice2->panel);
    EXPECT_EQ(
        std::count_if(combo.begin(), combo.end(), [](const std::string& l) { return l.rfind("control(", 0) == 0; }),
        113);
    EXPECT_EQ(at(combo, "control(100)"), static_cast<std::ptrdiff_t>(combo.size()));
}

TEST_F(PanelPaintOrder, AHiddenPanelPaintsNothingAndAnEmptyRowSkipsOnlyTheControls) {
    // A hidden panel emits no line at all, not even its ground.
    auto a = build(0, 0.4f, 0);
    a->panel.HideMe();
    EXPECT_TRUE(paint(a->panel).empty());

    // Empties the control table so the panel below has no controls to paint, while ground and
    // graphs still paint.
    Par_Module::reset();
    auto bare = build(0, 0.4f, 0);
    const Lines log = paint(bare->panel);
    EXPECT_EQ(log.front(), "background(V,0.4)");
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("control(", 0) == 0; }),
              0);
    EXPECT_EQ(Lines(log.end() - 3, log.end()), (Lines{"envelope(0)", "envelope(1)", "envelope(2)"}));
    // Must return without painting or touching the canvas.
    bare->panel.draw_Voice(nullptr);  // no graphics: nothing to do
}

TEST_F(PanelPaintOrder, GetImageRepaintsTheControlsTruncatedRectangleOnlyWhenAsked) {
    auto small = build(0, 0.4f, 0);
    // Rectangle set in panel units; at scale 0.4 the expected repaint truncates each value: 20
    // gives 8, 58 gives 23.2 so 23, 65 gives 26, 64 gives 25.6 so 25.
    ZvkCon& c = *Par_Module::control(Par_Module::ZVKPAR, 0, 12);
    c.Left = 20;
    c.Top = 58;
    c.width = 65;
    c.Height = 64;
    test::LoggingGraphics g;
    // Without the flag the control paints but nothing is invalidated.
    small->panel.get_Image(&g, 12, false);
    EXPECT_TRUE(small->canvas.calls.empty());
    small->panel.get_Image(&g, 12, true);
    EXPECT_EQ(small->canvas.calls, Lines{"invalidate 8,23 26x25"});
    EXPECT_EQ(g.log, (Lines{"control(12)", "control(12)"}));
    // Outside the row nothing is painted or repainted.
    small->panel.get_Image(&g, 121, true);
    small->panel.get_Image(&g, -1, true);
    EXPECT_EQ(g.log.size(), 2u);
    EXPECT_EQ(small->canvas.calls.size(), 1u);
}

}  // namespace
}  // namespace vx
