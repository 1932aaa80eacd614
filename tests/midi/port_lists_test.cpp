// The setup window's port lists and connection status, on the loopback and
// virtual time.
#include <stdexcept>

#include "midi/midi_intake.h"
#include "midi/midi_io.h"
#include "midi/midi_output.h"
#include "midi/on_line_module.h"
#include "midi/vuv_midi_module.h"
#include "params/pglobals_module.h"
#include "setup_window_fixture.h"
#include "support/simulated_instrument.h"

namespace vx {
namespace {

using Op = LoopbackBackend::Op;

// A MIDI system that can stop answering altogether.
class BrokenListing : public LoopbackBackend {
public:
    // When set, sourceCount throws instead of answering, so a rebuild meets a failing MIDI system
    // while the endpoints already added stay in the loopback.
    bool broken = false;
    // Only the source count fails; every other query still reaches the loopback unchanged.
    int sourceCount() override {
        if (broken) throw std::runtime_error("MIDI system gone");
        return LoopbackBackend::sourceCount();
    }
};

// Runs the setup window's list and choice code against a loopback it can break, and counts the
// polls each step issues.
class PortLists : public test::SetupWindowFixture {
protected:
    // The base setup runs first; only then is the MIDI service pointed at this fixture's system
    // and the poll counter wrapped around the hook the base left.
    void SetUp() override {
        SetupWindowFixture::SetUp();
        services().midi = &system;
        countPolls();
    }
    // Counts the polls through the command they issue, and still issues it.
    void countPolls() {
        // The current hook is captured by value so the wrapper still forwards every call; calling
        // countPolls again wraps whatever hook is installed at that moment.
        auto access = MIDI_Module::hooks.Access;
        MIDI_Module::hooks.Access = [this, access](int code, int a, int b) {
            // Only command code 405, the one a poll issues, raises the count.
            if (code == 405) ++polls;
            access(code, a, b);
        };
    }
    // Names are numbered from 1, so endpoints(3, 2) lists In 1, In 2, In 3 and Out 1, Out 2, and
    // row 2 is "In 3".
    void endpoints(int sources, int destinations) {
        for (int i = 0; i < sources; ++i) system.addSource("In " + std::to_string(i + 1));
        for (int i = 0; i < destinations; ++i) system.addDestination("Out " + std::to_string(i + 1));
    }
    std::vector<LoopbackBackend::LogEntry> joinsAndParts() const { return joinsAndParts(system); }
    // Keeps only port joins and parts by dropping sends and client opens and closes; it is static
    // so ConnectionStatus can read the log of its own loopback too.
    static std::vector<LoopbackBackend::LogEntry> joinsAndParts(const LoopbackBackend& backend) {
        std::vector<LoopbackBackend::LogEntry> out;
        for (const auto& e : backend.log())
            if (e.op != Op::Send && e.op != Op::OpenClient && e.op != Op::CloseClient) out.push_back(e);
        return out;
    }
    MIDI_IO::Instance& window() { return MIDI_IO::MIDI_IO(); }

