/*
 * Checks the keyboard pass-through. MIDI_Module::KbdRead takes a packet list from the keyboard
 * port and forwards each whole message to the joined output. It mirrors notes on the current
 * part's channel to the note hooks, then lights the keyboard lamp. SetUp swaps NoteON_tm,
 * NoteOFF_tm and Trigger_KBD for recorders and joins the output to a "synth" destination, so each
 * test reads what was sent from midi.sent(), what was mirrored from keys and the lamp from
 * kbdLamps. TearDown resets both modules so hook and flag changes made here do not reach later
 * tests.
 */
#include "midi/keyboard_thru.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "midi/midi_intake.h"
#include "midi/midi_module.h"
#include "performance/key_piano_module.h"
#include "support/services_fixture.h"
#include "support/simulated_instrument.h"
#include "support/transport_state.h"

namespace vx {
namespace {

class KeyboardThru : public test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        test::resetTransportState();
        auto& h = MIDI_Module::hooks;
        h.NoteON_tm = [this](int n) { keys.push_back("on " + std::to_string(n)); };
        h.NoteOFF_tm = [this](int n) { keys.push_back("off " + std::to_string(n)); };
        h.Trigger_KBD = [this] { ++kbdLamps; };
        // Forwarded messages are read back from midi.sent(), which records what goes to this
        // joined destination.
        midi.connectOutput(midi.addDestination("synth"));
    }
    void TearDown() override {
        MIDI_Module::reset();
        Key_Piano_Module::reset();
        ServicesFixture::TearDown();
    }
    std::vector<std::string> keys;
    int kbdLamps = 0;
};

TEST_F(KeyboardThru, MessagesAreForwardedThenMirroredByTheRules) {
    struct Case {
        const char* what;
        bool clockThru, keyboardOpened;
        std::vector<Bytes> packets;
        std::vector<Bytes> forwarded;
        std::vector<std::string> mirrored;
    };
    // The rows trace the rules. 0x92 is forwarded but not mirrored, because the part plays on
    // channel 1. The packet 90 3C 64 80 3C 00 splits into two forwarded messages. SysEx spread
    // over three packets is swallowed, and only the C1 05 after its F7 goes out. Incomplete
    // messages forward nothing. In 90 90 3C 64 the first status is abandoned for the second.
    const Case cases[] = {
        {"clock, thru off", false, true, {{0xF8}}, {}, {}},
        {"clock, thru on", true, true, {{0xF8}}, {{0xF8}}, {}},
        {"song select, thru on", true, true, {{0xF3, 4}}, {{0xF3, 4}}, {}},
        {"note on, current part", false, true, {{0x90, 60, 100}}, {{0x90, 60, 100}}, {"on 60"}},
        {"note on, other channel", false, true, {{0x92, 60, 100}}, {{0x92, 60, 100}}, {}},
        {"velocity 0", false, true, {{0x90, 60, 0}}, {{0x90, 60, 0}}, {"off 60"}},
        {"note off", false, true, {{0x80, 61, 64}}, {{0x80, 61, 64}}, {"off 61"}},
        {"keyboard never opened", false, false, {{0x90, 60, 100}, {0x80, 60, 0}}, {{0x90, 60, 100}, {0x80, 60, 0}}, {}},
        {"channel 5 kept", false, true, {{0x95, 48, 90}}, {{0x95, 48, 90}}, {}},
        {"three notes",
         false,
         true,
         {{0x90, 60, 1}, {0x90, 64, 2}, {0x90, 67, 3}},
         {{0x90, 60, 1}, {0x90, 64, 2}, {0x90, 67, 3}},
         {"on 60", "on 64", "on 67"}},
        {"program change: two bytes", false, true, {{0xC0, 12}}, {{0xC0, 12}}, {}},
        {"pitch bend", false, true, {{0xE0, 0, 64}}, {{0xE0, 0, 64}}, {}},
        {"two messages in one packet",
         false,
         true,
         {{0x90, 60, 100, 0x80, 60, 0}},
         {{0x90, 60, 100}, {0x80, 60, 0}},
         {"on 60", "off 60"}},
        {"keyboard SysEx dropped",
         true,
         true,
         {{0xF0, 0x41, 0x10}, {0x42, 0x12, 0xF7}, {0xF0, 1, 2, 0xF7, 0xC1, 5}},
         {{0xC1, 5}},
         {}},
        {"cut short: nothing invented", false, true, {{0x90, 60}, {0xC0}, {0xB0}}, {}, {}},
        {"status where data belongs", false, true, {{0x90, 0x90, 60, 100}}, {{0x90, 60, 100}}, {"on 60"}},
    };
    // The recorders and the sent list only ever grow, so each case clears them before it runs.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        midi.clearSent();
        keys.clear();
        kbdLamps = 0;
        // ClockOn decides whether clock and song select pass through; VPiano_Win decides whether
        // notes are mirrored at all.
        MIDI_Module::ClockOn = c.clockThru;
        Key_Piano_Module::VPiano_Win = c.keyboardOpened;
        MIDI_Module::KbdRead(c.packets);
        EXPECT_EQ(midi.sent(), c.forwarded);
        EXPECT_EQ(keys, c.mirrored);
        // The lamp lights exactly once per call, even when nothing was forwarded, as in the
        // cut-short row.
        EXPECT_EQ(kbdLamps, 1);
    }
}

