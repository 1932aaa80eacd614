// The view, layer and panel switches on core panels with recording canvases,
// the sequencer panel and the toolbar's state: where every panel
// stands, what it shows, when the edit buffer is displayed and that nothing
// goes to the instrument.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/editx.h"
#include "editor/module_conf.h"
#include "editor/tool_bar.h"
#include "editor/voice_panel.h"
#include "params/declarations.h"
#include "params/par_module.h"
#include "params/program_module.h"
#include "params/t4_module.h"
#include "sequencer/seq_ae_panel.h"
#include "support/intake_fixture.h"
#include "support/panel_bench.h"

namespace vx {
namespace {

// Short aliases for the three edit modes, so each table row names its mode in one letter; fresh
// and ofMode compare against them.
constexpr int P = Program_Module::kProgramMode, C = Program_Module::kComboMode, M = Program_Module::kMultiMode;

using test::Bench;
using test::Box;
using test::TestPanel;

// Fixture that rebuilds the whole panel bench for a chosen mode before each case, so every table
// row starts from the same state; it also records each edit-buffer display through the overview's
// call hook.
class PanelSwitches : public test::IntakeFixture {
protected:
    void SetUp() override {
        IntakeFixture::SetUp();
        Par_Module::reset();
        T4_Module::InitializeParameters();
        fresh(P);
        // Each display of an edit buffer writes the overview's names first.
        views->overview->afterCall = [this] {
            // Reads the last logged call; rfind with position 0 only matches at the start, so this
            // is a prefix test for the program or combo overview name call, and each match records
            // the Panel_Mode current at that display.
            const std::string& last = views->log.back();
            if (last.rfind("PRX.LCD_P_Set_Names", 0) == 0 || last.rfind("CRX.LCD_C_Set_Names", 0) == 0)
                displays.push_back(Declarations::Panel_Mode);
        };
    }
    void TearDown() override {
        // The bench is released first, in reverse of the order SetUp builds things.
        bench.reset();
        IntakeFixture::TearDown();
    }
    // New panels in the mode, on the voice panels, layer A or voice 1 current.
    void fresh(int mode) {
        // Resetting before make_unique destroys the old bench before the new one is built, so two
        // benches never exist at once.
        bench.reset();
        bench = std::make_unique<Bench>();
        Program_Module::Doviz_Mode = mode;
        // Combo mode starts on its first voice, 512; program and multi modes start on 0, so
        // fresh(C) leaves Layer_ID at 512, as the combo rows expect.
        Program_Module::Layer_ID = mode == C ? 512 : 0;
        Declarations::Panel_Mode = 0;
        ToolBarClass::reset();
        // Cleared last, so nothing the rebuild produced counts toward a row's expectations.
        clearRecords();
    }

    // Every panel of every mode, program first, then combo, then multi; used where a check must
    // hold across modes, such as Block_Me being clear.
    std::vector<TestPanel*> all() {
        std::vector<TestPanel*> out;
        for (auto& p : bench->pea) out.push_back(&p);
        for (auto& p : bench->cea) out.push_back(&p);
        for (auto& p : bench->mea) out.push_back(&p);
        return out;
    }
    // Only the chosen mode's panels, in the same order as all(); a mode other than P, C or M gives
    // an empty list.
    std::vector<TestPanel*> ofMode(int mode) {
        std::vector<TestPanel*> out;
        if (mode == P)
            for (auto& p : bench->pea) out.push_back(&p);
        if (mode == C)
            for (auto& p : bench->cea) out.push_back(&p);
        if (mode == M)
            for (auto& p : bench->mea) out.push_back(&p);
        return out;
    }
    // "L_ID VoiceNo H|V left,top shown|hidden"
    static std::string state(TestPanel& p) {
        // For example the second program panel in the single view reads "200 1 V 0,-9977 hidden":
        // L_ID 200, voice 1, vertical, left 0, top -9977, not shown.
        return std::to_string(p.panel.L_ID()) + " " + std::to_string(p.panel.VoiceNo()) + " " +
               (p.panel.H_O_R ? "H " : "V ") + std::to_string(p.canvas.x) + "," + std::to_string(p.canvas.y) +
               (p.canvas.shown ? " shown" : " hidden");
    }
    // Clears everything a row compares: the display list, the sequencer captions and each canvas's
    // call log, the sequencer panel's included; positions and flags are left as they are.
    void clearRecords() {
        displays.clear();
        bench->box.captions.clear();
        for (TestPanel* p : all()) p->canvas.calls.clear();
        bench->easm.canvas.calls.clear();
    }

