// The sequencer panel's core over a recording container: what it shows for
// each layer or voice, how changes from elsewhere reach it, how its grids,
// "Reset", label clicks and painted controls leave it, what it paints, and
// the road from and to the simulated instrument.
#include "sequencer/seq_ae_panel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "base/pref_module.h"
#include "editor/access_module.h"
#include "editor/editx.h"
#include "editor/module_conf.h"
#include "midi/midi_module.h"
#include "params/declaration_module.h"
#include "params/declarations.h"
#include "params/par_module.h"
#include "params/parameter_routing.h"
#include "params/program_module.h"
#include "params/seq_module.h"
#include "params/t4_module.h"
#include "support/intake_fixture.h"
#include "support/panel_bench.h"
#include "sysex/map_module.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;
namespace PM = Program_Module;
using test::InstrumentCore;

// Short names for the two display modes, so each table row reads as its mode and base.
constexpr int P = PM::kProgramMode, C = PM::kComboMode;

// A grid row's repaint: track and the column's left.
struct Redraw {
    // Only the rectangle's x is kept, which is enough to tell the column apart, since every grid
    // row shares the same layout.
    int track, left;
    bool operator==(const Redraw&) const = default;
};

// The fixture fills every program block and the combo buffer with distinct step bytes, gives each
// of the four grid rows a 458x150 size, and logs their repaint requests into redraws. It also logs
// pop-up and functions-window hooks, so each test can check them afterwards.
class SequencerPanelCore : public test::IntakeFixture {
protected:
    void SetUp() override {
        IntakeFixture::SetUp();
        Declarations::InitFlags();
        Declarations::LoadLabels();
        Par_Module::reset();
        T4_Module::InitializeParameters();
        PM::installRouting();
        // Every step byte of every block differs from its neighbours and from every other block's.
        for (std::size_t part = 0; part < DM::T4_PRGE.size(); ++part)
            for (std::size_t i = 0; i < 400; ++i) (*DM::T4_PRGE[part].Data)[i] = static_cast<std::uint8_t>(i + part);
        // Multiplying by 7 keeps neighbouring combo bytes apart; for example, byte 0 is 3 and byte
        // 1 is 10, wrapping at 256.
        for (std::size_t i = 0; i < 1024; ++i) (*DM::T4_CMBE.Data)[i] = static_cast<std::uint8_t>(i * 7 + 3);
        bench = std::make_unique<test::Bench>();
        for (int t = 0; t < SeqAE::kMembers; ++t) {
            auto& row = bench->box.rows[static_cast<std::size_t>(t)];
            row.Width = 458;
            row.Height = 150;
            row.Initialize();
            // t is captured by value, so each row's lambda reports its own track index.
            row.reDrawRect = [this, t](const seq_grid::Rect& r) { redraws.push_back({t, r.x}); };
        }
        // Each pop-up request becomes a single string, such as "K 16 at 137,334 for 768", so a
        // test can compare whole calls at once.
        SeqAE::hooks.ShowComboWin = [this](const std::string& kind, int step, int x, int y, int base) {
            popUps.push_back(kind + " " + std::to_string(step) + " at " + std::to_string(x) + "," + std::to_string(y) +
                             " for " + std::to_string(base));
        };
        SeqAE::hooks.HideSeqFn = [this] { ++functionHides; };
        // Clearing the log here means traffic from setup is not counted by nothingSent.
        midi.clearLog();
    }
    void TearDown() override {
        // The bench and its panels are destroyed before the base fixture tears down the members
        // they use.
        bench.reset();
        IntakeFixture::TearDown();
    }

    SeqAE::Panel& panel() { return bench->sqq; }
    test::Box& box() { return bench->box; }
    seq_grid::SeqRow& row(int t) { return box().rows[static_cast<std::size_t>(t)]; }
    // Sequencer controls live in the first ZVQPAR table and are addressed by their panel index,
    // 101 to 110.
    static ZvkCon& control(int index) { return *Par_Module::ZVQPAR[0][static_cast<std::size_t>(index)]; }
    std::string caption(const std::string& name, int index) { return box().captions[{name, index}]; }
    bool isVisible(const std::string& name, int index) { return box().visible[{name, index}]; }
    bool isEnabled(const std::string& name, int index) { return box().enabled[{name, index}]; }
    // The value the panel holds for step 0-63, which is what the grids draw from.
    static int shown(int step) { return Seq_Module::SEQ_PARM[static_cast<std::size_t>(step)]; }
    // The NRPNs the instrument took since the last clear.
    std::vector<InstrumentCore::Nrpn> nrpns() const { return instrument->nrpnChanges(); }
    // Only outgoing messages count; messages received from the instrument do not make this false.
    bool nothingSent() const {
        for (const auto& e : midi.log())
            if (e.op == LoopbackBackend::Op::Send) return false;
        return true;
    }
    // Panel_Mode 1 is what the tests use for the sequencer panel being the one on screen; Layer_ID
    // is the base being shown.
    void show(int mode, int base) {
        PM::Doviz_Mode = mode;
        PM::Layer_ID = base;
        Declarations::Panel_Mode = 1;
    }