TEST_F(KeyboardThru, TheMirrorFollowsTheCurrentPartsChannel) {
    Key_Piano_Module::VPiano_Win = true;
    Key_Piano_Module::MIDI_CH[0] = 5;
    // 0x95 is channel 6, which matches MIDI_CH[0] = 5 counted from zero, so only note 62 is
    // mirrored.
    MIDI_Module::KbdRead({{0x90, 60, 100}, {0x95, 62, 100}});
    EXPECT_EQ(keys, (std::vector<std::string>{"on 62"}));
}

TEST_F(KeyboardThru, AFailureDropsTheRestOfTheListAndLeavesTheLampDark) {
    Key_Piano_Module::VPiano_Win = true;
    // The first message is forwarded before its mirror throws. The exception stays inside KbdRead,
    // the second message is never sent, and the lamp, lit only after a list finishes, stays dark.
    MIDI_Module::hooks.NoteON_tm = [](int) { throw std::runtime_error("keyboard window gone"); };
    MIDI_Module::KbdRead({{0x90, 60, 100}, {0x90, 62, 100}});
    EXPECT_EQ(midi.sent(), (std::vector<Bytes>{{0x90, 60, 100}}));
    EXPECT_EQ(kbdLamps, 0);
    MIDI_Module::hooks.NoteON_tm = {};
    // With the hook cleared, the next list completes and lights the lamp, so a failure does not
    // stop later lists.
    MIDI_Module::KbdRead({{0x90, 64, 100}});
    EXPECT_EQ(kbdLamps, 1);
}

TEST_F(KeyboardThru, EndToEndANoteFromTheKeyboardReachesTheInstrumentUnchanged) {
    MIDI_Module::reset();  // the transport's own hooks: keyboard reads go to the pass-through
    // reset dropped the recorder installed in SetUp, so the lamp counter is hooked again.
    MIDI_Module::hooks.Trigger_KBD = [this] { ++kbdLamps; };
    test::SimulatedInstrument synth(midi, clock);
    synth.connectEditor();
    int keyboard = midi.addSource("Keys");
    ASSERT_TRUE(midi.connectInput(InputPort::Keyboard, keyboard));
    MIDI_Module::installIntake();

    // The packet goes in on the keyboard source, through the intake to the pass-through, and out
    // to the instrument as the same three bytes on channel 4.
    midi.inject(keyboard, Bytes{0x93, 57, 80});
    EXPECT_EQ(synth.channelMessages(), (std::vector<Bytes>{{0x93, 57, 80}}));
    EXPECT_EQ(kbdLamps, 1);
}

}  // namespace
}  // namespace vx