    // Owned here and replaced by fresh; held by pointer so it can be destroyed and rebuilt between
    // rows.
    std::unique_ptr<Bench> bench;
    std::vector<int> displays;  // Panel_Mode at each display
};

// Each row rebuilds the bench in its mode, runs its before steps, clears the records and then
// judges only the effect of its single call.
TEST_F(PanelSwitches, EachSwitchLeavesThePanelsTheLayerAndTheScrollBarAsItsModeAndViewSay) {
    using Steps = std::function<void()>;
    // One case of the table; panels holds the expected state() strings, displays the Panel_Mode
    // seen at each display during the call, and an empty displays means the call showed nothing.
    struct Row {
        const char* what;
        int mode;
        Steps before;
        Steps call;
        std::vector<std::string> panels;  // the mode's panels, in order
        int layer;
        int panelMode;
        std::vector<int> displays;
        bool scrollBar;
        std::string sequencer;  // "init" and the layer label it shows, or "closed": its step marks cleared
    };
    namespace MC = Module_Conf;
    // An empty sequencer string expects neither an init caption nor cleared step marks.
    const std::vector<Row> rows = {
        {"program single",
         P,
         [] {},
         [] { MC::Switch_View(false); },
         {"0 0 V 0,23 shown", "200 1 V 0,-9977 hidden"},
         0,
         0,
         {0},
         false,
         {}},
        {"program stacked",
         P,
         [] {},
         [] { MC::Switch_View(true); },
         {"0 0 H 0,23 shown", "200 1 H 0,195 shown"},
         0,
         0,
         {0},
         true,
         {}},
        {"layer B in the single view",
         P,
         [] { MC::Switch_View(false); },
         [] { MC::Switch_Layers(200); },
         {"200 0 V 0,23 shown", "200 1 V 0,-9977 hidden"},
         200,
         0,
         {0},
         false,
         {}},
        {"layer B in the stacked view",
         P,
         [] { MC::Switch_View(true); },
         [] { MC::Switch_Layers(200); },
         {"0 0 H 0,23 shown", "200 1 H 0,195 shown"},
         200,
         0,
         {},
         true,
         {}},
        {"a combo voice in program mode is refused",
         P,
         [] { MC::Switch_View(false); },
         [] { MC::Switch_Layers(768); },
         {"0 0 V 0,23 shown", "200 1 V 0,-9977 hidden"},
         0,
         0,
         {},
         false,
         {}},
        {"single on B, stacked, single",
         P,
         [] {
             // Layer B is chosen in the single view, then stacked; the row expects the return to
             // single to put the first panel back on L_ID 0 while Layer_ID stays 200.
             MC::Switch_View(false);
             MC::Switch_Layers(200);
             MC::Switch_View(true);
         },
         [] { MC::Switch_View(false); },
         {"0 0 V 0,23 shown", "200 1 H 0,-9977 hidden"},
         200,
         0,
         {0},
         false,
         {}},
        {"to the sequencer on layer B",
         P,
         [] {
             // Layer B is chosen before the sequencer opens, so its caption must read B.
             MC::Switch_View(true);
             MC::Switch_Layers(200);
         },
         [] { MC::Switch_Panels(1); },
         {"0 0 H -10000,23 hidden", "200 1 H -10000,195 hidden"},
         200,
         1,
         {1},
         false,
         "init B"},
        {"layer A while on the sequencer",
         P,
         [] {
             // The sequencer opens on layer B, so switching to layer 0 while Panel_Mode is 1 must
             // relabel it A and display once.
             MC::Switch_Layers(200);
             MC::Switch_Panels(1);
         },
         [] { MC::Switch_Layers(0); },
         {"200 0 V -10000,0 hidden", "200 1 V -10000,0 hidden"},
         0,
         1,
         {1},
         false,
         "init A"},
        {"back from the sequencer to the stacked view",
         P,
         [] {
             // Opens the sequencer from the stacked view; returning must restore the stacked
             // positions and the scroll bar and clear the step marks.
             MC::Switch_View(true);
             MC::Switch_Panels(1);
         },
         [] { MC::Switch_Panels(0); },
         {"0 0 H 0,23 shown", "200 1 H 0,195 shown"},
         0,
         0,
         {0},
         true,
         "closed"},
        {"the sequencer twice",
         P,
         [] { MC::Switch_Panels(1); },
         [] { MC::Switch_Panels(1); },
         {"0 0 V -10000,0 hidden", "200 1 V -10000,0 hidden"},
         0,
         1,
         {1},
         false,
         "init A"},
        {"an unknown panel mode is only stored",
         P,
         [] { MC::Switch_View(false); },
         [] { MC::Switch_Panels(7); },
         {"0 0 V 0,23 shown", "200 1 V 0,-9977 hidden"},
         0,
         7,
         {},
         false,
         {}},
        {"combo single",
         C,
         [] {},
         [] { MC::Switch_View(false); },
         {"512 0 V 0,23 shown", "768 1 V 0,195 hidden", "1024 2 V 0,367 hidden", "1280 3 V 0,539 hidden"},
         512,
         0,
         {0},
         false,
         {}},
        {"combo stacked",
         C,
         [] {},
         [] { MC::Switch_View(true); },
         {"512 0 H 0,23 shown", "768 1 H 0,195 shown", "1024 2 H 0,367 shown", "1280 3 H 0,539 shown"},
         512,
         0,
         {0},
         true,
         {}},
        {"voice 3 in the single combo view",
         C,
         [] { MC::Switch_View(false); },
         [] { MC::Switch_Layers(1024); },
         {"1024 0 V 0,23 shown", "768 1 V 0,195 hidden", "1024 2 V 0,367 hidden", "1280 3 V 0,539 hidden"},
         1024,
         0,
         {0},
         false,
         {}},
        {"a program layer in combo mode is refused",
         C,
         [] { MC::Switch_View(true); },
         [] { MC::Switch_Layers(200); },
         {"512 0 H 0,23 shown", "768 1 H 0,195 shown", "1024 2 H 0,367 shown", "1280 3 H 0,539 shown"},
         512,
         0,
         {},
         true,
         {}},
        {"combo stacked, sequencer, back",
         C,
         [] {
             // The combo counterpart of the stacked round trip: all four voice strips must come
             // back shown.
             MC::Switch_View(true);
             MC::Switch_Panels(1);
         },
         [] { MC::Switch_Panels(0); },
         {"512 0 H 0,23 shown", "768 1 H 0,195 shown", "1024 2 H 0,367 shown", "1280 3 H 0,539 shown"},
         512,
         0,
         {0},
         true,
         "closed"},
        {"multi: the view changes only the scroll bar",
         M,
         [] {},
         [] { MC::Switch_View(true); },
         {"0 0 V 0,0 shown", "0 1 V 0,0 shown", "0 2 V 0,0 shown", "0 3 V 0,0 shown"},
         0,
         0,
         {},
         true,
         {}},
        {"multi: the sequencer hides the parts and displays nothing",
         M,
         [] {},
         [] { MC::Switch_Panels(1); },
         {"0 0 V -10000,0 hidden", "0 1 V -10000,0 hidden", "0 2 V -10000,0 hidden", "0 3 V -10000,0 hidden"},
         0,
         1,
         {},
         false,
         "init A"},
    };
    // Each row starts from a fresh bench; clearing after before() keeps the setup's displays and
    // canvas calls out of the comparison.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        fresh(r.mode);
        r.before();
        clearRecords();
        // Selects slider 0 of the first row before the call, so a call that clears the sequencer's
        // marks shows below as selected(0) turning false.
        bench->box.rows[0].SelectSliders(0, 0, true);
        r.call();
        std::vector<std::string> got;
        for (TestPanel* p : ofMode(r.mode)) got.push_back(state(*p));
        EXPECT_EQ(got, r.panels);
        EXPECT_EQ(Program_Module::Layer_ID, r.layer);
        EXPECT_EQ(Declarations::Panel_Mode, r.panelMode);
        EXPECT_EQ(displays, r.displays);
        EXPECT_EQ(ToolBarClass::state.SeeMoreVisible, r.scrollBar);
        std::string sequencer;
        // Captions were cleared, so the caption keyed {"LayT", -1} exists only if the call
        // initialised the sequencer; its text is the layer letter.
        if (auto label = bench->box.captions.find({"LayT", -1}); label != bench->box.captions.end())
            sequencer = "init " + label->second;
        // A cleared mark overrides any caption, so a row that both initialised and cleared reads
        // "closed".
        if (!bench->box.rows[0].selected(0)) sequencer = "closed";
        EXPECT_EQ(sequencer, r.sequencer);
        // No switch may leave a panel blocked, in any mode.
        for (TestPanel* p : all()) EXPECT_FALSE(p->panel.Block_Me);
        // The switches only rearrange the screen; the instrument must receive nothing.
        EXPECT_TRUE(instrument->received().empty());
    }
}

// After a stacked switch in combo mode, every canvas call but the last must end in " B", the mark
// of a call made while blocked, and the last must be the single invalidate.
TEST_F(PanelSwitches, TheViewSwitchBlocksEveryPanelUntilTheDisplayThenRepaintsEachOnce) {
    fresh(C);
    Module_Conf::Switch_View(true);
    for (TestPanel* p : ofMode(C)) {
        const auto& calls = p->canvas.calls;
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back(), "invalidate");  // one repaint, after the flag is clear
        // Writing i + 1 < size skips the final invalidate without unsigned underflow; the
        // assertion above guarantees at least one call.
        for (std::size_t i = 0; i + 1 < calls.size(); ++i)
            EXPECT_EQ(calls[i].substr(calls[i].size() - 2), " B") << calls[i];
    }
    // Exactly one display, made while Panel_Mode was still 0.
    EXPECT_EQ(displays, std::vector<int>{0});
}

