/*
 * Checks how Voice_Class builds, arranges and rebuilds its element tables, sizes its canvas and
 * moves the shared control rows. describe flattens each button, label, LED, selector, strip, LCD
 * and graph slot into one text line, so a whole panel compares as a vector against kLayerA,
 * kVoice2 or variants made with with(). Each test builds through the fixture, which resets intake
 * state before and after and fills the parameter tables. It then drives ConstructorX, SetMe,
 * Change_VH, setBounds or HideMe and reads the recording canvas's call log. Control positions live
 * in Par_Module's per-row table, so panels of one row share them.
 */
#include "editor/voice_panel.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "params/par_module.h"
#include "params/t4_module.h"
#include "support/intake_fixture.h"
#include "support/recording_panel_canvas.h"

namespace vx {
namespace {

using test::RecordingCanvas;

// Six uppercase hex digits plus the terminator fit the eight-byte buffer; colours then compare as
// text such as "E8BC39".
std::string hex(Colour c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%06X", static_cast<unsigned>(c));
    return buf;
}
std::string rect(int l, int t, int w, int h) {
    return std::to_string(l) + "," + std::to_string(t) + "," + std::to_string(w) + "," + std::to_string(h);
}
const char* seen(bool v) { return v ? "shown" : "hidden"; }

// One line per element slot: what the construction tables decide.
std::vector<std::string> describe(const Voice_Class& p) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < p.TBarL.size(); ++i) {
        const auto& b = p.TBarL[i];
        // Missing buttons and labels print as "none" instead of being dereferenced.
        if (!b) {
            out.push_back("button " + std::to_string(i) + " none");
            continue;
        }
        out.push_back("button " + std::to_string(i) + " '" + b->Caption() + "' " +
                      rect(b->LEFT, b->TOP, b->width, b->Height) + " size " + std::to_string(b->TextSize) + " " +
                      hex(b->TextColor) + "/" + hex(b->altTextColor) + " grey " + std::to_string(b->RC) + "," +
                      std::to_string(b->GC) + "," + std::to_string(b->BC) + " code " + std::to_string(b->FUNCT) + " " +
                      seen(b->Visible));
    }
    for (std::size_t i = 0; i < p.StatT.size(); ++i) {
        const auto& l = p.StatT[i];
        if (!l) {
            out.push_back("label " + std::to_string(i) + " none");
            continue;
        }
        out.push_back("label " + std::to_string(i) + " '" + l->Caption + "' " +
                      rect(l->Left, l->Top, l->Width, l->Height) + " size " + std::to_string(l->TextSize) + " " +
                      hex(l->TextColor) + (l->Bold ? " bold " : " ") + (l->HasBckColor ? "back " : "") +
                      seen(l->Visible));
    }
    // LED slots, selector, strip, LCD and graphs are dereferenced without a null check, so a
    // described panel must have every one of them.
    for (std::size_t i = 0; i < p.SLed.size(); ++i) {
        const auto& led = p.SLed[i];
        out.push_back("led " + std::to_string(i) + " " + rect(led->Left, led->Top, led->Width, led->Height) + " " +
                      seen(led->Visible));
    }
    out.push_back("selector " + rect(p.ParS->Left, p.ParS->Top, p.ParS->Width, p.ParS->Height) + " " +
                  seen(p.ParS->Visible));
    out.push_back("strip " + rect(p.Zones->Left, p.Zones->Top, p.Zones->Width, p.Zones->Height) + " " +
                  seen(p.Zones->Visible));
    out.push_back("lcd kind " + std::to_string(p.LCD_M->TypeX) + " " +
                  rect(p.LCD_M->Left, p.LCD_M->Top, p.LCD_M->Width, p.LCD_M->Height) + " " + seen(p.LCD_M->Visible));
    for (std::size_t i = 0; i < p.EnvC.size(); ++i)
        out.push_back("graph " + std::to_string(i) + " type " + std::to_string(p.EnvC[i]->TypeX) + " layer " +
                      std::to_string(p.EnvC[i]->LayerID) + " at " + std::to_string(p.EnvC[i]->Left) + "," +
                      std::to_string(p.EnvC[i]->Top));
    return out;
}