    std::unique_ptr<test::Bench> bench;
    // Grid repaints in the order the rows asked for them.
    std::vector<Redraw> redraws;
    std::vector<std::string> popUps;
    // Counts calls to the HideSeqFn hook.
    int functionHides = 0;
};

TEST_F(SequencerPanelCore, InitialisingShowsTheLayerOrVoiceUnlinksEveryVoiceAndLoadsItsSteps) {
    // In program mode, the first tab names the other layer; in combo mode, it is always "Voice 1"
    // and the other three tabs appear.
    struct Row {
        int mode, base;
        const char* tab0;
        bool voiceTabs;
        const char* layT;
        bool loads;  // an unknown base keeps what the table held
    };
    // Combo bases step by 256 from 512, giving V-1 to V-4; 300 fits none of them, so it shows as
    // V-0 and leaves the table unchanged.
    const std::vector<Row> rows = {
        {P, 0, "Layer B", false, "A", true},     {P, 200, "Layer A", false, "B", true},
        {C, 512, "Voice 1", true, "V-1", true},  {C, 768, "Voice 1", true, "V-2", true},
        {C, 1024, "Voice 1", true, "V-3", true}, {C, 1280, "Voice 1", true, "V-4", true},
        {C, 300, "Voice 1", true, "V-0", false},
    };
    // Part 2's program block is read; with setup's i + part fill, that block's bytes are (i + 2) &
    // 0xFF.
    PM::CUR_CHANNEL = 2;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.base);
        show(r.mode, r.base);
        // A returning user had voices linked, on every LED.
        for (int v = 0; v < 4; ++v) EditX::SyncMode(v, true);
        box().leds = {true, true, true, true};
        box().visible.clear();
        // No step byte reads as -5, so any step the panel leaves untouched stays visible as -5.
        Seq_Module::SEQ_PARM.fill(-5);
        midi.clearLog();

        panel().InitializeMe();

        EXPECT_EQ(caption("TBarL", 0), r.tab0);
        for (int t = 1; t < 4; ++t) EXPECT_EQ(isVisible("TBarL", t), r.voiceTabs) << t;
        EXPECT_EQ(caption("LayT", -1), r.layT);
        const bool program = r.mode == P;
        for (int v = 0; v < 4; ++v) {
            SCOPED_TRACE(v);
            // In combo mode, every voice has its LED; in program mode, only voice 0 does.
            const bool led = !program || v == 0;
            EXPECT_EQ(isVisible("SLed", v), led);
            if (led) EXPECT_TRUE(isEnabled("SLed", v));
            EXPECT_FALSE(box().leds[static_cast<std::size_t>(v)]);
            EXPECT_FALSE(PM::SyncV[static_cast<std::size_t>(v)]);
        }
        // The voice panels' own LEDs agree with the links.
        auto& first = r.mode == P ? bench->pea[0].panel : bench->cea[0].panel;
        // Slots without an LED are skipped.
        for (const auto& led : first.SLed)
            if (led) EXPECT_FALSE(led->mValue);
        for (int k = 0; k < 64; ++k) {
            const std::uint8_t* byte = Seq_Module::stepByte(r.base, k);
            const int expected = r.loads ? *byte : -5;
            ASSERT_EQ(shown(k), expected) << k;
            // The grid remembers the values it draws (0-125).
            if (r.loads && *byte <= 125) ASSERT_EQ(row(k / 16).mValue[static_cast<std::size_t>(k % 16)], *byte) << k;
        }
        // Initialising only reads the edit buffer and never writes to the instrument.
        EXPECT_TRUE(nothingSent());
    }
    // Layer B reads the current part's bytes 320-383.
    show(P, 200);
    panel().InitializeMe();
    // Layer B's step 0 is byte 320 of part 2: (320 + 2) & 0xFF is 66, and step 63 gives (385) &
    // 0xFF, which is 129.
    EXPECT_EQ(shown(0), (320 + 2) & 0xFF);
    EXPECT_EQ(shown(63), (383 + 2) & 0xFF);
}

