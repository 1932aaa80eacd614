// The layer panel's mouse routing: what a press at a canvas point reaches,
// where its drags and release go, the wheel by the last move, and the whole
// road from a knob drag to the NRPN on the wire and back onto the panel.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/pref_module.h"
#include "base/window_stand_ins.h"
#include "editor/editx.h"
#include "editor/voice_panel.h"
#include "librarian/renwin.h"
#include "midi/midi_module.h"
#include "params/declarations.h"
#include "params/par_module.h"
#include "params/parameter_routing.h"
#include "params/t4_module.h"
#include "support/editor_fixture.h"
#include "support/intake_fixture.h"
#include "support/recording_panel_canvas.h"
#include "sysex/map_module.h"
#include "widgets/split_pick.h"

namespace vx {
namespace {

namespace PM = Program_Module;
using Lines = std::vector<std::string>;

std::string str(long long v) { return std::to_string(v); }
// Hands back the live control at a row and index of the ZVKPAR set, so a test's edits to its
// position, size or visibility stay in place until the next Par_Module::reset.
ZvkCon& control(int row, int index) { return *Par_Module::control(Par_Module::ZVKPAR, row, index); }

// The canvas is declared before the panel, so it is built first and already exists when the panel
// is constructed from it.
struct Built {
    test::RecordingCanvas canvas;
    Voice_Class panel{canvas};
};
// Places the panel at origin 0,0 with a 1148x670 area. It then clears the recorded canvas calls,
// so each test sees only the repaints its own mouse events cause. The heap allocation keeps the
// canvas and the panel at one address for as long as the test holds the pointer.
std::unique_ptr<Built> build(int row, float scale, int id) {
    auto b = std::make_unique<Built>();
    EXPECT_TRUE(b->panel.ConstructorX(row, scale, id, 0, 0, 1148, 670));
    b->canvas.calls.clear();
    return b;
}

class PanelInput : public test::IntakeFixture {
protected:
    // Every row's program buffer is zero-filled at 400 bytes and the combo buffer at 1024, so
    // controls load known values. The hooks turn dispatcher requests and routed parameters into "a
    // b c" strings, count rename-window openings and keep the position of each picker request.
    void SetUp() override {
        IntakeFixture::SetUp();
        Par_Module::reset();
        T4_Module::InitializeParameters();
        for (auto& r : Declaration_Module::T4_PRGE) r.SetData(Bytes(400, 0));
        Declaration_Module::T4_CMBE.SetData(Bytes(1024, 0));
        Pref_Module::Pref_Control[Pref_Module::kKnobDrag] = 1;  // linear: up raises the value
        MIDI_Module::hooks.Access = [this](int code, int a, int b) {
            accessed.push_back(str(code) + " " + str(a) + " " + str(b));
        };
        parameterRoute = [this](int part, int number, int value) {
            reported.push_back(str(part) + " " + str(number) + " " + str(value));
        };
        renwin::show = [this] { ++renames; };
        SplitPick::hooks.ShowMe = [this](std::int64_t p, std::int64_t, std::int64_t) { pickers.push_back(p); };
    }

    // A knob of the row: its canvas centre at the scale.
    static std::pair<std::int64_t, std::int64_t> centre(const ZvkCon& c, float scale) {
        // Truncates the scaled centre and adds one, so the point lands inside the control rather
        // than on its left edge, which does not count as on it. For example, Left 10 and width 20
        // at scale 1 give x = 21.
        const double s = scale;
        return {static_cast<std::int64_t>((c.Left + c.width / 2) * s) + 1,
                static_cast<std::int64_t>((c.Top + c.Height / 2) * s) + 1};
    }