// Expected description at row 0, layer id 0, scale 1; buttons 1-3 and LEDs 1-3 exist but are
// hidden with empty rectangles, and labels 5-7 are not created.
const std::vector<std::string> kLayerA = {
    "button 0 'Layer B' 606,83,60,18 size 11 E8BC39/000000 grey 96,96,96 code 111 shown",
    "button 1 '' 0,0,1,1 size 0 E8BC39/000000 grey 0,0,0 code 0 hidden",
    "button 2 '' 0,0,1,1 size 0 E8BC39/000000 grey 0,0,0 code 0 hidden",
    "button 3 '' 0,0,1,1 size 0 E8BC39/000000 grey 0,0,0 code 0 hidden",
    "button 4 'SEQUENCER' 914,52,82,18 size 11 E8BC39/F3DE9E grey 96,96,96 code 140 shown",
    "button 5 'Assign Params' 1028,329,95,18 size 11 E8BC39/E8BC39 grey 96,96,96 code 121 shown",
    "button 6 '' 606,63,18,18 size 0 E8BC39/000000 grey 96,96,96 code 150 shown",
    "label 0 'A' 631,48,40,35 size 22 DCBA45 bold shown",
    "label 1 'Sync Adj.' 599,106,52,13 size 11 FFFFFF shown",
    "label 2 'C#2' 680,124,21,14 size 12 FFFFFF bold shown",
    "label 3 'Split Point:' 599,127,52,13 size 11 FFFFFF shown",
    "label 4 'PUSH IT!' 1017,176,60,16 size 12 FFFFFF bold shown",
    "label 5 none",
    "label 6 none",
    "label 7 none",
    "led 0 656,107,20,11 shown",
    "led 1 0,0,0,0 hidden",
    "led 2 0,0,0,0 hidden",
    "led 3 0,0,0,0 hidden",
    "selector 732,107,85,36 shown",
    "strip 599,141,269,18 shown",
    "lcd kind 0 674,60,188,41 shown",
    "graph 0 type 0 layer 0 at 348,181",
    "graph 1 type 1 layer 0 at 348,346",
    "graph 2 type 2 layer 0 at 348,510",
};

// Expected description for layer id 768: four voice buttons and four LEDs shown, labels 2 and 3,
// selector and strip hidden.
const std::vector<std::string> kVoice2 = {
    "button 0 'Voice 1' 606,110,60,18 size 11 E8BC39/000000 grey 96,96,96 code 100 shown",
    "button 1 'Voice 2' 671,110,60,18 size 11 E8BC39/000000 grey 96,96,96 code 101 shown",
    "button 2 'Voice 3' 736,110,60,18 size 11 E8BC39/000000 grey 96,96,96 code 102 shown",
    "button 3 'Voice 4' 801,110,60,18 size 11 E8BC39/000000 grey 96,96,96 code 103 shown",
    "button 4 'SEQUENCER' 914,52,82,18 size 11 E8BC39/F3DE9E grey 96,96,96 code 140 shown",
    "button 5 'Assign Params' 1028,329,95,18 size 11 E8BC39/E8BC39 grey 96,96,96 code 121 shown",
    "button 6 '' 606,73,18,18 size 0 E8BC39/000000 grey 96,96,96 code 150 shown",
    "label 0 'V-2' 631,60,40,35 size 22 DCBA45 bold shown",
    "label 1 'Sync Adjust:' 615,132,52,13 size 11 FFFFFF shown",
    "label 2 '' 0,0,0,0 size 0 FFFFFF hidden",
    "label 3 '' 0,0,0,0 size 0 FFFFFF hidden",
    "label 4 'PUSH IT!' 1017,176,60,16 size 12 FFFFFF bold shown",
    "label 5 none",
    "label 6 none",
    "label 7 none",
    "led 0 625,147,20,11 shown",
    "led 1 691,147,20,11 shown",
    "led 2 755,147,20,11 shown",
    "led 3 821,147,20,11 shown",
    "selector 0,0,0,0 hidden",
    "strip 0,0,269,18 hidden",
    "lcd kind 1 674,72,188,19 shown",
    "graph 0 type 0 layer 768 at 348,181",
    "graph 1 type 1 layer 768 at 348,346",
    "graph 2 type 2 layer 768 at 348,510",
};