TEST_F(PanelSwitches, TheSequencerPanelShowsTheCurrentLayerAndGivesThePlaceBack) {
    TestPanel& easm = bench->easm;
    Box& box = bench->box;
    // Uses the bench from SetUp, program mode on layer A; choosing layer B first means the
    // sequencer panel must take L_ID 200 and voice 1.
    Module_Conf::Switch_Layers(200);
    EditX::SwitchPanels();
    EXPECT_EQ(Declarations::Panel_Mode, 1);
    EXPECT_EQ(easm.panel.L_ID(), 200);
    EXPECT_EQ(easm.panel.VoiceNo(), 1);
    EXPECT_FALSE(easm.panel.H_O_R);
    EXPECT_TRUE(box.shown);
    // The sequencer box starts at y 23, the same top as the first voice panel.
    EXPECT_EQ((std::array<int, 4>{box.x, box.y, box.w, box.h}), (std::array<int, 4>{0, 23, 1148, 694}));
    // Closing through the sequencer's own toolbar button must restore Panel_Mode 0, park the box
    // at kHiddenLeft and put the first program panel back at 0,23, while Layer_ID keeps 200.
    bench->sqq.TBarS_Click();
    EXPECT_EQ(Declarations::Panel_Mode, 0);
    EXPECT_FALSE(box.shown);
    EXPECT_EQ(box.x, SeqAE::Panel::kHiddenLeft);
    EXPECT_EQ(state(bench->pea[0]), "0 0 V 0,23 shown");
    EXPECT_EQ(Program_Module::Layer_ID, 200);
    // Reopening shows layer 200 again, so the current layer survived the round trip.
    EditX::SwitchPanels();
    EXPECT_EQ(easm.panel.L_ID(), 200);
}