    // The table-driven tests assign a fresh BrokenListing here, which empties its endpoints and
    // its log between cases.
    BrokenListing system;
    // Zeroed by hand wherever a test needs the polls of one step alone.
    int polls = 0;
};

// One row of the rebuild table: the endpoints listed, the stored numbers before, the rows selected
// and numbers after, and whether the keyboard switch ends on.
struct RebuildCase {
    const char* name;
    int sources, destinations;
    int in, kbd, out;                 // stored numbers
    int cbi, cbk, cbo;                // rows selected after the rebuild
    int inAfter, kbdAfter, outAfter;  // numbers after
    bool switchOn;
};

// As the table traces it, a stored number equal to or above its list's count falls back to row 0
// for input and output, while the keyboard keeps its number with no row selected. With no rows at
// all, each number becomes 0 and nothing is selected.
TEST_F(PortLists, RebuildMarksTheEndpointsInUseActivatesNothingAndPollsOnce) {
    const RebuildCase cases[] = {
        {"none stored", 2, 2, -1, -1, -1, -1, -1, -1, -1, -1, -1, false},
        {"in range", 3, 2, 2, 1, 1, 2, 1, 1, 2, 1, 1, true},
        {"at the count", 2, 2, 2, 2, 2, 0, -1, 0, 0, 2, 0, false},
        {"above the count", 2, 1, 5, 7, 3, 0, -1, 0, 0, 7, 0, false},
        {"no rows", 0, 0, 1, 0, 1, -1, -1, -1, 0, 0, 0, false},
    };
    // Each case starts from reset modules, fresh flags and a fresh system, with the hook wrapped
    // again and the count at zero.
    for (const RebuildCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetModules();
        Declarations::InitFlags();
        system = BrokenListing{};
        countPolls();
        polls = 0;
        endpoints(c.sources, c.destinations);
        MIDI_Module::MIDI_IN_NUMBER = c.in;
        MIDI_Module::MIDI_KBD_NUMBER = c.kbd;
        MIDI_Module::MIDI_OUT_NUMBER = c.out;
        // The switch is preset to the opposite of the expected result, so the later check proves
        // the rebuild set it. It ends on only in the case whose keyboard number names a listed
        // row.
        window().ChKbd = !c.switchOn;

        MIDI_IO::DisplayDevices();

        MIDI_IO::Instance& w = window();
        EXPECT_EQ(w.cbi.rows.size(), static_cast<std::size_t>(c.sources));
        // In every case the keyboard list mirrors the synthesizer input list.
        EXPECT_EQ(w.cbk.rows, w.cbi.rows);
        EXPECT_EQ(w.Cbo.rows.size(), static_cast<std::size_t>(c.destinations));
        EXPECT_EQ(w.cbi.selected, c.cbi);
        EXPECT_EQ(w.cbk.selected, c.cbk);
        EXPECT_EQ(w.Cbo.selected, c.cbo);
        EXPECT_EQ(MIDI_Module::MIDI_IN_NUMBER, c.inAfter);
        EXPECT_EQ(MIDI_Module::MIDI_KBD_NUMBER, c.kbdAfter);
        EXPECT_EQ(MIDI_Module::MIDI_OUT_NUMBER, c.outAfter);
        EXPECT_EQ(w.ChKbd, c.switchOn);
        // A rebuild marks rows but neither joins nor parts any port.
        EXPECT_TRUE(joinsAndParts().empty());
        EXPECT_FALSE(Declarations::GONOT);
        // Exactly one poll per rebuild, even with nothing stored or nothing listed.
        EXPECT_EQ(polls, 1);
        EXPECT_EQ(w.StatC.caption, MIDI_IO::kNotConnected);
    }
}

// Two sources plus seventy more make 72, yet each input list stops at 64 rows, kept in the order
// the back end lists them.
TEST_F(PortLists, RowsAreTheListedNamesInTheBackEndsOrderAtMost64) {
    system.addSource("Doviz");
    system.addSource("Keys");
    system.addDestination("Doviz");
    MIDI_IO::DisplayDevices();
    EXPECT_EQ(window().cbi.rows, (std::vector<std::string>{"Doviz", "Keys"}));
    EXPECT_EQ(window().cbk.rows, (std::vector<std::string>{"Doviz", "Keys"}));
    EXPECT_EQ(window().Cbo.rows, (std::vector<std::string>{"Doviz"}));

    for (int i = 0; i < 70; ++i) system.addSource("More " + std::to_string(i));
    MIDI_IO::DisplayDevices();
    EXPECT_EQ(window().cbi.rows.size(), 64u);
    EXPECT_EQ(window().cbk.rows.size(), 64u);
    // After a rebuild the device list reads as unchanged.
    EXPECT_FALSE(MIDI_IO::DeviceList_Changed());
}

// The first rebuild lists two sources; the second meets the broken count after a third source was
// added.
TEST_F(PortLists, AListingThatFailsKeepsTheRowsAndPollsNothing) {
    endpoints(2, 1);
    MIDI_IO::DisplayDevices();
    polls = 0;
    system.addSource("New");
    system.broken = true;
    MIDI_IO::DisplayDevices();
    // The rows from the earlier rebuild stay, and the failed rebuild issues no poll and leaves the
    // busy flag clear.
    EXPECT_EQ(window().cbi.rows.size(), 2u);
    EXPECT_EQ(polls, 0);
    EXPECT_FALSE(MIDI_IO::DeviceList_Changed());
    EXPECT_FALSE(Declarations::GONOT);
}

// One row of the choice table: the switch and busy state before, which handler gets which row, the
// wiring and polls expected, and the stored numbers, keyboard name and switch after.
struct ChoiceCase {
    const char* name;
    bool switchOn;
    bool busy;
    void (*choose)(int);
    int row;
    // Parts carry -1 as their endpoint; joins carry the row they join.
    std::vector<std::pair<Op, int>> wire;  // joins (with their endpoint) and parts
    int polls;
    int in, kbd, out;
    const char* kbdName;
    bool switchAfter;
};

// As the table traces it, choosing the keyboard's row for the synthesizer parts both inputs, joins
// row 1, and turns the keyboard off with number -1 and an empty name. Choosing the synthesizer's
// row for the keyboard changes nothing, and neither does any choice made while busy or with row
// -1.
TEST_F(PortLists, ChoosingARow) {
    const Op JI = Op::JoinInput, PI = Op::PartInput, JO = Op::JoinOutput, PO = Op::PartOutput;
    // Before each choice: sources In 1-3 and destinations Out 1-2 listed; the
    // synthesizer on row 0, the keyboard on row 1 (joined when the switch is on), the output on row 0.
    const ChoiceCase cases[] = {
        {"synthesizer input", false, false, MIDI_IO::cbi_Change, 2, {{PI, -1}, {JI, 2}}, 1, 2, -1, 0, "", false},
        {"synthesizer input on the keyboard's row",
         true,
         false,
         MIDI_IO::cbi_Change,
         1,
         {{PI, -1}, {PI, -1}, {JI, 1}},
         1,
         1,
         -1,
         0,
         "",
         false},
        {"output", false, false, MIDI_IO::Cbo_Change, 1, {{PO, -1}, {JO, 1}}, 1, 0, -1, 1, "", false},
        {"keyboard with the switch on",
         true,
         false,
         MIDI_IO::cbk_Change,
         2,
         {{PI, -1}, {JI, 2}},
         0,
         0,
         2,
         0,
         "In 3",
         true},
        {"keyboard on the synthesizer's row", true, false, MIDI_IO::cbk_Change, 0, {}, 0, 0, 1, 0, "In 2", true},
        {"keyboard with the switch off", false, false, MIDI_IO::cbk_Change, 2, {{PI, -1}}, 0, 0, -1, 0, "", false},
        {"synthesizer input while busy", true, true, MIDI_IO::cbi_Change, 2, {}, 0, 0, 1, 0, "In 2", true},
        {"output while busy", false, true, MIDI_IO::Cbo_Change, 1, {}, 0, 0, -1, 0, "", false},
        {"keyboard while busy", true, true, MIDI_IO::cbk_Change, 2, {}, 0, 0, 1, 0, "In 2", true},
        {"no row", true, false, MIDI_IO::cbi_Change, -1, {}, 0, 0, 1, 0, "In 2", true},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetModules();
        Declarations::InitFlags();
        system = BrokenListing{};
        countPolls();
        endpoints(3, 2);
        MIDI_Module::MIDI_IN_NUMBER = 0;
        MIDI_Module::MIDI_OUT_NUMBER = 0;
        // The keyboard starts on row 1 only when the case has the switch on; otherwise its number
        // is -1.
        MIDI_Module::MIDI_KBD_NUMBER = c.switchOn ? 1 : -1;
        MIDI_IO::DisplayDevices();
        // Every case starts with row 1 selected in the keyboard list, whatever the switch.
        window().cbk.selected = 1;
        // Activating the keyboard is what turns the switch on, as the next check requires.
        if (c.switchOn) MIDI_OSX_Module::MIDI_KBD_OSX_ACTIVATE();
        ASSERT_EQ(window().ChKbd, c.switchOn);
        // The log and count are cleared here so only the choice's own wiring and polls are
        // compared.
        system.clearLog();
        polls = 0;

        // The busy flag is held only around the choice and cleared at once, so it cannot reach the
        // checks that follow.
        Declarations::GONOT = c.busy;
        c.choose(c.row);
        Declarations::GONOT = false;

        std::vector<std::pair<Op, int>> wire;
        for (const auto& e : joinsAndParts()) wire.emplace_back(e.op, e.endpoint);
        EXPECT_EQ(wire, c.wire);
        EXPECT_EQ(polls, c.polls);
        EXPECT_EQ(MIDI_Module::MIDI_IN_NUMBER, c.in);
        EXPECT_EQ(MIDI_Module::MIDI_KBD_NUMBER, c.kbd);
        EXPECT_EQ(MIDI_Module::MIDI_OUT_NUMBER, c.out);
        EXPECT_EQ(MIDI_Module::MIDI_KBD_STRING, c.kbdName);
        EXPECT_EQ(window().ChKbd, c.switchAfter);
    }
}

TEST_F(PortLists, AKeyboardRowChosenWhileOffIsJoinedWhenTheSwitchGoesOn) {
    endpoints(3, 1);
    MIDI_Module::MIDI_KBD_NUMBER = -1;
    MIDI_IO::DisplayDevices();
    MIDI_IO::cbk_Change(2);
    EXPECT_EQ(system.joinedInput(InputPort::Keyboard), -1);
    // A row chosen while the switch was off is stored but not joined; only turning the switch on
    // joins row 2 and names it "In 3".
    MIDI_IO::ChKbd_Clicked(true);
    EXPECT_EQ(system.joinedInput(InputPort::Keyboard), 2);
    EXPECT_EQ(MIDI_Module::MIDI_KBD_STRING, "In 3");
}

// Connection status ------------------------------------------------------

class ConnectionStatus : public PortLists {
protected:
    // Swaps the breakable system for the fixture's loopback `midi` and puts the simulated
    // instrument on it before listing. Its endpoints are then the only ones listed, at row 0,
    // which the stored numbers of 0 activate.
    void SetUp() override {
        PortLists::SetUp();
        services().midi = &midi;
        instrument = std::make_unique<test::SimulatedInstrument>(midi, clock);
        MIDI_OSX_Module::GetDeviceNamesOSX();
        MIDI_Module::MIDI_IN_NUMBER = MIDI_Module::MIDI_OUT_NUMBER = 0;
        MIDI_OSX_Module::MIDI_IN_OSX_ACTIVATE();
        MIDI_OSX_Module::MIDI_OUT_OSX_ACTIVATE();
        MIDI_Module::installIntake();
    }
    void TearDown() override {
        instrument.reset();
        PortLists::TearDown();
    }
    const MIDI_IO::StatusLine& line() { return MIDI_IO::MIDI_IO().StatC; }
    // Counts the messages the instrument received that equal the five-byte request the opening
    // poll sends.
    int requestsSent() const {
        int n = 0;
        for (const Bytes& m : instrument->received()) n += m == Bytes{0xF0, 0x01, 0x26, 0x0E, 0xF7};
        return n;
    }

