// The toolbar's MIDI lamps on virtual time.
#include "midi/midi_indicator.h"

#include "midi/midi_intake.h"
#include "setup_window_fixture.h"

namespace vx {
namespace {

using Lamp = MIDIIndicator::Lamp;

// The lamps are the toolbar's shared indicator; each repaint shows up as a notice under its topic.
class MidiLamps : public test::SetupWindowFixture {
protected:
    MIDIIndicator& lamps = ToolBarClass::M_INDI;

    // Maps each lamp to its own trigger so a loop can cover all three.
    void trigger(Lamp lamp) {
        switch (lamp) {
            case Lamp::In:
                lamps.Trigger_IN();
                break;
            case Lamp::Kbd:
                lamps.Trigger_KBD();
                break;
            case Lamp::Out:
                lamps.Trigger_OUT();
                break;
        }
    }
    // Each notice becomes a pair of lamp index and lit value, 1 for lit and 0 for dark.
    std::vector<std::pair<int, int>> repaints() const {
        std::vector<std::pair<int, int>> out;
        for (const auto& n : noticesOf(MIDIIndicator::kTopic)) out.emplace_back(n.index, n.value);
        return out;
    }
};

TEST_F(MidiLamps, EachLampLightsAloneAndGoesDarkHalfASecondLater) {
    for (Lamp lamp : {Lamp::In, Lamp::Kbd, Lamp::Out}) {
        SCOPED_TRACE(static_cast<int>(lamp));
        notices.clear();
        trigger(lamp);
        for (Lamp other : {Lamp::In, Lamp::Kbd, Lamp::Out}) EXPECT_EQ(lamps.lit(other), other == lamp);
        // At 499 ms the lamp is still lit; it goes dark at exactly 500.
        clock.advance(499);
        EXPECT_TRUE(lamps.lit(lamp));
        clock.advance(1);
        EXPECT_FALSE(lamps.lit(lamp));
        EXPECT_EQ(repaints(), (std::vector<std::pair<int, int>>{{lamp, 1}, {lamp, 0}}));
    }
}

// Triggers at 0, 300 and 600 push the dark moment to 1100. Only two repaints appear, so a trigger
// while lit publishes nothing.
TEST_F(MidiLamps, StaysLitUntilHalfASecondAfterTheLastTriggerAndRepaintsOnlyOnChange) {
    lamps.Trigger_OUT();
    clock.advance(300);
    lamps.Trigger_OUT();
    clock.advance(300);
    lamps.Trigger_OUT();
    clock.advance(499);
    EXPECT_TRUE(lamps.M_OUT());
    clock.advance(1);
    EXPECT_FALSE(lamps.M_OUT());
    EXPECT_EQ(repaints(), (std::vector<std::pair<int, int>>{{Lamp::Out, 1}, {Lamp::Out, 0}}));
    EXPECT_EQ(clock.activeCount(), 0u);  // the lamp timer fires once per arming
}

// In, lit at 0, goes dark at 500, while Kbd, lit at 400, stays lit until 900.
TEST_F(MidiLamps, ALampsTimerLeavesTheOthersLit) {
    lamps.Trigger_IN();
    clock.advance(400);
    lamps.Trigger_KBD();
    clock.advance(100);
    EXPECT_FALSE(lamps.M_IN());
    EXPECT_TRUE(lamps.M_KBD());
    EXPECT_FALSE(lamps.M_OUT());
}

TEST_F(MidiLamps, SynthesizerTrafficLightsTheInLampButClockDoesNot) {
    // F8 is MIDI clock and lights nothing; a control change lights In.
    MIDI_Module::SysexFilter(Bytes{0xF8});
    EXPECT_FALSE(lamps.M_IN());
    MIDI_Module::SysexFilter(Bytes{0xB0, 7, 100});
    EXPECT_TRUE(lamps.M_IN());
    EXPECT_FALSE(lamps.M_OUT());
}

TEST_F(MidiLamps, TheSendersAndTheKeyboardPortReachTheirLampsThroughTheHooks) {
    MIDI_Module::hooks.Trigger_OUT();
    EXPECT_TRUE(lamps.M_OUT());
    MIDI_Module::hooks.Trigger_KBD();
    EXPECT_TRUE(lamps.M_KBD());
    EXPECT_FALSE(lamps.M_IN());
}

}  // namespace
}  // namespace vx
