// The MIDI setup window's instance: its life cycle, switches, channel
// selector and the key-release scan, on the loopback and virtual time.
#include "midi/midi_io.h"

#include "midi/midi_intake.h"
#include "params/pglobals_module.h"
#include "setup_window_fixture.h"

namespace vx {
namespace {

using Op = LoopbackBackend::Op;

// A bare subclass of SetupWindowFixture, so that each test below runs under the SetupWindow suite
// name with the fixture's fresh module state.
class SetupWindow : public test::SetupWindowFixture {};

// The first MIDI_IO() call builds the instance lazily. It copies ClockOn into MIDIClock1 and shows
// part 0's channel counting from one, so a stored 4 appears as 5. It starts the repeating blink
// timer and leaves the window hidden.
TEST_F(SetupWindow, ReachingItCreatesAHiddenInstanceThatOpensInThePortsView) {
    MIDI_Module::ClockOn = true;
    Key_Piano_Module::MIDI_CH[0] = 4;
    EXPECT_FALSE(MIDI_IO::exists());
    MIDI_IO::Instance& w = MIDI_IO::MIDI_IO();
    EXPECT_TRUE(MIDI_IO::exists());
    EXPECT_EQ(MIDI_Module::Win_MIDI_IO, 1);
    EXPECT_EQ(w.view, MIDI_IO::kPortsView);
    EXPECT_TRUE(w.MIDIClock1);
    EXPECT_EQ(w.MChannel, 5);
    EXPECT_EQ(w.StatC.caption, MIDI_IO::kInterfaceHint);
    EXPECT_TRUE(w.TimerConn.isRepeating());
    // Merely reaching the instance must not post kShow; an empty notice list passes as well.
    EXPECT_TRUE(noticesOf(MIDI_IO::kTopic).empty() || noticesOf(MIDI_IO::kTopic).back().text != MIDI_IO::kShow);
}

// Access(502, 0, 0) is the show command: unlike a bare MIDI_IO() call, it both creates the
// instance and leaves kShow as the last notice on kTopic.
TEST_F(SetupWindow, ShowCommandCreatesTheInstanceAndAsksTheWindowToShow) {
    MIDI_Module::hooks.Access(502, 0, 0);
    EXPECT_TRUE(MIDI_IO::exists());
    auto n = noticesOf(MIDI_IO::kTopic);
    ASSERT_FALSE(n.empty());
    EXPECT_EQ(n.back().text, MIDI_IO::kShow);
}

// Closing destroys the instance, clears Win_MIDI_IO, stops the timer it owned and posts kEnded;
// the keyboard view chosen before the close is not remembered.
TEST_F(SetupWindow, AfterACloseAnArrivingParameterChangeCreatesAFreshHiddenInstance) {
    MIDI_IO::SetViews(MIDI_IO::kKeyboardView);
    MIDI_IO::Event_CancelClose();
    EXPECT_EQ(MIDI_Module::Win_MIDI_IO, 0);
    EXPECT_FALSE(MIDI_IO::exists());
    EXPECT_EQ(clock.activeCount(), 0u);  // the blink timer went with the instance
    EXPECT_EQ(noticesOf(MIDI_IO::kTopic).back().text, MIDI_IO::kEnded);

    // Four channel-0 controller messages, CC 99 and 98 picking the parameter and CC 6 and 38
    // carrying its value. Once SysexFilter has taken them, the window's instance exists again, but
    // hidden and back in the ports view.
    for (Bytes cc : {Bytes{0xB0, 99, 0}, Bytes{0xB0, 98, 5}, Bytes{0xB0, 6, 0}, Bytes{0xB0, 38, 64}})
        MIDI_Module::SysexFilter(cc);
    EXPECT_TRUE(MIDI_IO::exists());
    EXPECT_EQ(MIDI_Module::Win_MIDI_IO, 1);
    EXPECT_EQ(MIDI_IO::MIDI_IO().view, MIDI_IO::kPortsView);
}

// The click writes ClockOn at once rather than at close, so a fresh instance built after the close
// reads it back into MIDIClock1.
TEST_F(SetupWindow, ClockThruIsStoredAtOnceAndShownByAFreshInstance) {
    MIDI_IO::MIDIClock1_Clicked(true);
    EXPECT_TRUE(MIDI_Module::ClockOn);
    MIDI_IO::Event_CancelClose();
    EXPECT_TRUE(MIDI_IO::MIDI_IO().MIDIClock1);
    MIDI_IO::MIDIClock1_Clicked(false);
    EXPECT_FALSE(MIDI_Module::ClockOn);
}

// For each stored keyboard number, activation derives ChKbd from number >= 0, so -1 gives off
// while 0 and 3 give on. GONOT must be clear once each activation returns.
TEST_F(SetupWindow, ActivationShowsTheControllerSwitchFromTheStoredNumberWithTheBusyFlagClearAfter) {
    listEndpoints({"A", "B", "C", "D"}, {"A"});
    for (int number : {-1, 0, 3}) {
        MIDI_Module::MIDI_KBD_NUMBER = number;
        MIDI_IO::Event_Activate();
        EXPECT_EQ(MIDI_IO::MIDI_IO().ChKbd, number >= 0) << number;
        EXPECT_FALSE(Declarations::GONOT);
    }
}

// One row of the controller-switch table: the rows picked in the synthesizer selector (cbi) and
// the keyboard selector (cbk), the click, and the switch, stored number, name and keyboard-port
// wire ops expected after it.
struct SwitchCase {
    const char* name;
    int cbiRow;
    int cbkRow;
    bool startOn;  // the switch and the port before the click
    bool clickTo;
    bool switchAfter;
    // Also the endpoint the keyboard port must be joined to afterwards; -1 means none.
    int numberAfter;
    const char* nameAfter;
    std::vector<Op> wire;  // joins and parts of the keyboard port, in order
};

// Reading the rows: the same row as the synthesizer refuses the click and joins nothing. No
// keyboard row lets the switch turn on but stores and joins nothing. Row 1 parts, then joins, and
// stores 1 and "Keys". Turning off parts the port and stores -1 and an empty name.
TEST_F(SetupWindow, ControllerSwitch) {
    const SwitchCase cases[] = {
        {"same row as the synthesizer", 1, 1, false, true, false, -1, "", {}},
        {"no keyboard row", 0, -1, false, true, true, -1, "", {}},
        {"on with row 1", 0, 1, false, true, true, 1, "Keys", {Op::PartInput, Op::JoinInput}},
        {"off parts, empties the name and forgets the row", 0, 1, true, false, false, -1, "", {Op::PartInput}},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from reset modules, fresh flags and an empty loopback, so no row's joins
        // or log can leak into the next.
        resetModules();
        Declarations::InitFlags();
        midi = LoopbackBackend{};
        listEndpoints({"Doviz", "Keys"}, {"Doviz"});
        MIDI_Module::MIDI_KBD_NUMBER = -1;
        MIDI_IO::Instance& w = MIDI_IO::MIDI_IO();
        w.cbi.selected = c.cbiRow;
        w.cbk.selected = c.cbkRow;
        // The turning-off row first switches on and checks that the join happened, so the click
        // under test has a join to part.
        if (c.startOn) {
            MIDI_IO::ChKbd_Clicked(true);
            ASSERT_EQ(midi.joinedInput(InputPort::Keyboard), c.cbkRow);
        }
        // Clearing here leaves only the click under test in the log.
        midi.clearLog();

        MIDI_IO::ChKbd_Clicked(c.clickTo);

        EXPECT_EQ(w.ChKbd, c.switchAfter);
        EXPECT_EQ(MIDI_Module::MIDI_KBD_NUMBER, c.numberAfter);
        EXPECT_EQ(MIDI_Module::MIDI_KBD_STRING, c.nameAfter);
        // Only the keyboard port's joins and parts are compared; sends and synthesizer-port
        // entries are dropped.
        std::vector<Op> wire;
        for (const auto& e : midi.log())
            if ((e.op == Op::JoinInput || e.op == Op::PartInput) && e.port == InputPort::Keyboard) wire.push_back(e.op);
        EXPECT_EQ(wire, c.wire);
        EXPECT_EQ(midi.joinedInput(InputPort::Keyboard), c.numberAfter);
    }
}

// Turning off stores -1 as the keyboard number, so the next Event_Activate, which derives the
// switch from number >= 0, keeps it off.
TEST_F(SetupWindow, TheControllerSwitchOffKeepsTheSwitchOffAtTheNextActivation) {
    listEndpoints({"Doviz", "Keys"}, {"Doviz"});
    MIDI_IO::Instance& w = MIDI_IO::MIDI_IO();
    w.cbi.selected = 0;
    w.cbk.selected = 1;
    MIDI_IO::ChKbd_Clicked(true);
    MIDI_IO::ChKbd_Clicked(false);
    MIDI_IO::Event_Activate();
    EXPECT_FALSE(w.ChKbd);
}

// For each row the parts follow the table: choosing 5 gives parts 4, 5, 6, 7. The NRPN number 386
// is CC 99 = 3 and CC 98 = 2, since 3 * 128 + 2 = 386. The chosen channel appears twice among the
// pairs (5 twice for row 5), except for 16, which lists channels 0 to 15 once each.
TEST_F(SetupWindow, ChannelSelectorSetsTheGlobalChannelOnTheWire) {
    // NRPN 386 on the part's old channel, then CC 6 = 0 / CC 38 = value on
    // channels 0 up to the value and again from the value up to 15.
    struct Case {
        int chosen;
        std::array<int, 4> parts;
        std::vector<int> pairChannels;
    } cases[] = {
        {0, {0, 1, 2, 3}, {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {5, {4, 5, 6, 7}, {0, 1, 2, 3, 4, 5, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {13, {12, 13, 14, 15}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 13, 14, 15}},
        {16, {15, 1, 2, 3}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
    };
    // Joining one destination as the output lets sent() record every byte the change puts on the
    // wire.
    midi.addDestination("Doviz");
    midi.connectOutput(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        Key_Piano_Module::reset();
        // The NRPN goes out on this old channel, which is why each expected message starts with
        // 0xB2.
        Key_Piano_Module::MIDI_CH[0] = 2;  // the current part's channel before the change
        midi.clearSent();
        MIDI_IO::MChannel_Changed(c.chosen);
        EXPECT_EQ(MIDI_IO::MIDI_IO().MChannel, c.chosen);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(Key_Piano_Module::MIDI_CH[static_cast<std::size_t>(i)], c.parts[i]);
        const auto v = static_cast<std::uint8_t>(c.chosen);
        std::vector<Bytes> want{{0xB2, 99, 3}, {0xB2, 98, 2}, {0xB2, 6, 0}, {0xB2, 38, v}};
        for (int ch : c.pairChannels) {
            want.push_back({static_cast<std::uint8_t>(0xB0 + ch), 6, 0});
            want.push_back({static_cast<std::uint8_t>(0xB0 + ch), 38, v});
        }
        EXPECT_EQ(midi.sent(), want);
    }
    midi.clearSent();
    // Values 17 and -1 lie outside the accepted 0 to 16 and put nothing on the wire.
    MIDI_IO::MChannel_Changed(17);
    MIDI_IO::MChannel_Changed(-1);
    EXPECT_TRUE(midi.sent().empty());
}

// Part 0 on channel 0 is shown as 1. SetChannel then stores its argument unchanged into MChannel,
// so 0 stays 0.
TEST_F(SetupWindow, OpeningShowsTheCurrentPartsChannelCountingFromOne) {
    Key_Piano_Module::MIDI_CH = {0, 1, 2, 3};
    EXPECT_EQ(MIDI_IO::MIDI_IO().MChannel, 1);
    MIDI_IO::SetChannel(0);
    EXPECT_EQ(MIDI_IO::MIDI_IO().MChannel, 0);
}

// The global settings path must not create an instance just to update the selector.
TEST_F(SetupWindow, TheGlobalSettingsLeaveAClosedWindowAlone) {
    MIDI_IO::SetChannel(7);
    EXPECT_FALSE(MIDI_IO::exists());
}

// The key-release scan ---------------------------------------------------

class KeyScan : public test::SetupWindowFixture {
protected:
    static constexpr int kZ = 6;   // note key, semitone 0
    static constexpr int kO = 31;  // octave key: marked, plays nothing
    static constexpr int kF = 3;   // a key the player does not use

    // A joined destination lets the scan's note-ons and note-offs be read back from sent().
    void SetUp() override {
        SetupWindowFixture::SetUp();
        midi.addDestination("Doviz");
        midi.connectOutput(0);
    }
    // The key goes down and the player is handed its letter.
    void hold(int code, const char* letter) {
        keys.press(code);
        Key_Play_Module::PlayNoteON(letter);
    }
};

// StartTimerNote goes through MIDI_IO(), so it creates the instance as a side effect and starts
// the repeating TimerNote.
TEST_F(KeyScan, StartingItReachesTheWindow) {
    MIDI_IO::StartTimerNote();
    EXPECT_TRUE(MIDI_IO::exists());
    EXPECT_TRUE(MIDI_IO::TimerNote.isRepeating());
}

// kF is held but never marked in NOTE_KEY. The scan keeps running while it is down and sends
// nothing for it.
TEST_F(KeyScan, AHeldKeyThatPlaysNothingKeepsItRunning) {
    keys.press(kF);
    MIDI_IO::StartTimerNote();
    clock.advance(100);
    EXPECT_TRUE(MIDI_IO::TimerNote.running());
    EXPECT_TRUE(midi.sent().empty());
}

// The letter z plays note 36 at velocity 100 on channel 0, and its note-off repeats the note and
// velocity. A 10 ms advance is enough for a release to be seen. The o key is marked, so it keeps
// the scan alive, but it never sends.
TEST_F(KeyScan, AReleasedNoteKeySendsItsNoteOffWithinOneTickAndTheScanStopsOnceAllAreUp) {
    hold(kZ, "z");
    hold(kO, "o");
    clock.advance(30);
    EXPECT_EQ(midi.sent(), (std::vector<Bytes>{{0x90, 36, 100}}));

    keys.release(kZ);
    clock.advance(10);
    EXPECT_EQ(midi.sent(), (std::vector<Bytes>{{0x90, 36, 100}, {0x80, 36, 100}}));
    EXPECT_FALSE(Key_Play_Module::NOTE_KEY[kZ]);
    EXPECT_TRUE(MIDI_IO::TimerNote.running());  // o is still down

    keys.release(kO);
    clock.advance(10);
    EXPECT_FALSE(Key_Play_Module::NOTE_KEY[kO]);
    EXPECT_FALSE(MIDI_IO::TimerNote.running());
    EXPECT_EQ(midi.sent().size(), 2u);  // the octave key sends nothing
}

// Code 200 is marked but lies beyond the scanned range 0 to 127. It stays set, and since no
// scanned key is held, the first tick stops the timer.
TEST_F(KeyScan, OnlyKeyCodesUpTo127AreScanned) {
    Key_Play_Module::NOTE_KEY[200] = true;
    MIDI_IO::StartTimerNote();
    clock.advance(10);
    EXPECT_TRUE(Key_Play_Module::NOTE_KEY[200]);
    EXPECT_FALSE(MIDI_IO::TimerNote.running());
}

// The scan outlives the instance it was reached through, so closing the window does not cost a
// held note its note-off.
TEST_F(KeyScan, AKeyHeldWhileTheWindowClosesStillGetsItsNoteOff) {
    hold(kZ, "z");
    MIDI_IO::Event_CancelClose();
    keys.release(kZ);
    clock.advance(10);
    EXPECT_EQ(midi.sent(), (std::vector<Bytes>{{0x90, 36, 100}, {0x80, 36, 100}}));
}

// With keyState null every key reads as up, so the first tick sends z's note-off (two messages in
// all) and stops the timer.
TEST_F(KeyScan, WithoutAKeyStateSourceNoKeyCountsAsHeld) {
    Key_Play_Module::keyState = nullptr;
    hold(kZ, "z");
    clock.advance(10);
    EXPECT_FALSE(MIDI_IO::TimerNote.running());
    EXPECT_EQ(midi.sent().size(), 2u);
}

}  // namespace
}  // namespace vx