TEST_F(SequencerPanelCore, DisplayVoiceShowsOnlyTheShownBlocksTempoSwitchesDestinationsAndSteps) {
    struct Row {
        const char* what;
        // Offsets 101, 102, 105 and 106 are plain controls, 107-110 are the four tracks'
        // destinations, and 120-183 are steps; the others change nothing.
        int shownBase, offset, value, base;
        int control;      // the control that shows value, or 0
        int assoc0;       // grid 0's Assoc afterwards
        int gridRedraws;  // step redraws on grid 0
        int stepStored;   // step index SEQ_Parameter stored, or -1
    };
    // A change only shows when its base is the one on screen; for example, voice 768 while 512 is
    // shown changes nothing, while the unknown base 300 shown as 300 does update.
    const std::vector<Row> rows = {
        {"tempo", 0, 101, 120, 0, 101, 0, 0, -1},
        {"clock divide", 0, 102, 7, 0, 102, 0, 0, -1},
        {"trigger", 0, 105, 3, 0, 105, 0, 0, -1},
        {"on/off", 200, 106, 1, 200, 106, 0, 0, -1},
        {"destination 0 to osc 2", 0, 107, 2, 0, 107, 1, 16, -1},
        {"destination of track 3", 0, 110, 1, 0, 110, 0, 0, -1},
        {"step 150 of layer A", 0, 150, 77, 0, 0, 0, 0, 30},
        {"step 150 with layer B shown", 200, 150, 77, 0, 0, 0, 0, -1},
        {"another voice", 512, 101, 99, 768, 0, 0, 0, -1},
        {"offset 100", 0, 100, 5, 0, 0, 0, 0, -1},
        {"offset 103", 0, 103, 5, 0, 0, 0, 0, -1},
        {"offset 115", 0, 115, 5, 0, 0, 0, 0, -1},
        {"an unknown base", 300, 101, 50, 300, 101, 0, 0, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Bases from 512 up are combo voices; the rest are shown in program mode.
        show(r.shownBase >= 512 ? C : P, r.shownBase);
        row(0).Assoc = 0;
        for (int i : SeqAE::kControls) control(i).SetValue(0);
        Seq_Module::SEQ_PARM.fill(0);
        // A copy of block 0, used to prove that rows without a step leave the buffer unchanged.
        const Bytes before = *DM::T4_PRGE[0].Data;
        redraws.clear();
        box().repaints.clear();
        instrument->clearReceived();

        panel().Display_Voice(r.offset, r.value, r.base);

        // Exactly one control, or none at all, takes the value.
        for (int i : SeqAE::kControls) EXPECT_EQ(control(i).Value, i == r.control ? r.value : 0) << i;
        if (r.control) {
            const ZvkCon& c = control(r.control);
            // A control change repaints only that control's own rectangle.
            EXPECT_EQ(box().repaints, (std::vector<test::Box::Rect>{{c.Left, c.Top, c.width, c.Height}}));
        } else {
            EXPECT_TRUE(box().repaints.empty());
        }
        // Destination 2 on track 0 makes grid 0 a pitch grid (Assoc 1) and redraws all 16 of its
        // columns; track 3's destination leaves grid 0 alone.
        EXPECT_EQ(row(0).Assoc, r.assoc0);
        int onGrid0 = 0;
        for (const Redraw& d : redraws) onGrid0 += d.track == 0;
        EXPECT_EQ(onGrid0, r.gridRedraws);
        // Step offset 150 is step 30, so it is stored in SEQ_PARM[30] and byte 150, and it redraws
        // grid 1 at column 14.
        if (r.stepStored >= 0) {
            EXPECT_EQ(shown(r.stepStored), r.value);
            EXPECT_EQ((*DM::T4_PRGE[0].Data)[static_cast<std::size_t>(120 + r.stepStored)], r.value);
            EXPECT_EQ(redraws, (std::vector<Redraw>{{r.stepStored / 16, row(1).columnOf(r.stepStored % 16).x}}));
        } else {
            EXPECT_EQ(*DM::T4_PRGE[0].Data, before);
        }
    }
    // A destination that stays a pitch (2 -> 3) redraws only its control.
    show(P, 0);
    panel().Display_Voice(107, 2, 0);
    redraws.clear();
    box().repaints.clear();
    panel().Display_Voice(107, 3, 0);
    // Assoc does not change between two pitch destinations, so no grid redraw is needed.
    EXPECT_TRUE(redraws.empty());
    // These are control 107's bounds.
    EXPECT_EQ(box().repaints, (std::vector<test::Box::Rect>{{16, 36, 115, 32}}));
    EXPECT_EQ(row(0).Assoc, 1);
    // 1 and 3 are pitches, 4 is not.
    panel().Display_Voice(108, 1, 0);
    // Offset 108 is track 1's destination, so it drives grid 1's Assoc.
    EXPECT_EQ(row(1).Assoc, 1);
    panel().Display_Voice(108, 4, 0);
    EXPECT_EQ(row(1).Assoc, 0);
}

TEST_F(SequencerPanelCore, ResetClearsATrackThatHoldsAnythingAndFillsAnEmptyOneWithItsMarker) {
    show(P, 0);
    for (auto& b : *DM::T4_PRGE[0].Data) b = 0;
    (*DM::T4_PRGE[0].Data)[120 + 16 * 2 + 9] = 1;
    panel().InitializeMe();
    // Every reported NRPN must carry the same value; the function returns their numbers in order.
    auto numbersSent = [this](int value) {
        std::vector<int> numbers;
        for (const auto& n : nrpns()) {
            EXPECT_EQ(n.value, value) << n.number;
            numbers.push_back(n.number);
        }
        return numbers;
    };
    auto run = [](int from) {
        std::vector<int> out;
        for (int k = 0; k < 16; ++k) out.push_back(from + k);
        return out;
    };

    // A track that holds a non-zero step is cleared to 0 across its 16 steps, numbered 152-167.
    panel().ResetTrack(2);
    // Advancing the clock lets the queued NRPNs reach the simulated instrument.
    clock.advance(100);
    EXPECT_EQ(numbersSent(0), run(152));
    for (int k = 0; k < 16; ++k) EXPECT_EQ(shown(32 + k), 0);

    // An empty track is filled with its marker: 126 for track 2 and 127 for track 0.
    for (auto [track, marker] : {std::pair{2, 126}, std::pair{0, 127}}) {
        SCOPED_TRACE(track);
        // A fresh instrument starts with an empty log, so only this reset's messages are counted.
        instrument = std::make_unique<test::SimulatedInstrument>(midi, clock);
        instrument->connectEditor();
        panel().ResetTrack(track);
        clock.advance(100);
        EXPECT_EQ(numbersSent(marker), run(120 + 16 * track));
        for (int k = 0; k < 16; ++k) {
            EXPECT_EQ(shown(16 * track + k), marker);
            EXPECT_EQ((*DM::T4_PRGE[0].Data)[static_cast<std::size_t>(120 + 16 * track + k)], marker);
        }
    }
    // A track outside 0-3 changes nothing.
    instrument->clearReceived();
    panel().ResetTrack(4);
    panel().ResetTrack(-1);
    clock.advance(100);
    EXPECT_EQ(nrpns().size(), 16u);
}

TEST_F(SequencerPanelCore, AGridEditStoresRedrawsAndReachesTheInstrument) {
    // Layer B is shown, so step indices map to bytes from 320.
    show(P, 200);
    panel().InitializeMe();
    redraws.clear();
    // Track 2, step 5: the grid raises the whole step index.
    row(2).ValueChanged = [this](int index, int value) { panel().SeqC_ValueChanged(2, index, value); };
    // The grid passes the whole step index: 37 is 16 * 2 + 5, stored at byte 320 + 37 = 357.
    row(2).ValueChanged(37, 64);
    clock.advance(100);
    EXPECT_EQ((*DM::T4_PRGE[0].Data)[357], 64);
    EXPECT_EQ(shown(37), 64);
    EXPECT_EQ(redraws, (std::vector<Redraw>{{2, row(2).columnOf(5).x}}));
    // The NRPN number is the buffer offset 357, with the new value 64.
    EXPECT_EQ(nrpns(), (std::vector<InstrumentCore::Nrpn>{{0, 357, 64}}));
}

TEST_F(SequencerPanelCore, ALabelClickOpensThePopUpByTheTracksCaptionStyle) {
    show(C, 768);
    // The panel is placed at y 23, so a click at y 311 opens the pop-up at y 334.
    box().place(0, 23, 1148, 694);
    row(1).Assoc = 1;
    DM::ComboWinON = 0;
    // On a pitch track (Assoc 1), the pop-up is kind "K" and ComboWinON becomes 5; the step passed
    // is 16 * track + column, which here is 16.
    panel().SeqC_Label_Click(1, 0, 137, 311);
    EXPECT_EQ(DM::ComboWinON, 5);
    row(1).Assoc = 0;
    DM::ComboWinON = 2;
    // On a non-pitch track, the pop-up is kind "S", and ComboWinON keeps whatever value it held.
    panel().SeqC_Label_Click(1, 3, 221, 311);
    EXPECT_EQ(DM::ComboWinON, 2);
    EXPECT_EQ(popUps, (std::vector<std::string>{"K 16 at 137,334 for 768", "S 19 at 221,334 for 768"}));
    // Without the pop-up nothing happens.
    SeqAE::hooks.ShowComboWin = nullptr;
    // With no pop-up hook, a click must simply return without calling anything.
    panel().SeqC_Label_Click(0, 0, 0, 0);
}

TEST_F(SequencerPanelCore, LeavingClearsTheStepMarksAndHidesAnOpenFunctionsWindow) {
    // Steps 2-9 are marked on every grid before leaving.
    for (int t = 0; t < 4; ++t) row(t).SelectSliders(2, 9, true);
    DM::SeqFun_Win = 0;
    panel().CloseMe();
    for (int t = 0; t < 4; ++t)
        for (int s = 0; s < 16; ++s) EXPECT_FALSE(row(t).selected(s));
    // While SeqFun_Win is 0, there is no window to hide.
    EXPECT_EQ(functionHides, 0);
    DM::SeqFun_Win = 1;
    panel().CloseMe();
    EXPECT_EQ(functionHides, 1);
    EXPECT_EQ(DM::SeqFun_Win, 1);  // hidden, still open
}

TEST_F(SequencerPanelCore, TheSyncLedsAndTheVoiceLinksAlwaysAgree) {
    show(C, 512);
    panel().InitializeMe();
    // One click keeps three things in step: the link flag, the voice panel's LED and this panel's
    // LED.
    panel().SLed_Click(2, true);
    EXPECT_TRUE(PM::SyncV[2]);
    EXPECT_TRUE(bench->cea[0].panel.SLed[2]->mValue);
    EXPECT_TRUE(box().leds[2]);
    panel().SLed_Click(2, false);
    EXPECT_FALSE(PM::SyncV[2]);
    EXPECT_FALSE(bench->cea[0].panel.SLed[2]->mValue);
    // A link made on a voice panel lights the sequencer panel's LED.
    EditX::SyncMode(1, true);
    EXPECT_TRUE(box().leds[1]);
}

TEST_F(SequencerPanelCore, HitTestingFindsOnlyInsideVisibleControlsAndForwardsInTheirCoordinates) {
    struct Row {
        int x, y, id;
    };
    // A point on a control's Left edge misses: x 16 misses control 107, whose rectangle starts at
    // 16, while x 20 hits. Likewise, 734 misses and 735 hits for control 101.
    for (const Row& r :
         {Row{735, 41, 101}, Row{734, 41, -1}, Row{799, 41, -1}, Row{798, 103, 101}, Row{20, 40, 107}, Row{16, 40, -1},
          Row{680, 115, 102}, Row{615, 35, 106}, Row{615, 70, 105}, Row{20, 540, 110}, Row{400, 400, -1}}) {
        EXPECT_EQ(panel().FindControl(r.x, r.y), r.id) << r.x << "," << r.y;
    }
    // 103 and 104 are never found, even where something stood.
    EXPECT_EQ(Par_Module::ZVQPAR[0][103]->Visible, false);

    // Layer B is shown, so knob changes are reported for base 200.
    show(P, 200);
    // A press between the controls answers false and keeps Cur_Cnt: no drag follows.
    panel().Cur_Cnt = 105;
    // A press that finds nothing leaves Cur_Cnt as it was, and the following drag does not turn
    // control 105.
    EXPECT_FALSE(panel().Event_MouseDown(400, 400));
    EXPECT_EQ(panel().Cur_Cnt, 105);
    control(105).SetValue(2);
    panel().Event_MouseDrag(615, 20);
    EXPECT_EQ(control(105).Value, 2);

    // The tempo knob: a press and a drag up turn it, reported for the shown layer.
    control(101).SetValue(100);
    // The press at the tempo knob makes it the current control and tags it with the shown layer.
    EXPECT_TRUE(panel().Event_MouseDown(766, 72));
    EXPECT_EQ(panel().Cur_Cnt, 101);
    EXPECT_EQ(control(101).L_ID, 200);
    // Dragging 20 pixels upward changes the knob's value.
    panel().Event_MouseDrag(766, 52);
    clock.advance(100);
    ASSERT_FALSE(nrpns().empty());
    // The tempo of layer B is offset 200 + 101 = 301, which is mapped to the instrument's number.
    EXPECT_EQ(nrpns().back().number, MapModule::toInstrument(301));
    EXPECT_NE(nrpns().back().value, 100);
    // The edit buffer holds the same value that was sent.
    EXPECT_EQ((*DM::T4_PRGE[0].Data)[301], nrpns().back().value);
}

TEST_F(SequencerPanelCore, TheWheelTurnsTheControlUnderTheLastMoveWhereverItsOwnPointLies) {
    show(P, 0);
    // With a wheel step of 1, one notch of 120 raises the value by 1, from 5 to 6.
    Pref_Module::Pref_Control[Pref_Module::kWheelStep] = 1;
    control(107).SetValue(5);
    (*DM::T4_PRGE[0].Data)[107] = 5;
    panel().Event_MouseMove(20, 40);
    // The wheel acts on the control under the last MouseMove at (20, 40), which is control 107,
    // not on its own point at (700, 300), and it returns false even when it turns that control.
    EXPECT_FALSE(panel().Event_MouseWheel(700, 300, 0, 120));
    clock.advance(100);
    EXPECT_EQ(nrpns(), (std::vector<InstrumentCore::Nrpn>{{0, static_cast<int>(MapModule::toInstrument(107)), 6}}));
    EXPECT_EQ((*DM::T4_PRGE[0].Data)[107], 6);
    // Over nothing, the wheel is not taken and nothing changes.
    panel().Event_MouseMove(400, 400);
    // After moving over empty space, the wheel finds no control, even though its own point lies on
    // control 107.
    EXPECT_FALSE(panel().Event_MouseWheel(20, 40, 0, 120));
    clock.advance(100);
    EXPECT_EQ(nrpns().size(), 1u);
}

TEST_F(SequencerPanelCore, PaintingDrawsTheBackgroundFourFramesEightControlsThenTheStatusLabel) {
    // The surface records each drawing call as text, so the order of the whole paint can be
    // compared in one check.
    struct Recording : SeqAE::Surface {
        std::vector<std::string> ops;
        void circles(int w, int h, float s) override {
            ops.push_back("circles " + std::to_string(w) + "x" + std::to_string(h) + " " + std::to_string(s));
        }
        void frame(const std::string& caption, int l, int t, int w, int h, float) override {
            ops.push_back(caption + " " + std::to_string(l) + "," + std::to_string(t) + " " + std::to_string(w) + "x" +
                          std::to_string(h));
        }
        void control(ZvkCon& c, float) override { ops.push_back("control " + std::to_string(c.xIndex)); }
        void statusLabel(float) override { ops.push_back("StatAE"); }
    } g;
    panel().RestoreMe();
    panel().PaintBUFF(g);
    // The first frame is 800 wide and the other three are 610. Controls 103 and 104 are not
    // painted, and the status label comes last.
    EXPECT_EQ(g.ops,
              (std::vector<std::string>{
                  "circles 1148x694 1.000000", "Sequencer 1 8,3 800x156", "Sequencer 2 8,168 610x156",
                  "Sequencer 3 8,335 610x156", "Sequencer 4 8,501 610x156", "control 101", "control 102", "control 105",
                  "control 106", "control 107", "control 108", "control 109", "control 110", "StatAE"}));
    // The status label as opened, and its caption repainting only itself.
    const LabelClass_V& l = bench->statAE;
    // The status label's position, size and text size.
    EXPECT_EQ((std::vector<int>{l.Left, l.Top, l.Width, l.Height, l.TextSize}),
              (std::vector<int>{830, 145, 230, 13, 11}));
    EXPECT_EQ(l.TextColor, 0xCEFDFDu);
    EXPECT_EQ(l.BackColor, 0x2E3335u);
    EXPECT_TRUE(l.HasBckColor && l.Visible && !l.Bold);
    box().repaints.clear();
    // A caption change repaints only the label's own rectangle.
    panel().StatAE_Caption("Tempo:   120");
    EXPECT_EQ(l.Caption, "Tempo:   120");
    EXPECT_EQ(box().repaints, (std::vector<test::Box::Rect>{{830, 145, 230, 13}}));
    // A change of the small layer panel's parameter while the panel is shown.
    show(P, 0);
    // With the panel shown, a change to the small layer panel's parameter 20 puts "caption:
    // value label" into the status label.
    PM::PRG_Parameter(0, 20, 64);
    const ZvkCon& changed = *Par_Module::ZVKPAR[0][20];
    EXPECT_EQ(l.Caption, changed.Caption + ":   " + changed.ValueLabel);
    EXPECT_NE(l.Caption, "Tempo:   120");
}

TEST_F(SequencerPanelCore, EndToEndTheInstrumentsStepsAndDumpsReachThePanelAndNothingGoesBack) {
    show(P, 0);
    // The sequencer panel is switched to, so incoming changes reach it.
    Module_Conf::Switch_Panels(1);
    midi.clearLog();
    redraws.clear();

    // A knob turned on the instrument: step 150 of layer A is grid 1's step 14.
    for (const Bytes& m : InstrumentCore::nrpn(0, 150, 88)) instrument->send(m);
    clock.advance(100);
    EXPECT_EQ(redraws, (std::vector<Redraw>{{1, row(1).columnOf(14).x}}));
    EXPECT_EQ(shown(30), 88);
    // Applying what the instrument sent must not echo anything back.
    EXPECT_TRUE(nothingSent());

    // The same for layer B leaves the grids alone.
    redraws.clear();
    // Offset 350 is layer B's, which is not shown: the byte is stored, but no grid redraws.
    for (const Bytes& m : InstrumentCore::nrpn(0, 350, 9)) instrument->send(m);
    clock.advance(100);
    EXPECT_TRUE(redraws.empty());
    EXPECT_EQ((*DM::T4_PRGE[0].Data)[350], 9);

    // A whole program from the instrument: the grids, controls and small panel follow.
    for (int k = 0; k < 64; ++k)
        instrument->programEdit[static_cast<std::size_t>(120 + k)] = static_cast<std::uint8_t>(k + 40);
    instrument->programEdit[101] = 144;
    // Destination 2 on track 0 should make grid 0 a pitch grid once the dump arrives.
    instrument->programEdit[107] = 2;
    midi.clearLog();
    bench->easm.canvas.calls.clear();
    // The time measured covers delivering the dump and the panel's response. It is only printed
    // and never asserted.
    const auto start = std::chrono::steady_clock::now();
    instrument->send(instrument->programEditDump());
    clock.advance(0);
    const auto took = std::chrono::steady_clock::now() - start;
    clock.advance(100);
    std::cout << "[ perf ] a program dump to the panel repainted: "
              << std::chrono::duration_cast<std::chrono::microseconds>(took).count() << " us\n";
    for (int k = 0; k < 64; ++k) EXPECT_EQ(shown(k), k + 40) << k;
    EXPECT_EQ(control(101).Value, 144);
    EXPECT_EQ(row(0).Assoc, 1);
    // The small panel's canvas was drawn on as part of the dump.
    EXPECT_FALSE(bench->easm.canvas.calls.empty());
    EXPECT_TRUE(nothingSent());
}

TEST_F(SequencerPanelCore, EachTabMakesTheLayerOrVoiceItsCaptionNamesCurrent) {
    std::vector<std::string> calls;
    // Each access call is recorded as "code,param" and then passed on to the real Access_Module.
    MIDI_Module::hooks.Access = [&calls](long long code, long long param, long long) {
        calls.push_back(std::to_string(code) + "," + std::to_string(param));
        Access_Module::Access(code, param, 0);
    };
    struct Row {
        int mode, shown, tab;
        // The click follows the tab's caption. "Voice 22" matches no voice and "layer b" differs
        // in case, so neither makes a call and the layer stays as it was.
        const char* caption;  // set on the tab before the click; null: as the panel set it
        const char* call;     // "" for none
        int layer;
        const char* tab0;
    };
    // In program mode, tab 0 gives 900 with the other layer (0 or 1); in combo mode, tab t gives
    // 901,t and layer 512 + 256 * t.
    const std::vector<Row> rows = {
        {P, 0, 0, nullptr, "900,1", 200, "Layer A"},    {P, 200, 0, nullptr, "900,0", 0, "Layer B"},
        {C, 512, 2, nullptr, "901,2", 1024, "Voice 1"}, {C, 1024, 0, nullptr, "901,0", 512, "Voice 1"},
        {C, 512, 3, nullptr, "901,3", 1280, "Voice 1"}, {C, 768, 1, nullptr, "901,1", 768, "Voice 1"},
        {C, 512, 1, "Voice 22", "", 512, "Voice 1"},    {P, 0, 0, "layer b", "", 0, "layer b"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.shown) + " tab " + std::to_string(r.tab));
        show(r.mode, r.shown);
        box().captions.clear();
        // Tabs 1-3 are opened before initialising, as the panel would have them.
        for (int t = 1; t < 4; ++t) panel().TBarL_Open(t);
        panel().InitializeMe();
        if (r.caption) box().captions[{"TBarL", r.tab}] = r.caption;
        calls.clear();
        panel().TBarL_Click(r.tab);
        EXPECT_EQ(calls, r.call[0] ? std::vector<std::string>{r.call} : std::vector<std::string>{});
        EXPECT_EQ(PM::Layer_ID, r.layer);
        EXPECT_EQ(caption("TBarL", 0), r.tab0);
    }
}