class VoicePanel : public ::testing::Test {
protected:
    void SetUp() override {
        test::resetIntakeState();
        T4_Module::InitializeParameters();
    }
    void TearDown() override { test::resetIntakeState(); }

    struct Built {
        RecordingCanvas canvas;
        Voice_Class panel{canvas};
    };
    // watched is set before ConstructorX so it points at the panel for every call construction
    // makes; the unique_ptr keeps both at fixed addresses.
    std::unique_ptr<Built> build(std::int64_t voice, float scale, std::int64_t id) {
        auto b = std::make_unique<Built>();
        b->canvas.watched = &b->panel;
        EXPECT_TRUE(b->panel.ConstructorX(voice, scale, id, 0, 0, 1148, 670));
        return b;
    }
    // Reference into the shared table with no null check, so the row and index must exist there.
    static ZvkCon& control(int row, int index) { return *Par_Module::control(Par_Module::ZVKPAR, row, index); }
};

// Replaces the lines that start with each key's prefix.
std::vector<std::string> with(std::vector<std::string> lines, const std::map<std::string, std::string>& changes) {
    // Whole lines are replaced, not just prefixes; if several keys match one line, the last in map
    // order wins because each match overwrites the line.
    for (auto& line : lines)
        for (const auto& [prefix, replacement] : changes)
            if (line.rfind(prefix, 0) == 0) line = replacement;
    return lines;
}

TEST_F(VoicePanel, ConstructionBuildsTheElementTablesForEachLayerId) {
    struct Case {
        std::int64_t id;
        std::vector<std::string> expected;
    };
    // Cases 200 and 512 are given as differences from kLayerA and kVoice2, so only the listed
    // lines may change between those layers.
    const std::vector<Case> cases = {
        {0, kLayerA},
        {200, with(kLayerA,
                   {{"button 0", "button 0 'Layer A' 606,83,60,18 size 11 E8BC39/000000 grey 96,96,96 code 110 shown"},
                    {"button 5",
                     "button 5 'Assign Params' 1028,329,95,18 size 11 E8BC39/E8BC39 grey 96,96,96 code 121 hidden"},
                    {"label 0", "label 0 'B' 631,48,40,35 size 22 DCBA45 bold shown"},
                    {"graph 0", "graph 0 type 0 layer 200 at 348,181"},
                    {"graph 1", "graph 1 type 1 layer 200 at 348,346"},
                    {"graph 2", "graph 2 type 2 layer 200 at 348,510"}})},
        {768, kVoice2},
        {512, with(kVoice2, {{"label 0", "label 0 'V-1' 631,60,40,35 size 22 DCBA45 bold shown"},
                             {"lcd", "lcd kind 0 674,60,188,41 shown"},
                             {"graph 0", "graph 0 type 0 layer 512 at 348,181"},
                             {"graph 1", "graph 1 type 1 layer 512 at 348,346"},
                             {"graph 2", "graph 2 type 2 layer 512 at 348,510"}})},
    };
    for (const auto& c : cases) {
        // Every case builds at row 0 and scale 1; construction must leave the panel vertical with
        // one down-arrow picture loaded, shown on button 6.
        auto b = build(0, 1.0f, c.id);
        EXPECT_EQ(describe(b->panel), c.expected) << "layer id " << c.id;
        EXPECT_EQ(b->panel.L_ID(), c.id);
        EXPECT_FALSE(b->panel.H_O_R);
        EXPECT_EQ(b->canvas.pictures, std::vector<std::string>{"ButArrBlueDn.png"});
        EXPECT_TRUE(b->panel.TBarL[6]->Pic_ON);
    }
}