    // Held by pointer so a test can replace it; a new instrument puts its endpoints on the
    // loopback as if plugged back in.
    std::unique_ptr<test::SimulatedInstrument> instrument;
};

// With no answer the line takes the off-line colour in bold and blinks. Each 500 ms tick flips its
// visibility, so it is hidden on odd ticks and shown on even ones.
TEST_F(ConnectionStatus, WithNoAnswerTheLineBlinksNotConnected) {
    instrument->silent = true;
    MIDI_IO::Event_Activate();
    EXPECT_EQ(requestsSent(), 1);
    EXPECT_EQ(line().caption, "Not Connected");
    EXPECT_EQ(line().colour, 0xFF5959u);
    EXPECT_TRUE(line().bold);
    EXPECT_TRUE(line().visible);
    for (int tick = 1; tick <= 10; ++tick) {
        clock.advance(500);
        EXPECT_EQ(line().visible, tick % 2 == 0) << tick;
        EXPECT_EQ(line().caption, "Not Connected");
    }
    EXPECT_EQ(requestsSent(), 1);  // the endpoints did not change
}

// The answer arrives within 100 ms: the line goes steady white, not bold, and the blink timer
// stops, so two seconds later the caption has not moved.
TEST_F(ConnectionStatus, TheGlobalDumpSetsTheLineOnLineAndStopsTheBlink) {
    MIDI_IO::Event_Activate();
    clock.advance(100);
    EXPECT_EQ(line().caption, "VUV:  ZEZU4 ON-LINE");
    EXPECT_EQ(line().colour, 0xFFFFFFu);
    EXPECT_FALSE(line().bold);
    EXPECT_TRUE(line().visible);
    EXPECT_FALSE(MIDI_IO::MIDI_IO().TimerConn.running());
    clock.advance(2000);
    EXPECT_EQ(line().caption, "VUV:  ZEZU4 ON-LINE");
}

// An identity reply changes the caption at once but keeps the off-line colour and weight until the
// next tick. That tick comes 400 ms later here, turns the line steady white and stops the timer.
TEST_F(ConnectionStatus, AnIdentityReplyWhileOffLineTurnsSteadyWhiteAtTheNextTick) {
    instrument->silent = true;
    MIDI_IO::Event_Activate();
    clock.advance(100);
    instrument->sendIdentityReply(0x26, 0x41, 0x12);
    const std::string text = " VUV - Doviz Desktop- Main Software version: 4.1 Voice Software version: 1.2";
    EXPECT_EQ(line().caption, text);
    EXPECT_EQ(line().colour, 0xFF5959u);
    EXPECT_TRUE(line().bold);
    clock.advance(400);
    EXPECT_EQ(line().caption, text);
    EXPECT_EQ(line().colour, 0xFFFFFFu);
    EXPECT_FALSE(line().bold);
    EXPECT_TRUE(line().visible);
    EXPECT_FALSE(MIDI_IO::MIDI_IO().TimerConn.running());
}

// A caption set while the blink has the line hidden stays hidden until the next tick shows it.
TEST_F(ConnectionStatus, ACaptionSetWhileTheLineIsHiddenShowsAtTheNextTick) {
    instrument->silent = true;
    MIDI_IO::Gtt_Action();
    clock.advance(500);
    ASSERT_FALSE(line().visible);
    MIDI_IO::SetStatC("Connected - Device Unknown");
    EXPECT_FALSE(line().visible);
    clock.advance(500);
    EXPECT_TRUE(line().visible);
    EXPECT_EQ(line().caption, "Connected - Device Unknown");
}

// Opened without activation, the first tick puts up the interface hint and stops the timer.
TEST_F(ConnectionStatus, TheFirstTickFindsTheFirstTextAndStopsTheTimer) {
    MIDI_IO::MIDI_IO();
    clock.advance(500);
    EXPECT_EQ(line().caption, MIDI_IO::kInterfaceHint);
    EXPECT_FALSE(MIDI_IO::MIDI_IO().TimerConn.running());
}

// The window closes before the poll's answer arrives; the answer still sets on line but leaves no
// window behind.
TEST_F(ConnectionStatus, AGlobalDumpAfterTheWindowClosedLeavesTheLineAlone) {
    MIDI_IO::Event_Activate();
    MIDI_IO::Event_CancelClose();
    clock.advance(100);  // the answer to the activation's poll arrives
    EXPECT_FALSE(MIDI_IO::exists());
    EXPECT_EQ(MIDI_Module::Win_MIDI_IO, 0);
    EXPECT_TRUE(on_line_module::ON_LINE);  // the dump did arrive
}

// A source plugged in while off line is found at the next tick: the lists gain its row, a second
// request goes out and the line shows again. The tick after sends no third request.
TEST_F(ConnectionStatus, AnEndpointPluggedInWhileOffLineRebuildsTheListsAndPollsAgainWithinOneTick) {
    instrument->silent = true;
    MIDI_IO::Event_Activate();
    EXPECT_EQ(MIDI_IO::MIDI_IO().cbi.rows.size(), 1u);
    midi.addSource("Keys");
    clock.advance(500);
    EXPECT_EQ(MIDI_IO::MIDI_IO().cbi.rows, (std::vector<std::string>{"Doviz Desktop", "Keys"}));
    EXPECT_EQ(requestsSent(), 2);
    EXPECT_TRUE(line().visible);  // set off-line anew
    clock.advance(500);
    EXPECT_EQ(requestsSent(), 2);
}

TEST_F(ConnectionStatus, PortsWhoseEndpointsLeaveAndReturnUnderTheirNamesJoinAgainAtTheNextRebuild) {
    // The keyboard on a controller of its own, joined by its row.
    midi.addSource("Keys");
    MIDI_IO::Event_Activate();
    MIDI_IO::cbk_Change(1);
    MIDI_IO::ChKbd_Clicked(true);
    clock.advance(100);
    ASSERT_EQ(line().caption, MIDI_IO::kOnLine);
    ASSERT_EQ(midi.joinedInput(InputPort::Keyboard), 1);

    // Instrument and controller unplugged; a poll finds nobody and the blink
    // re-lists the endpoints without them.
    midi.removeSource(1);
    midi.removeSource(instrument->source());
    midi.removeDestination(instrument->destination());
    // Starts the blink, whose tick re-lists the endpoints.
    MIDI_IO::Gtt_Action();
    clock.advance(500);
    EXPECT_TRUE(window().cbi.rows.empty());
    EXPECT_EQ(MIDI_Module::MIDI_IN_STRING, "Doviz Desktop");  // the names stay: they join again

    // Back, in another order and after another device: each joins its own
    // endpoint at its new place, within one tick, and the poll is answered.
    midi.addSource("Other");
    midi.addSource("Keys");
    // The new instrument adds its endpoints after Other and Keys, so they land at new rows.
    instrument = std::make_unique<test::SimulatedInstrument>(midi, clock);
    midi.clearLog();
    const int before = requestsSent();
    clock.advance(500);
    // One tick rejoins each port to the endpoint carrying its stored name, whatever its new row,
    // and selects those rows; exactly one new request goes out.
    EXPECT_EQ(midi.joinedInput(InputPort::Synth), instrument->source());
    EXPECT_EQ(midi.joinedOutput(), instrument->destination());
    EXPECT_EQ(midi.joinedInput(InputPort::Keyboard), 1);
    EXPECT_EQ(window().cbi.selected, instrument->source());
    EXPECT_EQ(window().cbk.selected, 1);
    EXPECT_EQ(window().Cbo.selected, instrument->destination());
    EXPECT_EQ(requestsSent(), before + 1);
    clock.advance(instrument->replyDelayMs);
    EXPECT_EQ(line().caption, MIDI_IO::kOnLine);
    // A knob turn reaches it.
    MIDI_Module::Send_Command(5, 77);
    ASSERT_EQ(instrument->nrpnChanges().size(), 1u);
    EXPECT_EQ(instrument->nrpnChanges()[0].value, 77);

    // A later rebuild leaves the joined ports alone.
    midi.clearLog();
    midi.addSource("More");
    MIDI_IO::DisplayDevices();
    // With every port already joined to its named endpoint, a rebuild neither joins nor parts.
    EXPECT_TRUE(joinsAndParts(midi).empty());
}

// The lamp shows whether the last request was answered once its on-line test
// ends; a line that reads on line or off line then says the same, as for an
// instrument behind an interface that stays listed while it falls silent and
// answers again. Another caption is left alone.
TEST_F(ConnectionStatus, WhenTheOnLineTestEndsTheLineSaysWhatTheLampSays) {
    // Waits one on-line test period so the activation's poll is answered before the first check.
    MIDI_IO::Event_Activate();
    clock.advance(EditX::kOnLinePeriodMs);
    ASSERT_EQ(line().caption, MIDI_IO::kOnLine);
    // Each request is followed by a full on-line test period, so the lamp has settled when the
    // line is read.
    auto editBufferRequest = [&] {
        VUV_MIDI_Module::Dump_Request(VUV_MIDI_Module::kRequestProgramEdit, 0, 0);
        clock.advance(EditX::kOnLinePeriodMs);
    };

    instrument->silent = true;
    // Unanswered, the lamp goes off, the line reads not connected and the blink timer runs again.
    editBufferRequest();
    EXPECT_FALSE(on_line_module::ON_LINE);
    EXPECT_EQ(line().caption, MIDI_IO::kNotConnected);
    EXPECT_TRUE(MIDI_IO::MIDI_IO().TimerConn.running());

    instrument->silent = false;
    // Answered again, the lamp comes on, the line reads on line and the blink stops.
    editBufferRequest();
    EXPECT_TRUE(on_line_module::ON_LINE);
    EXPECT_EQ(line().caption, MIDI_IO::kOnLine);
    EXPECT_FALSE(MIDI_IO::MIDI_IO().TimerConn.running());

    // A caption other than the on-line and off-line texts survives an unanswered request.
    MIDI_IO::SetStatC("Connected - Device Unknown");
    instrument->silent = true;
    editBufferRequest();
    EXPECT_EQ(line().caption, "Connected - Device Unknown");
}

// Opening sends the request as its last message; the line reads not connected until the reply
// delay has passed.
TEST_F(ConnectionStatus, OpeningPollsAndTheAnswerPutsTheLineOnLine) {
    MIDI_IO::Event_Activate();
    EXPECT_EQ(instrument->received().back(), (Bytes{0xF0, 0x01, 0x26, 0x0E, 0xF7}));
    EXPECT_EQ(line().caption, "Not Connected");
    clock.advance(instrument->replyDelayMs);
    EXPECT_EQ(line().caption, "VUV:  ZEZU4 ON-LINE");
}

}  // namespace
}  // namespace vx
