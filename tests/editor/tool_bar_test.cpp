// The toolbar's buttons and the main editor's keys in the core: which command
// each quick button sends, and for each key, mode, arrangement, layer and
// scroll value the call made and the answer given.
#include "editor/tool_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_menu_handlers.h"
#include "editor/editx.h"
#include "editor/tool_bar_menus.h"
#include "midi/midi_module.h"
#include "params/declarations.h"
#include "params/program_module.h"
#include "performance/key_play_module.h"
#include "support/intake_fixture.h"
#include "support/recording_panel_canvas.h"

namespace vx {
namespace {

namespace PM = Program_Module;
namespace TB = ToolBarClass;

// Short names for the three edit modes, used in the row tables below.
constexpr int P = PM::kProgramMode, C = PM::kComboMode, M = PM::kMultiMode;
// One-character key texts that Event_KeyDown matches as Home, End, Page Up and Page Down.
const std::string kHome(1, '\x01'), kEnd(1, '\x04'), kPageUp(1, '\x0B'), kPageDown(1, '\x0C');

// Installs two panels on recording canvases as the first program and combo panel, and records each
// Access call as "code(param,third)" and each note played.
class ToolBarCore : public test::IntakeFixture {
protected:
    void SetUp() override {
        IntakeFixture::SetUp();
        EditX::panels.PEA[0] = &program;
        EditX::panels.CEA[0] = &combo;
        MIDI_Module::hooks.Access = [this](long long code, long long param, long long third) {
            calls.push_back(std::to_string(code) + "(" + std::to_string(param) + "," + std::to_string(third) + ")");
        };
        Key_Play_Module::hooks.PlayNoteON = [this](const std::string& key, bool repeat) {
            calls.push_back("play " + key + (repeat ? " repeat" : ""));
            // Only "z" reports a note as played. This is why the "Z" and empty-text rows expect
            // false.
            return key == "z";
        };
    }
    void TearDown() override {
        // Clears the panel table so it does not keep pointers to this fixture's panels after they
        // are destroyed.
        EditX::panels = EditX::Panels{};
        IntakeFixture::TearDown();
    }

    test::RecordingCanvas programCanvas, comboCanvas;
    Voice_Class program{programCanvas};
    Voice_Class combo{comboCanvas};
    std::vector<std::string> calls;
};

TEST_F(ToolBarCore, EachQuickButtonSendsItsOwnCodeAndReceiveAsksForTheCurrentSound) {
    // Each quick button sends its code with zero arguments. The expected list follows the order of
    // kQuickButtons.
    for (const auto& q : TB::kQuickButtons) TB::TBar_Click(q.FUNCT);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"402(0,0)", "600(0,0)", "700(0,0)", "950(0,0)", "504(0,0)", "1507(0,0)"}));
}

TEST_F(ToolBarCore, BanksShowsTheBankOverview) {
    int shown = 0;
    App::menuCallees.TMAIN = [&shown] { ++shown; };
    // Calls the bank window hook when one is set. With the hook cleared, the click does nothing
    // and does not fail.
    TB::MBarB_Click();
    EXPECT_EQ(shown, 1);
    App::menuCallees.TMAIN = nullptr;
    TB::MBarB_Click();  // no window to show: nothing
    EXPECT_EQ(shown, 1);
}

TEST_F(ToolBarCore, TheScrollValueSetsTheStackedStripsLeftEdgesFromItsTableAndAnyOtherValueGivesZero) {
    test::RecordingCanvas secondCanvas;
    Voice_Class second{secondCanvas};
    // A second program panel, not marked stacked, must still move with the first.
    EditX::panels.PEA[1] = &second;
    PM::Doviz_Mode = P;
    Declarations::Panel_Mode = 0;
    program.H_O_R = true;
    // Values 0 to 7 take the left edge from kStripLefts. Values -1 and 8 fall outside the table,
    // so every panel's edge and the stored value become 0.
    for (int value : {3, 7, -1, 5, 8}) {
        SCOPED_TRACE(value);
        TB::SeeMore_Change(value);
        const int left = value >= 0 && value <= 7 ? TB::kStripLefts[static_cast<std::size_t>(value)] : 0;
        EXPECT_EQ(programCanvas.x, left);
        EXPECT_EQ(secondCanvas.x, left);
        EXPECT_EQ(TB::state.SeeMoreValue, value >= 0 && value <= 7 ? value : 0);
    }
}