TEST_F(SequencerPanelCore, TheTrackButtonsResetOpenTheFunctionsWindowAndTheStepEditor) {
    show(P, 200);
    panel().InitializeMe();
    // Every byte is non-zero, so the reset sends clearing values for track 2.
    for (auto& b : *DM::T4_PRGE[0].Data) b = 3;
    panel().ButR_Click(2);
    clock.advance(100);
    std::vector<int> numbers;
    for (const auto& n : nrpns()) numbers.push_back(n.number);
    std::vector<int> expected;
    // Track 2 of layer B is steps 32-47, at offsets 352-367.
    for (int k = 32; k < 48; ++k) expected.push_back(320 + k);
    EXPECT_EQ(numbers, expected);

    std::vector<std::string> windows;
    SeqAE::hooks.HideSeqFn = [&] { windows.push_back("hide"); };
    SeqAE::hooks.ShowSeqFn = [&](int base) { windows.push_back("show " + std::to_string(base)); };
    SeqAE::hooks.ShowSE = [&](int base, int track) {
        windows.push_back("edit " + std::to_string(base) + " " + std::to_string(track));
    };
    DM::SeqFun_Win = 1;
    Seq_Module::SeqFunSeq = 3;
    // With the functions window open, it is hidden first and then shown for the new track, and
    // SeqFunSeq takes that track.
    panel().ButF_Click(1);
    EXPECT_EQ(Seq_Module::SeqFunSeq, 1);
    DM::SeqFun_Win = 0;
    // With the window closed, it is only shown.
    panel().ButF_Click(2);
    // The step-edit button opens the editor for the shown base and the button's track.
    panel().ButE_Click(3);
    EXPECT_EQ(windows, (std::vector<std::string>{"hide", "show 200", "show 200", "edit 200 3"}));
    EXPECT_EQ(Seq_Module::SeqFunSeq, 2);
}