TEST_F(VoicePanel, ConstructionSizesTheCanvasAtItsScaleAndKeepsItsPlace) {
    auto big = build(0, 1.0f, 0);
    // At scale 1 the place call carries the requested size unchanged.
    EXPECT_EQ(big->canvas.calls.front(), "place 0,0 1148x670");

    RecordingCanvas canvas;
    // The canvas already sits at 653,165; construction keeps that position and does not use the
    // 1,2 passed in.
    canvas.x = 653, canvas.y = 165;
    Voice_Class small(canvas);
    ASSERT_TRUE(small.ConstructorX(0, 0.4f, 0, 1, 2, 459, 268));
    // The size is scaled and truncated: 459 × 0.4 = 183.6 gives 183, 268 × 0.4 = 107.2 gives 107.
    EXPECT_EQ(canvas.calls.front(), "place 653,165 183x107");
    // The only repaint asked for is the caption of the assign button, at the scale.
    std::vector<std::string> invalidations;
    for (const auto& call : canvas.calls)
        if (call.rfind("invalidate", 0) == 0) invalidations.push_back(call);
    // The assign button's 1028,329 95x18 at 0.4 is 411.2, 131.6, 38 and 7.2, truncated to 411,131
    // 38x7.
    EXPECT_EQ(invalidations, std::vector<std::string>{"invalidate 411,131 38x7"});
    EXPECT_TRUE(canvas.shown) << "construction leaves the visibility alone";
    EXPECT_EQ(describe(small), kLayerA) << "rectangles stay in panel units";
}

TEST_F(VoicePanel, SetBoundsAndHideMeWorkOnTheCanvas) {
    struct Case {
        float scale;
        int w, h;
        const char* expected;
    };
    // Width and height scale by ScaleWN and truncate, so 172 × 0.4 = 68.8 gives 68; the position
    // is not scaled.
    const Case cases[] = {
        {1.0f, 1148, 670, "place 10,20 1148x670"},
        {0.4f, 1148, 670, "place 10,20 459x268"},
        {0.4f, 4840, 172, "place 10,20 1936x68"},
        {1.0f, 4840, 172, "place 10,20 4840x172"},
    };
    for (const auto& c : cases) {
        RecordingCanvas canvas;
        Voice_Class panel(canvas);
        panel.ScaleWN = c.scale;
        panel.setBounds(10, 20, c.w, c.h);
        EXPECT_EQ(canvas.calls, std::vector<std::string>{c.expected});
    }
    auto b = build(0, 1.0f, 0);
    b->canvas.calls.clear();
    b->panel.HideMe();
    // The canvas is hidden first and then moved far to the left.
    EXPECT_EQ(b->canvas.calls, (std::vector<std::string>{"hide", "left -10000"}));
}