TEST_F(ToolBarCore, KeysNavigateOrPlayByModeArrangementLayerAndScrollValue) {
    struct Row {
        const char* what;
        int mode;
        bool stacked;  // the mode's first panel
        int layer;
        int panelMode;
        int value;  // SeeMore before
        std::string key;
        bool repeat;
        std::vector<std::string> calls;
        int valueAfter;
        int panelModeAfter;
        const char* arrowAfter;
        bool result;
    };
    const char* dn = TB::kArrowDown;
    const char* rt = TB::kArrowRight;
    // Home switches Panel_Mode between 0 and 1. End switches between one panel and the stacked
    // rows, showing the right arrow while stacked, and does nothing while the sequencer is shown.
    // Page keys step layers or voices, even with the sequencer shown. On a stacked program or
    // combo panel they instead move SeeMoreValue by one, kept between 0 and 7, and return true.
    // Multi mode marks no panel stacked, so it always steps.
    const std::vector<Row> rows{
        {"Home: to the sequencer", P, false, 0, 0, 0, kHome, false, {}, 0, 1, dn, false},
        {"Home: back to the panels", C, false, 512, 1, 0, kHome, false, {}, 0, 0, dn, false},
        {"End: to the stacked rows", P, false, 0, 0, 0, kEnd, false, {}, 0, 0, rt, false},
        {"End: back to one panel", C, true, 512, 0, 0, kEnd, false, {}, 0, 0, dn, false},
        {"End with the sequencer shown", P, false, 0, 1, 0, kEnd, false, {}, 0, 1, dn, false},
        {"layer A, Page Up", P, false, 0, 0, 0, kPageUp, false, {"900(1,0)"}, 0, 0, dn, false},
        {"layer A, Page Down", P, false, 0, 0, 0, kPageDown, false, {"900(1,0)"}, 0, 0, dn, false},
        {"layer B, Page Up", P, false, 200, 0, 0, kPageUp, false, {"900(0,0)"}, 0, 0, dn, false},
        {"layer B, Page Down", P, false, 200, 0, 0, kPageDown, false, {"900(0,0)"}, 0, 0, dn, false},
        {"voice 1, Page Up", C, false, 512, 0, 0, kPageUp, false, {"901(1,0)"}, 0, 0, dn, false},
        {"voice 1, Page Down", C, false, 512, 0, 0, kPageDown, false, {"901(3,0)"}, 0, 0, dn, false},
        {"voice 2, Page Up", C, false, 768, 0, 0, kPageUp, false, {"901(2,0)"}, 0, 0, dn, false},
        {"voice 2, Page Down", C, false, 768, 0, 0, kPageDown, false, {"901(0,0)"}, 0, 0, dn, false},
        {"voice 3, Page Up", C, false, 1024, 0, 0, kPageUp, false, {"901(3,0)"}, 0, 0, dn, false},
        {"voice 3, Page Down", C, false, 1024, 0, 0, kPageDown, false, {"901(1,0)"}, 0, 0, dn, false},
        {"voice 4, Page Up", C, false, 1280, 0, 0, kPageUp, false, {"901(0,0)"}, 0, 0, dn, false},
        {"voice 4, Page Down", C, false, 1280, 0, 0, kPageDown, false, {"901(2,0)"}, 0, 0, dn, false},
        {"an unknown layer", C, false, 300, 0, 0, kPageUp, false, {}, 0, 0, dn, false},
        {"the sequencer shown: still a step", P, false, 0, 1, 0, kPageUp, false, {"900(1,0)"}, 0, 1, dn, false},
        {"multi mode steps, stacked or not", M, true, 768, 0, 3, kPageDown, false, {"901(0,0)"}, 3, 0, dn, false},
        {"stacked program, Page Down", P, true, 0, 0, 3, kPageDown, false, {}, 4, 0, dn, true},
        {"stacked combo, Page Up", C, true, 512, 0, 3, kPageUp, false, {}, 2, 0, dn, true},
        {"stacked, Page Up at 0", P, true, 0, 0, 0, kPageUp, false, {}, 0, 0, dn, true},
        {"stacked, Page Down at the maximum", C, true, 512, 0, 7, kPageDown, false, {}, 7, 0, dn, true},
        {"a note key", P, false, 0, 0, 0, "z", false, {"play z"}, 0, 0, dn, true},
        {"a held note key", P, false, 0, 0, 0, "z", true, {"play z repeat"}, 0, 0, dn, true},
        {"upper-case Z", P, false, 0, 0, 0, "Z", false, {"play Z"}, 0, 0, dn, false},
        {"no text", P, false, 0, 0, 0, "", false, {"play "}, 0, 0, dn, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Resets the toolbar's arrow and scroll state so that a row sees only the values it sets.
        TB::reset();
        calls.clear();
        PM::Doviz_Mode = r.mode;
        PM::Layer_ID = r.layer;
        Declarations::Panel_Mode = r.panelMode;
        // Only the panel of the current mode is marked stacked, which is why a stacked row in
        // multi mode marks neither panel.
        program.H_O_R = r.mode == P && r.stacked;
        combo.H_O_R = r.mode == C && r.stacked;
        TB::state.SeeMoreValue = r.value;
        EXPECT_EQ(TB::Event_KeyDown(r.key, r.repeat), r.result);
        EXPECT_EQ(calls, r.calls);
        EXPECT_EQ(TB::state.SeeMoreValue, r.valueAfter);
        EXPECT_EQ(Declarations::Panel_Mode, r.panelModeAfter);
        EXPECT_EQ(TB::state.TBarArrPicture, r.arrowAfter);
    }
}

// The toolbar menu's "Toggle Layers / Voices -> Page Up-Dn Key" row does
// what the Page Up key does: scroll stacked panels, else step.
TEST_F(ToolBarCore, ThePageUpMenuRowScrollsStackedPanelsAsThePageUpKeyDoes) {
    struct Row {
        int mode;
        bool stacked;
        int layer, value;
        std::vector<std::string> calls;
        int valueAfter;
    };
    // These shadow the file's P and C with the same values.
    const int P = Program_Module::kProgramMode;
    const int C = Program_Module::kComboMode;
    // Stacked rows lower the scroll value by one, and it stays at 0 when it is already 0.
    // Unstacked rows step the layer or voice as Page Up does and leave the value unchanged.
    const Row rows[] = {
        {P, true, 0, 3, {}, 2},
        {C, true, 512, 5, {}, 4},
        {P, true, 0, 0, {}, 0},
        {P, false, 200, 3, {"900(0,0)"}, 3},
        {C, false, 1280, 0, {"901(0,0)"}, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.mode) + " " + std::to_string(r.layer));
        TB::reset();
        calls.clear();
        PM::Doviz_Mode = r.mode;
        PM::Layer_ID = r.layer;
        program.H_O_R = r.mode == P && r.stacked;
        combo.H_O_R = r.mode == C && r.stacked;
        TB::state.SeeMoreValue = r.value;
        TB::MBarAction("LY");
        EXPECT_EQ(calls, r.calls);
        EXPECT_EQ(TB::state.SeeMoreValue, r.valueAfter);
    }
}

}  // namespace
}  // namespace vx
