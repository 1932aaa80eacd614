// The X-Y pad's model: what a position sets, when it is sent, the slot and
// preset handlers, the pacing of drags on the line and the "Timed reset".
#include "performance/pad_control.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "params/declaration_module.h"
#include "params/parameter_module.h"
#include "params/program_module.h"
#include "params/t4_module.h"
#include "params/virtual_parameters.h"
#include "support/intake_fixture.h"
#include "support/routed_edit.h"
#include "sysex/map_module.h"

namespace vx {
namespace {

// Parameters by data index with a maximum of their own; every set recorded.
class FakeParameters : public PadParameters {
public:
    std::map<std::int64_t, std::int64_t> maxima;
    std::vector<std::pair<std::int64_t, std::int64_t>> sets;

    std::optional<std::int64_t> max(std::int64_t index) const override {
        auto it = maxima.find(index);
        if (it == maxima.end()) return std::nullopt;
        return it->second;
    }
    void set(std::int64_t index, std::int64_t value) override { sets.emplace_back(index, value); }
};

class RecordingView : public PadView {
public:
    std::string preset;
    std::array<std::string, 4> slots;
    int repaints = 0;
    void showPreset(const std::string& name) override { preset = name; }
    void showSlot(PadSlot slot, const std::string& caption) override {
        slots[static_cast<std::size_t>(slot)] = caption;
    }
    void repaintPad() override { ++repaints; }
};

using Sets = std::vector<std::pair<std::int64_t, std::int64_t>>;

class PadModel : public test::ResetStateFixture {
protected:
    void SetUp() override {
        ResetStateFixture::SetUp();
        Parameter_Module::ContructPar();
        pad.setView(&view);
        pad.Open();
    }
    // A preset of the given rows, current.
    void slots(std::int64_t xa, std::int64_t xb, std::int64_t ya, std::int64_t yb) {
        pad.Set_PadX_A(xa);
        pad.Set_PadX_B(xb);
        pad.Set_PadY_A(ya);
        pad.Set_PadY_B(yb);
    }
    FakeParameters params;
    RecordingView view;
    PadControl pad{params};
};

TEST_F(PadModel, OpensOnTheFirstPresetWithItsSlotCaptions) {
    EXPECT_EQ(view.preset, "VCO 1-2 Shaping");
    EXPECT_EQ(view.slots, (std::array<std::string, 4>{"Osc 1 Shape/PW", "Mix", "Osc 2 Shape/PW", "Osc 2 Glide"}));
    EXPECT_EQ(pad.slotTag, (std::array<std::int64_t, 4>{2, 15, 8, 9}));
    EXPECT_FALSE(pad.timerRunning());
    EXPECT_TRUE(params.sets.empty());
}

TEST_F(PadModel, APositionScalesToEachSlotsRangeWithTheVerticalAxisInverted) {
    params.maxima = {{0, 127}, {1, 10}, {6, 127}};
    slots(0, -1, 6, -1);  // rows 0 and 6 are data 0 and 6
    struct Step {
        std::int64_t x, y;
        Sets sent;
    };
    const Step steps[] = {
        {0, 170, {}},                // both values 0: the first evaluation sends nothing
        {85, 170, {{0, 63}}},        // x only: Y stays
        {170, 170, {{0, 127}}},      // the right edge reaches the top
        {170, 85, {{6, 63}}},        // y only
        {170, 0, {{6, 127}}},        // the top edge is the maximum
        {170, 0, {}},                // nothing changed
        {1, 169, {{0, 0}, {6, 0}}},  // both axes
    };
    for (const Step& s : steps) {
        params.sets.clear();
        const int repaints = view.repaints;
        pad.Pad_Drag(s.x, s.y);
        EXPECT_EQ(params.sets, s.sent) << s.x << "," << s.y;
        EXPECT_EQ(view.repaints, repaints + (s.sent.empty() ? 0 : 1)) << "repaint only when sent";
        EXPECT_EQ(pad.Pad_X, s.x);
    }
}

TEST_F(PadModel, TheValueIsTheFloorOfPositionTimesMaximumOver170ForEveryTableMaximum) {
    for (std::int64_t max = 1; max <= 254; ++max) {
        params.maxima = {{0, max}};
        for (std::int64_t p = 0; p <= 170; ++p) {
            params.sets.clear();
            slots(0, -1, -1, -1);
            pad.m_Pad_ValueX = -1;  // force the axis out
            pad.Pad_Drag(p, 0);
            ASSERT_EQ(params.sets, (Sets{{0, p * max / 170}})) << "max " << max << " p " << p;
        }
    }
    // Where a double factor falls short: "Osc 1 Shape/PW" (103) reaches its top.
    params.maxima = {{2, 103}};
    slots(2, -1, -1, -1);
    params.sets.clear();
    pad.Pad_Drag(170, 0);
    EXPECT_EQ(params.sets, (Sets{{2, 103}}));
}

TEST_F(PadModel, TheAValueIsTheAxisTestAndAnEmptyASlotFollowsThePosition) {
    params.maxima = {{0, 1}, {1, 254}};
    slots(0, 1, -1, -1);  // a two-step A-X and a wide B-X
    for (std::int64_t x = 0; x <= 169; x += 13) pad.Pad_Drag(x, 170);
    EXPECT_TRUE(params.sets.empty()) << "B-X waits for A-X to flip";
    pad.Pad_Drag(170, 170);
    EXPECT_EQ(params.sets, (Sets{{0, 1}, {1, 254}}));

    params.sets.clear();
    slots(-1, 1, -1, -1);
    pad.Pad_Drag(10, 170);
    pad.Pad_Drag(11, 170);
    pad.Pad_Drag(11, 100);  // y moved; no Y slots, x constant
    EXPECT_EQ(params.sets, (Sets{{1, 14}, {1, 16}}));
}

TEST_F(PadModel, ASlotWithoutAParameterSendsNothingWhileTheOthersGo) {
    params.maxima = {{0, 127}, {8, 127}};
    slots(0, 120, 8, 194);  // a step row (data 132) and a name character (199) have no parameter here
    pad.Pad_Drag(170, 0);
    EXPECT_EQ(params.sets, (Sets{{0, 127}, {8, 127}}));
}

TEST_F(PadModel, DragsNeedAPressAndAreClampedToThePad) {
    params.maxima = {{0, 127}, {6, 127}};
    slots(0, -1, 6, -1);
    pad.padDragged(100, 100);
    EXPECT_TRUE(params.sets.empty()) << "no press yet";
    pad.padPressed();
    EXPECT_TRUE(params.sets.empty()) << "a press alone sends nothing";
    EXPECT_EQ(pad.Pad_X, 0);
    pad.padDragged(500, -40);
    EXPECT_EQ(pad.XXX, 170);
    EXPECT_EQ(pad.YYY, 0);
    EXPECT_EQ(params.sets, (Sets{{0, 127}, {6, 127}}));
}

TEST_F(PadModel, SlotAndPresetHandlersChooseStepAndIgnoreWhatTheyShould) {
    dialogs.answerMenu(-1);  // "NONE"
    pad.assignChanged(PadSlot::XB);
    EXPECT_EQ(pad.slotTag[1], -1);
    EXPECT_EQ(view.slots[1], "NONE");
    EXPECT_EQ(pad.PadPC->get_Pad_XB(), -1);
    dialogs.dismissMenu();  // answered 10000: ignored
    pad.assignChanged(PadSlot::XA);
    EXPECT_EQ(pad.slotTag[0], 2);
    dialogs.answerMenu(100);
    pad.assignChanged(PadSlot::XA);
    EXPECT_EQ(view.slots[0], "BPM Tempo");

    // The slot wheel stops at "NONE" and at the last step row; a turn of 0 does nothing.
    pad.Set_PadY_A(0);
    pad.assignWheel(PadSlot::YA, -1);
    pad.assignWheel(PadSlot::YA, -1);
    EXPECT_EQ(pad.slotTag[2], -1);
    pad.Set_PadY_A(170);
    pad.assignWheel(PadSlot::YA, 1);
    pad.assignWheel(PadSlot::YA, 1);
    EXPECT_EQ(pad.slotTag[2], 171);
    EXPECT_EQ(view.slots[2], "Seq 4 Step 16");
    pad.assignWheel(PadSlot::YA, 0);
    EXPECT_EQ(pad.slotTag[2], 171);

    // An edited preset shows its edit when chosen again.
    dialogs.answerMenu(3);
    pad.presetChanged();
    EXPECT_EQ(view.preset, "Amp Envelope");
    dialogs.answerMenu(0);
    pad.presetChanged();
    EXPECT_EQ(view.slots[0], "BPM Tempo");
    EXPECT_EQ(view.slots[1], "NONE");
    dialogs.dismissMenu();
    pad.presetChanged();
    EXPECT_EQ(pad.presetTag, 0);

    // The preset wheel stops at the first and the last preset.
    pad.presetWheel(-1);
    EXPECT_EQ(pad.presetTag, 0);
    for (int i = 0; i < 8; ++i) pad.presetWheel(1);
    EXPECT_EQ(pad.presetTag, 5);
    pad.presetWheel(0);
    EXPECT_EQ(pad.presetTag, 5);
    pad.Set_Preset(6);
    EXPECT_EQ(pad.presetTag, 5) << "past the list";
    EXPECT_TRUE(params.sets.empty()) << "choosing sends nothing";
}

TEST_F(PadModel, LoadingKeepsOneLoadedPresetAndRefusesShortBlocks) {
    PadPresetClass::Record first(100, 0), second(100, 0);
    first[0] = 'A';
    first[60] = 0;
    first[61] = 19;
    second[0] = 'B';
    second[61] = 20;
    pad.Set_Preset(2);
    pad.LoadPad(PadPresetClass::Record(60, 1));
    EXPECT_EQ(pad.presetTag, 2);
    EXPECT_EQ(pad.PadPC->Size(), 5);
    pad.LoadPad(first);
    EXPECT_EQ(pad.presetTag, 6);
    EXPECT_EQ(view.preset, "A");
    EXPECT_EQ(view.slots[0], "LPF Frequency");
    pad.LoadPad(second);
    EXPECT_EQ(pad.PadPC->Size(), 6);
    EXPECT_EQ(pad.presetTag, 6);
    EXPECT_EQ(view.preset, "B");
    EXPECT_EQ(pad.SavePad(), second);
}

// The real road: the virtual parameters through panel 0's controls and the
// routing to the wire, layers linked, four slots.
class PadOnTheWire : public test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        edit = std::make_unique<test::RoutedEdit>(midi, clock);
        Parameter_Module::ContructPar();
        T4_Module::InitializeParameters();
        Program_Module::SyncV[0] = true;
        pad = std::make_unique<PadControl>();
        pad->Open();
        midi.clearSent();
    }
    void TearDown() override {
        pad.reset();
        edit.reset();
        ServicesFixture::TearDown();
    }
    // The NRPNs on the wire as (number, value), checking each arrived whole.
    std::vector<std::pair<int, int>> nrpns() {
        std::vector<std::pair<int, int>> out;
        Bytes w = wire();
        EXPECT_EQ(w.size() % 12, 0u);
        for (std::size_t i = 0; i + 12 <= w.size(); i += 12) {
            EXPECT_EQ(w[i + 1], 99);
            EXPECT_EQ(w[i + 4], 98);
            EXPECT_EQ(w[i + 7], 6);
            EXPECT_EQ(w[i + 10], 38);
            out.emplace_back(w[i + 2] * 128 + w[i + 5], w[i + 8] * 128 + w[i + 11]);
        }
        return out;
    }
    static int byte(std::size_t at) { return (*Declaration_Module::T4_PRGE[0].Data)[at]; }
    static int nrpn(std::int64_t parameter) { return static_cast<int>(MapModule::toInstrument(parameter)); }
    std::unique_ptr<test::RoutedEdit> edit;
    std::unique_ptr<PadControl> pad;
};