// For each mode and view, opening and closing the sequencer must give back the visible
// arrangement, scroll bar state and Panel_Mode seen before.
TEST_F(PanelSwitches, TheSequencerPanelAndBackRestoresEveryModesArrangement) {
    struct Row {
        int mode;
        bool stacked;
    };
    for (const Row& r : {Row{P, false}, Row{P, true}, Row{C, false}, Row{C, true}, Row{M, false}}) {
        SCOPED_TRACE(std::to_string(r.mode) + (r.stacked ? " stacked" : " single"));
        fresh(r.mode);
        // As the window has them: no switch ever shows a part panel.
        for (auto& p : bench->mea) p.canvas.setVisible(false);
        // Puts every mode into the normal panel layout before the baseline is taken.
        Module_Conf::Switch_Panels(0);
        if (r.stacked) Module_Conf::Switch_View(true);
        auto snapshot = [&] {
            // Covers panels of all modes, so a change to another mode's panels is caught too.
            std::vector<std::string> out{std::to_string(Declarations::Panel_Mode),
                                         bench->box.shown ? "SQQ shown" : "SQQ hidden",
                                         ToolBarClass::state.SeeMoreVisible ? "bar shown" : "bar hidden"};
            // A hidden panel may be parked anywhere; what shows must come back.
            for (TestPanel* p : all()) out.push_back(p->canvas.shown ? state(*p) : "hidden");
            return out;
        };
        const std::vector<std::string> before = snapshot();
        EditX::SwitchPanels();
        EXPECT_EQ(Declarations::Panel_Mode, 1);
        EXPECT_TRUE(bench->box.shown);
        // While the sequencer is open, none of the current mode's panels may be visible.
        for (TestPanel* p : ofMode(r.mode)) EXPECT_FALSE(p->canvas.shown);
        EditX::SwitchPanels();
        EXPECT_EQ(snapshot(), before);
    }
}