TEST_F(VoicePanel, SetMeReplacesOnlyTheElementsItRebuilds) {
    {
        // Switching layer A to B on the same row: button 0 and label 0 are rebuilt, while LED 0,
        // strip, selector and LCD stay the same objects.
        auto b = build(0, 1.0f, 0);
        auto& p = b->panel;
        const auto led = p.SLed[0];
        const auto strip = p.Zones;
        const auto selector = p.ParS;
        const auto lcd = p.LCD_M;
        const auto button0 = p.TBarL[0];
        ASSERT_TRUE(p.SetMe(0, 200, false));
        EXPECT_EQ(p.L_ID(), 200);
        EXPECT_NE(p.TBarL[0], button0);
        EXPECT_EQ(p.TBarL[0]->Caption(), "Layer A");
        EXPECT_EQ(p.TBarL[0]->FUNCT, 110);
        EXPECT_EQ(p.StatT[0]->Caption, "B");
        // The rebuilt label sits at 50, not at the 48 used on construction.
        EXPECT_EQ(p.StatT[0]->Top, 50);
        EXPECT_EQ(p.SLed[0], led);
        EXPECT_EQ(p.ParS, selector);
        EXPECT_EQ(p.Zones, strip);
        EXPECT_EQ(p.LCD_M, lcd);
        for (const auto& g : p.EnvC) EXPECT_EQ(g->LayerID, 200);
    }
    {
        auto b = build(1, 1.0f, 768);
        auto& p = b->panel;
        // Comparing handles afterwards tells rebuilt elements, which get a new handle, from kept
        // ones.
        auto before = p;  // copies the element handles
        // Row 1 voice 768 to row 2 voice 1024 horizontal: labels 0 and 1 and buttons 4 and 5 are
        // rebuilt; buttons 0-3 and 6, labels 2-4 and the LEDs are kept.
        ASSERT_TRUE(p.SetMe(2, 1024, true));
        EXPECT_EQ(p.StatT[0]->Caption, "V-3");
        EXPECT_NE(p.StatT[0], before.StatT[0]);
        EXPECT_NE(p.StatT[1], before.StatT[1]);
        EXPECT_NE(p.TBarL[4], before.TBarL[4]);
        EXPECT_NE(p.TBarL[5], before.TBarL[5]);
        for (int i : {0, 1, 2, 3, 6})
            EXPECT_EQ(p.TBarL[static_cast<std::size_t>(i)], before.TBarL[static_cast<std::size_t>(i)]) << i;
        for (int i : {2, 3, 4})
            EXPECT_EQ(p.StatT[static_cast<std::size_t>(i)], before.StatT[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(p.SLed, before.SLed);
        EXPECT_TRUE(p.H_O_R);
        EXPECT_EQ(p.VoiceNo(), 2);
    }
    {
        // The sequencer's small panel, built for layer A, turned to combo voice 1.
        auto b = build(0, 0.4f, 0);
        auto& p = b->panel;
        const auto button0 = p.TBarL[0];
        // Layer A to 512: the labels follow the combo voice, but button 0 is kept with its layer
        // caption, and LEDs 1-3 get no width.
        ASSERT_TRUE(p.SetMe(0, 512, false));
        EXPECT_EQ(p.StatT[0]->Caption, "V-1");
        EXPECT_EQ(p.StatT[1]->Caption, "Sync Adjust:");
        EXPECT_EQ(p.TBarL[0], button0);
        EXPECT_EQ(p.TBarL[0]->Caption(), "Layer B");
        for (int i = 1; i < 4; ++i) EXPECT_EQ(p.SLed[static_cast<std::size_t>(i)]->Width, 0);
    }
}

TEST_F(VoicePanel, BadRowsAndLayerIdsChangeNothing) {
    auto b = build(1, 1.0f, 200);
    const auto lines = describe(b->panel);
    b->canvas.calls.clear();
    // Rows 4 and -1 and ids 300 and 256 are each rejected by both SetMe and ConstructorX.
    for (auto [voice, id] : {std::pair{4, 0}, {-1, 0}, {0, 300}, {0, 256}}) {
        EXPECT_FALSE(b->panel.SetMe(voice, id, true));
        EXPECT_FALSE(b->panel.ConstructorX(voice, 1.0f, id, 0, 0, 1148, 670));
    }
    // A rejected call leaves tables, voice number and canvas untouched.
    EXPECT_EQ(describe(b->panel), lines);
    EXPECT_EQ(b->panel.VoiceNo(), 1);
    EXPECT_TRUE(b->canvas.calls.empty());
    // Caption indexes outside the seven buttons must return quietly.
    b->panel.TBarL_Caption(7, "x");
    b->panel.TBarL_Caption(-1, "x");
}

TEST_F(VoicePanel, ArrangementsMoveTheRowAndComeBackHome) {
    auto b = build(1, 1.0f, 0);
    auto& p = b->panel;
    auto positions = [] {
        std::vector<std::pair<int, int>> out;
        // Row 1 holds controls 0 to 114, read from the shared table.
        for (int i = 0; i <= 114; ++i) out.emplace_back(control(1, i).Left, control(1, i).Top);
        return out;
    };
    const auto home = positions();
    for (int i = 111; i <= 114; ++i) EXPECT_EQ(control(1, i).Left, -2222) << "assign knobs sit outside the panel";

    // Horizontal positions are each control's mLeft or mTop plus an offset; controls 0, 19, 99 and
    // 110 get no offset.
    p.Change_VH(true);
    EXPECT_EQ(control(1, 20).Left, control(1, 20).mLeft + 1133);
    EXPECT_EQ(control(1, 20).Top, control(1, 20).mTop - 164);
    EXPECT_EQ(control(1, 93).Left, control(1, 93).mLeft + 3419);
    EXPECT_EQ(control(1, 95).Top, control(1, 95).mTop - 356);
    // Row 1 was built with layer id 0, so its assign knobs move onto the strip.
    EXPECT_EQ(control(1, 111).Left, control(1, 111).mLeft + 3695) << "assign knobs show on layer A's strip";
    for (int i : {0, 19, 99, 110}) EXPECT_EQ(control(1, i).Left, control(1, i).mLeft) << i;
    EXPECT_EQ(p.EnvC[0]->Left, 1481);
    EXPECT_EQ(p.EnvC[1]->Top, 19);
    EXPECT_EQ(p.EnvC[2]->Left, 2627);
    const auto horizontal = positions();
    // Offsets start from mLeft and mTop, not the current place, so a second call lands on the same
    // positions.
    p.Change_VH(true);
    EXPECT_EQ(positions(), horizontal) << "moving twice gives the same place";

    p.Change_VH(false);
    EXPECT_EQ(positions(), home);
    EXPECT_EQ(p.EnvC[2]->Top, 510);
    // One picture load for construction and one per Change_VH call: down, right, right, down.
    EXPECT_EQ(b->canvas.pictures, (std::vector<std::string>{"ButArrBlueDn.png", "ButArrBlueRt.png", "ButArrBlueRt.png",
                                                            "ButArrBlueDn.png"}));

    // Layer B's strip keeps the assign knobs outside; so does every vertical panel.
    ASSERT_TRUE(p.SetMe(1, 200, true));
    for (int i = 111; i <= 114; ++i) EXPECT_EQ(control(1, i).Left, -2222);
    ASSERT_TRUE(p.SetMe(1, 512, false));
    for (int i = 111; i <= 114; ++i) EXPECT_EQ(control(1, i).Left, -2222);
}

TEST_F(VoicePanel, PanelsOfOneRowShareTheirControlsPositions) {
    auto strip = build(0, 1.0f, 0);
    strip->panel.Change_VH(true);
    // Row 0's control 30 now holds the strip's horizontal position.
    const int stripLeft = control(0, 30).Left;
    auto small = build(0, 0.4f, 0);  // the sequencer's small panel is vertical
    // Building a vertical panel on row 0 puts the shared control back at mLeft, so the last
    // arrangement made for a row wins.
    EXPECT_NE(control(0, 30).Left, stripLeft);
    EXPECT_EQ(control(0, 30).Left, control(0, 30).mLeft);
}

TEST_F(VoicePanel, ChangeVHSizesKeepsPlaceAndBlocksPaintingOnlyMeanwhile) {
    auto b = build(0, 1.0f, 0);
    b->canvas.x = 5, b->canvas.y = 23;
    b->canvas.calls.clear();
    b->panel.Change_VH(true);
    // The placement happens while BlockMe is set, marked "blocked", at the canvas's current 5,23
    // with the unscaled horizontal size.
    EXPECT_EQ(b->canvas.calls.front(), "place 5,23 4840x172 blocked");
    // Painting is unblocked again once the change is done.
    EXPECT_FALSE(b->panel.BlockMe);
    b->canvas.calls.clear();
    b->panel.Change_VH(false);
    EXPECT_EQ(b->canvas.calls.front(), "place 5,23 1148x670 blocked");
    EXPECT_FALSE(b->panel.BlockMe);
    for (const auto& call : b->canvas.calls) EXPECT_NE(call, "invalidate") << "no whole repaint of its own";
}

TEST_F(VoicePanel, VisibilityTableAppliesInItsOrderForEveryColumn) {
    using E = PanelElement;
    using V = std::vector<VisibilityChange>;
    // Hides buttons 0-3 in order; the horizontal lists below reuse it.
    const V allButtons = {{E::Button, 0, false}, {E::Button, 1, false}, {E::Button, 2, false}, {E::Button, 3, false}};
    // Whole vectors compare, so both the set of changes and their order are checked for each
    // column.
    EXPECT_EQ(arrangementVisibility(false, 0), (V{{E::Button, 0, true}}));
    EXPECT_EQ(arrangementVisibility(false, 200), (V{{E::Lcd, 0, true},
                                                    {E::Selector, 0, true},
                                                    {E::Button, 0, true},
                                                    {E::Led, 0, true},
                                                    {E::Label, 1, true},
                                                    {E::Label, 2, true}}));
    EXPECT_EQ(arrangementVisibility(false, 512), (V{{E::Label, 1, true},
                                                    {E::Button, 0, true},
                                                    {E::Button, 1, true},
                                                    {E::Button, 2, true},
                                                    {E::Button, 3, true}}));
    EXPECT_EQ(arrangementVisibility(false, 1280), (V{{E::Label, 1, true},
                                                     {E::Button, 0, true},
                                                     {E::Button, 1, true},
                                                     {E::Button, 2, true},
                                                     {E::Button, 3, true},
                                                     {E::Led, 0, true},
                                                     {E::Led, 1, true},
                                                     {E::Led, 2, true},
                                                     {E::Led, 3, true}}));
    EXPECT_EQ(arrangementVisibility(true, 0), (V{{E::Button, 6, true}, {E::Button, 0, false}}));
    // Horizontal layer B hides what its vertical list shows, with labels 2 and 1 swapped, and also
    // hides button 6.
    EXPECT_EQ(arrangementVisibility(true, 200), (V{{E::Lcd, 0, false},
                                                   {E::Selector, 0, false},
                                                   {E::Button, 0, false},
                                                   {E::Led, 0, false},
                                                   {E::Label, 2, false},
                                                   {E::Label, 1, false},
                                                   {E::Button, 6, false}}));
    V h512 = {{E::Button, 6, true}};
    h512.insert(h512.end(), allButtons.begin(), allButtons.end());
    EXPECT_EQ(arrangementVisibility(true, 512), h512);
    // Layer 768's horizontal list: label 1 and button 6, then buttons 0-3, then LEDs 0-3, all
    // hidden.
    V hOther = {{E::Label, 1, false}, {E::Button, 6, false}};
    hOther.insert(hOther.end(), allButtons.begin(), allButtons.end());
    for (int i = 0; i < 4; ++i) hOther.push_back({E::Led, i, false});
    EXPECT_EQ(arrangementVisibility(true, 768), hOther);

    // Applied: layer B's strip hides its band; layer A's only its layer button.
    auto b = build(1, 1.0f, 200);
    b->panel.Change_VH(true);
    const auto& p = b->panel;
    EXPECT_FALSE(p.LCD_M->Visible);
    EXPECT_FALSE(p.ParS->Visible);
    EXPECT_FALSE(p.TBarL[0]->Visible);
    EXPECT_FALSE(p.TBarL[6]->Visible);
    EXPECT_FALSE(p.SLed[0]->Visible);
    EXPECT_FALSE(p.StatT[1]->Visible);
    EXPECT_FALSE(p.StatT[2]->Visible);
    b->panel.Change_VH(false);
    EXPECT_TRUE(p.LCD_M->Visible);
    EXPECT_TRUE(p.TBarL[6]->Visible);
    EXPECT_TRUE(p.StatT[2]->Visible);
    EXPECT_FALSE(p.TBarL[5]->Visible) << "layer B has no assign button";

    auto a = build(0, 1.0f, 0);
    a->panel.Change_VH(true);
    EXPECT_FALSE(a->panel.TBarL[0]->Visible);
    EXPECT_TRUE(a->panel.TBarL[6]->Visible);
    EXPECT_TRUE(a->panel.LCD_M->Visible);
}

TEST_F(VoicePanel, APanelBuiltBeforeTheControlTableWorksWithoutIt) {
    // Empties the control table so Change_VH, SetMe and Disp_Voice run with no controls to move or
    // show.
    Par_Module::reset();
    auto b = build(2, 1.0f, 1024);
    b->panel.Change_VH(true);
    b->panel.Change_VH(false);
    EXPECT_TRUE(b->panel.SetMe(3, 1280, true));
    // 184 zero bytes for voice 2; the call must still record the channel in CHANX.
    b->panel.Disp_Voice(2, Bytes(184, 0));
    EXPECT_EQ(b->panel.CHANX, 2);
    EXPECT_FALSE(b->panel.BlockMe);
}

}  // namespace
}  // namespace vx