TEST_F(PadOnTheWire, AFastDragNeverOutrunsTheLineAndEndsOnTheFinalPosition) {
    pad->padPressed();
    const std::int64_t start = clock.nowMs();
    for (int i = 1; i <= 200; ++i) {
        pad->padDragged(i % 171, 170 - i % 171);
        clock.advance(2);
    }
    pad->padReleased();
    clock.advance(200);
    const auto sent = nrpns();
    ASSERT_FALSE(sent.empty());
    // Eight NRPNs per evaluation (four slots on two layers), 3.84 ms each on the wire.
    const std::int64_t elapsed = clock.nowMs() - start;
    EXPECT_LE(static_cast<std::int64_t>(sent.size()) * 12 * 320 / 1000, elapsed + 31);
    EXPECT_LT(sent.size(), 200u * 8u / 2u) << "intermediate positions are skipped";
    // The last value of each parameter is the final position's: x 29, y 141.
    std::map<int, int> last;
    for (auto [n, v] : sent) last[n] = v;
    const int x = 200 % 171, y = 170 - x;
    EXPECT_EQ(last[nrpn(2)], x * 103 / 170);          // "Osc 1 Shape/PW"
    EXPECT_EQ(last[nrpn(202)], x * 103 / 170);        // and layer B
    EXPECT_EQ(last[nrpn(8)], (170 - y) * 103 / 170);  // "Osc 2 Shape/PW"
    EXPECT_EQ(byte(2), x * 103 / 170);
}