// The toolbar arrow flips between the views, and the scroll bar moves the stacked strips sideways
// only.
TEST_F(PanelSwitches, TheArrowTogglesTheViewAndTheScrollBarSlidesTheStrips) {
    fresh(C);
    auto& cea = bench->cea;
    // From the combo single view, one click goes stacked and shows the right arrow.
    ToolBarClass::TBarArr_Click();
    EXPECT_TRUE(cea[0].panel.H_O_R);
    EXPECT_EQ(ToolBarClass::state.TBarArrPicture, ToolBarClass::kArrowRight);
    // Each scroll value from 0 to kLastView must put every combo strip at that entry of
    // kStripLefts, so the table needs kLastView + 1 entries.
    for (int value = 0; value <= ToolBarClass::kLastView; ++value) {
        ToolBarClass::SeeMore_Change(value);
        for (TestPanel* p : ofMode(C))
            EXPECT_EQ(p->canvas.x, ToolBarClass::kStripLefts[static_cast<std::size_t>(value)]);
    }
    EXPECT_EQ(cea[3].canvas.y, 539);  // only the left moves
    // A second click returns to the single view, shows the down arrow and hides the scroll bar.
    ToolBarClass::TBarArr_Click();
    EXPECT_FALSE(cea[0].panel.H_O_R);
    EXPECT_EQ(ToolBarClass::state.TBarArrPicture, ToolBarClass::kArrowDown);
    EXPECT_FALSE(ToolBarClass::state.SeeMoreVisible);
    // The single view does not slide; the sequencer panel stops the arrow.
    ToolBarClass::SeeMore_Change(3);
    EXPECT_EQ(cea[0].canvas.x, 0);
    // With the sequencer open, the arrow click must leave the view single.
    Module_Conf::Switch_Panels(1);
    ToolBarClass::TBarArr_Click();
    EXPECT_FALSE(cea[0].panel.H_O_R);
    // In multi mode the first part stays vertical: the arrow always asks for the stacked view.
    Module_Conf::Switch_Panels(0);
    // Doviz_Mode is set directly, without fresh, so the combo panels stay; both arrow clicks must
    // leave the scroll bar visible.
    Program_Module::Doviz_Mode = M;
    for (int i = 0; i < 2; ++i) {
        ToolBarClass::TBarArr_Click();
        EXPECT_TRUE(ToolBarClass::state.SeeMoreVisible);
    }
}

}  // namespace
}  // namespace vx