    // accessed holds "code a b" from the dispatcher hook; reported holds "part number value" from
    // the parameter route.
    Lines accessed, reported;
    int renames = 0;
    std::vector<std::int64_t> pickers;
};

// Each case names the Cur_Cnt code the press should leave, with -1 for nothing found. It also says
// whether E_MouseDown reports the press as taken. A press can be taken with no code, as on the
// LCD, or found but not taken, as on a graph away from its handle.
TEST_F(PanelInput, APressFindsGraphsThenVisibleControlsThenTheElementsInTheirOrder) {
    struct Case {
        const char* what;
        std::function<void(Voice_Class&)> arrange;
        std::int64_t x, y;
        std::int64_t code;
        bool taken;
    };
    const std::vector<Case> cases = {
        {"a control under a graph goes to the graph",
         [](Voice_Class&) {
             control(0, 5).Left = 400;
             control(0, 5).Top = 350;
         },
         410, 360, 1001, false},  // no handle there
        {"a hidden control falls through to the button under it",
         [](Voice_Class&) {
             control(0, 5).Left = 600;
             control(0, 5).Top = 80;
             control(0, 5).Visible = false;
         },
         610, 90, 2000, true},
        {"a lower index beats a higher one",
         [](Voice_Class&) {
             control(0, 40).Left = control(0, 6).Left = 10;
             control(0, 40).Top = control(0, 6).Top = 5;
             control(0, 40).width = control(0, 6).width = 20;
             control(0, 40).Height = control(0, 6).Height = 20;
         },
         15, 10, 6, true},
        {"the left edge of a control is not on it",
         [](Voice_Class&) {
             control(0, 6).Left = 10;
             control(0, 6).Top = 5;
         },
         10, 30, -1, false},
        {"the split label", nullptr, 685, 130, 3002, true},
        {"the sync LED", nullptr, 660, 110, 4000, true},
        {"the LCD answers for itself", nullptr, 700, 85, -1, true},
        {"the strip refuses", nullptr, 700, 150, -1, false},
        {"the selector refuses", nullptr, 740, 112, -1, false},
        {"empty ground refuses", nullptr, 3, 3, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The parameter state is rebuilt for every case, so one case's moved or hidden controls
        // cannot change what the next case's press finds.
        test::resetIntakeState();
        Par_Module::reset();
        T4_Module::InitializeParameters();
        Declaration_Module::T4_PRGE[0].SetData(Bytes(400, 0));
        SplitPick::hooks.ShowMe = [this](std::int64_t p, std::int64_t, std::int64_t) { pickers.push_back(p); };
        pickers.clear();
        auto a = build(0, 1.0f, 0);
        if (c.arrange) c.arrange(a->panel);
        // E_MouseDown's return value and Cur_Cnt are checked apart, because the cases show they
        // can disagree.
        EXPECT_EQ(a->panel.E_MouseDown(c.x, c.y), c.taken);
        EXPECT_EQ(a->panel.Cur_Cnt, c.code);
    }
}

// The strip press opens the picker yet returns false. The selector press flips ParS to 1 and asks
// only for its own 85x36 area to be redrawn.
TEST_F(PanelInput, TheStripOpensThePickerOnThePressAndTheSelectorTogglesAndRepaints) {
    auto a = build(0, 1.0f, 0);
    EXPECT_FALSE(a->panel.E_MouseDown(700, 150));
    EXPECT_EQ(pickers, std::vector<std::int64_t>{99});
    EXPECT_FALSE(a->panel.E_MouseDown(740, 112));  // the upper (stack) LED
    EXPECT_EQ(a->panel.ParS->Value, 1);
    EXPECT_EQ(a->canvas.calls, Lines{"invalidate 732,107 85x36"});
}

// At scale 0.4, press x 100 becomes panel x 249, inside the probe's 248 to 251. x 101 becomes 252,
// past the probe, so the knob below wins. Moving the probe to Left 251 covers 252 again. Press y
// 50 becomes 125, inside Top 120 with height 10.
TEST_F(PanelInput, ScaledPointsAreTruncatedPanelUnits) {
    auto small = build(0, 0.4f, 0);
    // 100 / 0.4f is a hair under 250, 101 / 0.4f a hair under 252.5.
    ZvkCon& probe = control(0, 7);
    probe.Left = 248;
    probe.Top = 120;
    probe.width = 3;
    probe.Height = 10;
    probe.Visible = true;
    small->panel.E_MouseDown(100, 50);
    EXPECT_EQ(small->panel.Cur_Cnt, 7);
    small->panel.E_MouseDown(101, 50);
    EXPECT_EQ(small->panel.Cur_Cnt, 9);  // the knob below the probe
    probe.Left = 251;
    small->panel.E_MouseDown(101, 50);
    EXPECT_EQ(small->panel.Cur_Cnt, 7);
}

// The press at 950,60 always selects button 2004. Only a release inside it switches Panel_Mode to
// 1. The release at y 300 leaves the mode at 0 and produces one repaint more than the inside
// release.
TEST_F(PanelInput, TitleButtonsClickOnlyWhenReleasedInside) {
    struct Case {
        std::int64_t releaseX, releaseY;
        int panelMode;  // 1: "SEQUENCER" switched to the sequencer panel
        Lines repaints;
    };
    const Lines button = {"invalidate 914,52 82x18"};
    const std::vector<Case> cases = {
        {950, 60, 1, {button[0], button[0]}},
        {950, 300, 0, {button[0], button[0], button[0]}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.releaseY);
        Declarations::Panel_Mode = 0;
        auto a = build(0, 1.0f, 0);
        EXPECT_TRUE(a->panel.E_MouseDown(950, 60));
        EXPECT_EQ(a->panel.Cur_Cnt, 2004);
        a->panel.E_MouseUp(c.releaseX, c.releaseY);
        EXPECT_EQ(Declarations::Panel_Mode, c.panelMode);
        EXPECT_EQ(a->canvas.calls, c.repaints);
        EXPECT_EQ(a->panel.Cur_Cnt, 2004);  // kept until the next press
    }
    // "Layer B" asks the dispatcher for layer B.
    auto a = build(0, 1.0f, 0);
    // Pressing and releasing at the same point on the Layer B button sends dispatcher code 900
    // with argument 1.
    a->panel.E_MouseDown(620, 90);
    a->panel.E_MouseUp(620, 90);
    EXPECT_EQ(accessed, Lines{"900 1 0"});
}

// Pressing the split label and releasing on another text opens neither a dialog nor the rename
// window.
TEST_F(PanelInput, TextsAndLedsClickOnlyWhenReleasedOnThemselves) {
    auto a = build(0, 1.0f, 0);
    a->panel.E_MouseDown(685, 130);  // split label (text 2)
    a->panel.E_MouseUp(620, 112);    // on "Sync Adj." (text 1)
    EXPECT_TRUE(dialogs.asked().empty());
    EXPECT_EQ(renames, 0);

    // A menu answer of -1 is queued first, so the category list that the label click opens gets an
    // answer.
    dialogs.answerMenu(-1);
    a->panel.E_MouseDown(685, 130);
    a->panel.E_MouseUp(686, 131);
    ASSERT_EQ(dialogs.asked().size(), 1u);  // the category list
    EXPECT_EQ(dialogs.asked()[0].kind, "items");

    // The sync LED toggles SyncV[0] only when released on itself. The LED widget's mValue follows
    // the same flag.
    a->panel.E_MouseDown(660, 110);
    a->panel.E_MouseUp(300, 300);
    EXPECT_FALSE(PM::SyncV[0]);
    a->panel.E_MouseDown(660, 110);
    a->panel.E_MouseUp(661, 111);
    EXPECT_TRUE(PM::SyncV[0]);
    EXPECT_TRUE(a->panel.SLed[0]->mValue);
}

// The first release on the name line opens the rename window once, with KIND set to "ED". A press
// that began on a knob and ends on the LCD must not open it again.
TEST_F(PanelInput, AKnobDragEndingOnTheLcdDoesNotRepeatAnEarlierLcdClick) {
    auto a = build(0, 1.0f, 0);
    // A click on the name line renames once.
    EXPECT_TRUE(a->panel.E_MouseDown(700, 85));
    a->panel.E_MouseUp(701, 86);
    EXPECT_EQ(renames, 1);
    EXPECT_EQ(renwin::KIND, "ED");

    const auto [x, y] = centre(control(0, 30), 1.0f);
    EXPECT_TRUE(a->panel.E_MouseDown(x, y));
    a->panel.E_MouseDrag(700, 85);
    a->panel.E_MouseUp(700, 85);
    EXPECT_EQ(renames, 1);
    // The same over the category line pops nothing up.
    dialogs.answerMenu(-1);
    a->panel.E_MouseDown(800, 65);
    a->panel.E_MouseUp(800, 65);  // a category click
    ASSERT_EQ(dialogs.asked().size(), 1u);
    dialogs.clear();
    // A press that started on the knob and is released over the category line asks for no dialog,
    // while a real category click asked for exactly one.
    a->panel.E_MouseDown(x, y);
    a->panel.E_MouseUp(800, 65);
    EXPECT_TRUE(dialogs.asked().empty());
    EXPECT_EQ(renames, 1);
}

TEST_F(PanelInput, DragsGoToThePressedThingWhereverThePointerIs) {
    auto a = build(0, 1.0f, 0);
    ZvkCon& knob = control(0, 30);
    ASSERT_EQ(knob.CntType, ZvkCon::kKnob);
    // SetValue(0) sets the starting value that the first drag moves away from.
    knob.SetValue(0);  // as loaded from the edit buffer
    const auto [x, y] = centre(knob, 1.0f);
    ASSERT_TRUE(a->panel.E_MouseDown(x, y));
    // With the linear drag preference, 10 canvas pixels up at scale 1 raises the value by 10,
    // giving "0 30 10".
    a->panel.E_MouseDrag(x, y - 10);
    // Coordinates beyond 32 bits still reach the knob. Far down clamps to 0 and far up to 127, so
    // the drag reports the range limits.
    a->panel.E_MouseDrag(-5'000'000'000LL, 9'000'000'000LL);  // far outside: the knob limits it
    a->panel.E_MouseDrag(x + 900, -5'000'000'000LL);
    EXPECT_EQ(reported, (Lines{"0 30 10", "0 30 0", "0 30 127"}));

    // A refused press sends later drags nowhere.
    reported.clear();
    // The refused press leaves nothing selected, so the following drag reports no parameter.
    EXPECT_FALSE(a->panel.E_MouseDown(3, 3));
    a->panel.E_MouseDrag(x, y - 20);
    EXPECT_TRUE(reported.empty());

    // A graph's handle drag reports its parameters; its release repaints it.
    EnvClassV& vca = *a->panel.EnvC[1];
    // Bytes 36 to 39 are set to 40 and pushed into the VCA graph with set_EnvSnd, so its handle
    // points have known places before the press.
    for (int p : {36, 37, 38, 39}) {
        (*Declaration_Module::T4_PRGE[0].Data)[static_cast<std::size_t>(p)] = 40;
        vca.set_EnvSnd(p);
    }
    a->canvas.calls.clear();
    // The handle's canvas point is the graph's Left/Top plus the envelope offset plus point 2 of
    // XX/YY.
    const std::int64_t hx = vca.Left + vca.Eleft + vca.XX[2], hy = vca.Top + vca.ETop + vca.YY[2];
    EXPECT_TRUE(a->panel.E_MouseDown(hx, hy));
    EXPECT_EQ(a->panel.Cur_Cnt, 1001);
    // One handle drag reports two parameters. The release then repaints the graph's 218x80 area.
    a->panel.E_MouseDrag(hx + 5, hy - 5);
    a->panel.E_MouseUp(hx + 5, hy - 5);
    EXPECT_EQ(reported.size(), 2u);
    EXPECT_EQ(a->canvas.calls.back(), "invalidate 348,346 218x80");
}

// The wheel acts on the control under msX/msY from the last E_MouseMove. Moving off the knob makes
// a wheel step do nothing, and moving back makes one 120 step report value 1.
TEST_F(PanelInput, TheWheelTurnsOnlyTheControlUnderTheLastMove) {
    auto a = build(0, 1.0f, 0);
    const auto [x, y] = centre(control(0, 30), 1.0f);
    a->panel.E_MouseMove(x, y);
    a->panel.E_MouseMove(3, 3);
    EXPECT_FALSE(a->panel.E_MouseWheel(a->panel.msX, a->panel.msY, 0, 120));
    EXPECT_TRUE(reported.empty());
    a->panel.E_MouseMove(x, y);
    a->panel.E_MouseWheel(a->panel.msX, a->panel.msY, 0, 120);
    EXPECT_EQ(reported, Lines{"0 30 1"});
    // Cur_Cnt is set to 55 by hand to show that wheel events over a graph, an LED or the LCD
    // neither report a parameter nor change the selection.
    a->panel.Cur_Cnt = 55;
    for (auto [wx, wy] : {std::pair{400, 380}, std::pair{660, 110}, std::pair{700, 85}}) {
        EXPECT_FALSE(a->panel.E_MouseWheel(wx, wy, 0, 120)) << wx;  // a graph, an LED, the LCD
    }
    EXPECT_EQ(reported.size(), 1u);
    EXPECT_EQ(a->panel.Cur_Cnt, 55);
}

// Entering the panel in program or combo mode leaves the dispatcher alone. Multi mode sends code
// 402 once.
TEST_F(PanelInput, EnteringAPanelInMultiModeAsksTheDispatcherOnce) {
    auto a = build(0, 1.0f, 0);
    for (int mode : {PM::kProgramMode, PM::kComboMode}) {
        PM::Doviz_Mode = mode;
        a->panel.E_MouseEnter();
    }
    EXPECT_TRUE(accessed.empty());
    PM::Doviz_Mode = PM::kMultiMode;
    a->panel.E_MouseEnter();
    EXPECT_EQ(accessed, Lines{"402 0 0"});
}

// A panel that was never constructed has no elements to hit, so every handler returns false or
// does nothing.
TEST_F(PanelInput, APanelWithoutElementsOrControlsFindsNothing) {
    test::RecordingCanvas canvas;
    Voice_Class never(canvas);  // never constructed
    EXPECT_FALSE(never.E_MouseDown(700, 85));
    never.E_MouseDrag(10, 10);
    never.E_MouseUp(700, 85);
    EXPECT_FALSE(never.E_MouseWheel(700, 85, 0, 1));
    // After a reset without InitializeParameters there are no controls. FindControl then returns
    // -1, and a Cur_Cnt set by hand still routes no drag.
    Par_Module::reset();
    auto bare = build(0, 1.0f, 0);
    EXPECT_EQ(bare->panel.FindControl(200, 250), -1);
    bare->panel.Cur_Cnt = 12;
    bare->panel.E_MouseDrag(10, 10);
    EXPECT_FALSE(bare->panel.E_MouseDown(200, 250));
    EXPECT_TRUE(reported.empty());
    // With ScaleWN at zero, a press on the Layer B button point is refused.
    bare->panel.ScaleWN = 0.0f;
    EXPECT_FALSE(bare->panel.E_MouseDown(610, 90));
}

// A knob drag on real panels with the real routing, to the instrument and back.
class PanelEndToEnd : public test::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        Par_Module::reset();
        T4_Module::InitializeParameters();
        Pref_Module::Pref_Control[Pref_Module::kKnobDrag] = 1;
        // installRouting takes the place of a recording route, so knob changes travel the real
        // path to the edit buffer and out as NRPNs.
        PM::installRouting();
        for (auto& r : Declaration_Module::T4_PRGE) r.SetData(Bytes(400, 0));
    }
    // The panels are owned by each test's Built objects. Emptying EditX::panels and the route
    // keeps later tests from reaching panels that no longer exist.
    void TearDown() override {
        EditX::panels = {};
        parameterRoute = nullptr;
        EditorTest::TearDown();
    }
    struct Nrpn {
        int number, value;
        bool operator==(const Nrpn&) const = default;
    };
    // Reads the loopback in groups of four messages. A group counts when its first message is
    // controller 99, the NRPN number MSB. The number is first value times 128 plus second, and the
    // value is built the same way from the third and fourth. For example, 1 and 30 give 158.
    // Groups not starting with 99 are skipped as a whole.
    std::vector<Nrpn> sentNrpns() {
        clock.advance(100);
        std::vector<Nrpn> out;
        const auto& s = midi.sent();
        for (std::size_t i = 0; i + 3 < s.size(); i += 4) {
            if (s[i].size() < 3 || s[i][1] != 99) continue;
            out.push_back({s[i][2] * 128 + s[i + 1][2], s[i + 2][2] * 128 + s[i + 3][2]});
        }
        return out;
    }
};

TEST_F(PanelEndToEnd, AKnobDragEditsTheSoundOnTheInstrumentAndShowsTheValueBack) {
    for (float scale : {1.0f, 0.4f}) {
        SCOPED_TRACE(scale);
        Declaration_Module::T4_PRGE[0].SetData(Bytes(400, 0));
        midi.clearSent();
        auto a = build(0, scale, 0);
        EditX::panels.PEA = {&a->panel, nullptr};
        // Display loads the zeroed buffer into the panel. The clock advance and clearSent then
        // drop whatever that load sent, so only the drag's NRPN remains.
        Declaration_Module::T4_PRGE[0].Display();
        clock.advance(100);
        midi.clearSent();
        a->canvas.calls.clear();
        ZvkCon& knob = control(0, 30);
        const double s = scale;
        const auto x = static_cast<std::int64_t>((knob.Left + knob.width / 2) * s) + 1;
        const auto y = static_cast<std::int64_t>((knob.Top + knob.Height / 2) * s) + 1;
        ASSERT_TRUE(a->panel.E_MouseDown(x, y));
        // 20 panel units up, in canvas pixels at the scale.
        a->panel.E_MouseDrag(x, y - static_cast<std::int64_t>(20 * s) - 1);
        const int value = knob.Value;
        EXPECT_GE(value, 20);
        EXPECT_EQ((*Declaration_Module::T4_PRGE[0].Data)[30], value);
        EXPECT_EQ(sentNrpns(), (std::vector<Nrpn>{{static_cast<int>(MapModule::toInstrument(30)), value}}));
        // The expected area is the knob's rectangle scaled and truncated, matching what the panel
        // invalidates at that scale.
        const Lines repaint = {"invalidate " + str(static_cast<int>(knob.Left * s)) + "," +
                               str(static_cast<int>(knob.Top * s)) + " " + str(static_cast<int>(knob.width * s)) + "x" +
                               str(static_cast<int>(knob.Height * s))};
        // The knob first; the filter envelope that shows the same value follows.
        ASSERT_FALSE(a->canvas.calls.empty());
        EXPECT_EQ(a->canvas.calls.front(), repaint[0]);
        EditX::panels = {};
    }
}

TEST_F(PanelEndToEnd, LinkedLayersBothChangeAndAnEnvelopeDragOnLayerBSendsItsParameters) {
    auto a = build(0, 1.0f, 0);
    auto b = build(1, 1.0f, 200);
    EditX::panels.PEA = {&a->panel, &b->panel};
    Declaration_Module::T4_PRGE[0].Display();
    clock.advance(100);
    midi.clearSent();
    // With SyncV[0] set, a drag on layer A's knob 30 also changes layer B's. Two NRPNs are sent,
    // for parameter 30 and for 230, which is layer B's block starting 200 further on.
    PM::SyncV[0] = true;
    ZvkCon& knob = control(0, 30);
    const auto x = knob.Left + knob.width / 2 + 1, y = knob.Top + knob.Height / 2 + 1;
    ASSERT_TRUE(a->panel.E_MouseDown(x, y));
    a->panel.E_MouseDrag(x, y - 15);
    const auto nrpns = sentNrpns();
    ASSERT_EQ(nrpns.size(), 2u);
    EXPECT_EQ(nrpns[0].number, MapModule::toInstrument(30));
    EXPECT_EQ(nrpns[1].number, MapModule::toInstrument(230));
    EXPECT_EQ(control(1, 30).Value, knob.Value);
    PM::SyncV[0] = false;

    // The VCA graph's decay/sustain handle on layer B.
    midi.clearSent();
    EnvClassV& vca = *b->panel.EnvC[1];
    // Layer B's envelope bytes sit at 200 plus 36 to 39. The handle drag sends the instrument
    // numbers for 237 and 238.
    for (int p : {36, 37, 38, 39}) {
        (*Declaration_Module::T4_PRGE[0].Data)[static_cast<std::size_t>(200 + p)] = 40;
        vca.set_EnvSnd(p);
    }
    const std::int64_t hx = vca.Left + vca.Eleft + vca.XX[2], hy = vca.Top + vca.ETop + vca.YY[2];
    ASSERT_TRUE(b->panel.E_MouseDown(hx, hy));
    b->panel.E_MouseDrag(hx + 6, hy - 8);
    b->panel.E_MouseUp(hx + 6, hy - 8);
    std::vector<int> numbers;
    for (const auto& n : sentNrpns()) numbers.push_back(n.number);
    EXPECT_EQ(numbers, (std::vector<int>{static_cast<int>(MapModule::toInstrument(237)),
                                         static_cast<int>(MapModule::toInstrument(238))}));
}

// Prints the time from a routed drag to the last controller on the loopback; not a pass/fail test.
TEST_F(PanelEndToEnd, DragToNrpnTime) {
    auto a = build(0, 1.0f, 0);
    EditX::panels.PEA = {&a->panel, nullptr};
    Declaration_Module::T4_PRGE[0].Display();
    ZvkCon& knob = control(0, 30);
    const auto x = knob.Left + knob.width / 2 + 1, y = knob.Top + knob.Height / 2 + 1;
    ASSERT_TRUE(a->panel.E_MouseDown(x, y));
    // The y offset cycles through 120 distinct values, so consecutive drags differ. At i = 120 it
    // jumps back to one pixel above the press.
    constexpr int kDrags = 2000;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kDrags; ++i) a->panel.E_MouseDrag(x, y - 1 - (i % 120));
    const auto elapsed = std::chrono::steady_clock::now() - start;
    const double us = std::chrono::duration<double, std::micro>(elapsed).count() / kDrags;
    std::printf("[ drag     ] routed knob drag to its NRPN on the loopback: %.2f us per drag\n", us);
    // RecordProperty stores the per-drag time in gtest's output alongside the printed line. The
    // only check is that something was sent.
    RecordProperty("drag_to_nrpn_us", std::to_string(us));
    EXPECT_FALSE(midi.sent().empty());
}

}  // namespace
}  // namespace vx