TEST_F(PadOnTheWire, SlowDragsAreEachSentAtTheirOwnEvent) {
    Program_Module::SyncV[0] = false;
    pad->Set_PadX_B(-1);
    pad->Set_PadY_A(-1);
    pad->Set_PadY_B(-1);
    pad->padPressed();
    for (int x = 10; x <= 100; x += 10) {
        const std::size_t before = wire().size();
        pad->padDragged(x, 0);
        EXPECT_EQ(wire().size(), before + 12) << "sent at the event, x " << x;
        clock.advance(50);
    }
}

TEST_F(PadOnTheWire, TimedResetEvaluatesEvery100MsAndStopsAfterTheRelease) {
    pad->setTimedReset(true);
    pad->padPressed();
    pad->padDragged(170, 170);
    EXPECT_TRUE(wire().empty()) << "nothing at the drag";
    clock.advance(100);
    EXPECT_FALSE(wire().empty());
    EXPECT_EQ(byte(2), 103);
    pad->padDragged(85, 170);
    pad->padReleased();
    EXPECT_TRUE(pad->timerRunning());
    clock.advance(100);
    EXPECT_EQ(byte(2), 51);
    EXPECT_FALSE(pad->timerRunning()) << "one last evaluation, then the timer stops";

    // Switching the LED off stops the timer; a position it had not taken goes at once.
    pad->padPressed();
    pad->padDragged(0, 170);
    EXPECT_TRUE(pad->timerRunning());
    clock.advance(200);  // the line is free again
    pad->padDragged(170, 170);
    pad->setTimedReset(false);
    EXPECT_FALSE(pad->timerRunning());
    EXPECT_EQ(byte(2), 103);
}

}  // namespace
}  // namespace vx