TEST_F(SequencerPanelCore, TheDrawModeMenuUnderTheButtonSetsTheModeAndTheGridsCursor) {
    // The editor's bounds give the screen origin (200, 150) that the menu's place is worked out
    // from.
    EditX::hooks.Bounds = [] { return EditX::Place{200, 150, 1148}; };
    box().place(0, 23, 1148, 694);
    box().places[{"ButG", -1}] = {615, 6, 60, 18};
    dialogs.answerMenu(1);
    panel().ButG_Click();
    EXPECT_EQ(DM::GrMode, 1);
    EXPECT_TRUE(box().penCursor);
    ASSERT_EQ(dialogs.asked().size(), 1u);
    // 815 is 200 + 615. 197 is 150 + 23 + 6 + 18, which puts the menu just below the button.
    EXPECT_EQ(dialogs.asked()[0].text, "815,197");
    EXPECT_EQ(dialogs.asked()[0].options, (std::vector<std::string>{"Sliders", "Pen"}));
    dialogs.dismissMenu();
    // A dismissed menu keeps the mode, and the cursor is not set again.
    panel().ButG_Click();
    EXPECT_EQ(DM::GrMode, 1);
    EXPECT_EQ(box().cursorSets, 1);
    dialogs.answerMenu(0);
    panel().ButG_Click();
    EXPECT_EQ(DM::GrMode, 0);
    EXPECT_FALSE(box().penCursor);
}

}  // namespace
}  // namespace vx
