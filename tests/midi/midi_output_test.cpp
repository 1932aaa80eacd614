/*
 * Tests how MIDI_Module sends data to the connected output. Long SysEx goes out in 1 ms-paced
 * pieces whose size depends on MIDI_OUT_STRING, and updates go out in 256-byte pieces with no
 * pauses. Channel messages take their own length, and NRPNs become four controllers. Each test
 * runs on the fixture's loopback `midi` and virtual `clock`. Anything sent while a message is
 * being paced is held, then released in call order after its last piece, even when a piece fails.
 * Some tests swap in their own backend or scheduler through services() and put the fixture's back
 * afterwards.
 */
#include "midi/midi_output.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "midi/midi_module.h"
#include "params/declarations.h"
#include "params/program_module.h"
#include "performance/key_piano_module.h"
#include "support/services_fixture.h"
#include "support/transport_state.h"

namespace vx {
namespace {

// Builds an n-byte SysEx with F0 first and F7 last; inner bytes are i % 0x7F, so they stay below
// 0x80 and none reads as a status. For n == 1 the message is just F0, and for n == 0 it is empty.
Bytes sysexOfLength(std::size_t n) {
    Bytes m(n);
    for (std::size_t i = 0; i < n; ++i) m[i] = static_cast<std::uint8_t>(i % 0x7F);
    if (n > 0) m.front() = 0xF0;
    if (n > 1) m.back() = 0xF7;
    return m;
}

// Concatenates up to `count` packets starting at index `from`, so a run of pieces can be compared
// with the message it came from; with the SIZE_MAX default it runs to the last packet.
Bytes joined(const std::vector<Bytes>& packets, std::size_t from = 0, std::size_t count = SIZE_MAX) {
    Bytes all;
    for (std::size_t i = from; i < packets.size() && i - from < count; ++i)
        all.insert(all.end(), packets[i].begin(), packets[i].end());
    return all;
}

class MidiOutput : public test::ServicesFixture {
protected:
    // Each test starts from a reset transport state with one destination connected; a failed
    // connect stops SetUp before any test body runs.
    void SetUp() override {
        ServicesFixture::SetUp();
        test::resetTransportState();
        synth = midi.addDestination("synth");
        ASSERT_TRUE(midi.connectOutput(synth));
    }
    int synth = -1;
};

// Names beginning with "ds" in any case take 12-byte pieces and all others take 3-byte pieces,
// e.g. 446 bytes gives 148×3+2 = 149 pieces or 37×12+2 = 38. Under 50 bytes the message leaves
// whole, and an empty one still leaves as one empty packet.
TEST_F(MidiOutput, LongSysexLeavesInPacedPiecesSizedByTheOutputName) {
    struct Size {
        std::size_t length;
        std::size_t pieces3, last3, pieces12, last12;
    };
    const Size sizes[] = {
        {0, 1, 0, 1, 0},   {1, 1, 1, 1, 1},      {49, 1, 49, 1, 49},
        {50, 17, 2, 5, 2}, {446, 149, 2, 38, 2}, {1177, 393, 1, 99, 1},
    };
    struct Name {
        const char* name;
        bool large;
    };
    const Name names[] = {{"", false},  {"d", false},  {"ds", true},  {"DS", true},
                          {"Ds", true}, {"dsX", true}, {"xds", false}};
    for (const auto& size : sizes) {
        for (const auto& name : names) {
            SCOPED_TRACE(std::string("name '") + name.name + "', length " + std::to_string(size.length));
            MIDI_Module::MIDI_OUT_STRING = name.name;
            // Sent packets and the log are cleared on each pass, but the clock keeps running, so
            // times are measured from startMs.
            midi.clearSent();
            midi.clearLog();
            int pausesBefore = clock.pauseCount();
            auto startMs = clock.nowMs();
            Bytes message = sysexOfLength(size.length);

            MIDI_Module::Send_sysex(true, message);

            std::size_t pieces = name.large ? size.pieces12 : size.pieces3;
            std::size_t last = name.large ? size.last12 : size.last3;
            ASSERT_EQ(midi.sent().size(), pieces);
            EXPECT_EQ(midi.sent().back().size(), last);
            EXPECT_EQ(joined(midi.sent()), message);
            // 1 ms per piece from the first piece to the last, in one pause.
            const bool paced = size.length >= 50;
            const std::int64_t pacedMs = paced ? static_cast<std::int64_t>(pieces) : 0;
            ASSERT_EQ(midi.log().size(), pieces);
            EXPECT_EQ(midi.log().front().timeMs, startMs);
            EXPECT_EQ(midi.log().back().timeMs - midi.log().front().timeMs, pacedMs);
            EXPECT_EQ(clock.nowMs() - startMs, pacedMs);
            EXPECT_EQ(clock.pauseCount() - pausesBefore, paced ? 1 : 0);
        }
    }
}

// With the `false` flag, 1177 = 392×3 + 1, so 3-byte pieces leave F7 as the 393rd piece on its
// own.
TEST_F(MidiOutput, TheLastPieceOfAComboDumpIsTheClosingByteAlone) {
    Bytes dump = sysexOfLength(1177);
    MIDI_Module::Send_sysex(false, dump);
    ASSERT_EQ(midi.sent().size(), 393u);
    EXPECT_EQ(midi.sent().back(), Bytes{0xF7});
}

// Sent packets are not cleared between the two sends, so the second count adds up: 60 bytes are 5
// pieces of 12 for "dsUSB", then 20 pieces of 3 for "Doviz".
TEST_F(MidiOutput, PieceSizeFollowsTheOutputChosenForEachMessage) {
    MIDI_Module::MIDI_OUT_STRING = "dsUSB";
    MIDI_Module::Send_sysex(true, sysexOfLength(60));
    EXPECT_EQ(midi.sent().size(), 5u);
    MIDI_Module::MIDI_OUT_STRING = "Doviz";
    MIDI_Module::Send_sysex(true, sysexOfLength(60));
    EXPECT_EQ(midi.sent().size(), 5u + 20u);
}

// 257 bytes give one full 256-byte piece and a 1-byte piece; an empty update sends no packet at
// all, unlike the empty SysEx above.
TEST_F(MidiOutput, UpdateLeavesIn256BytePiecesWithoutPauses) {
    struct Case {
        std::size_t length, pieces, last;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{256, 1, 256}, Case{257, 2, 1}}) {
        SCOPED_TRACE(c.length);
        midi.clearSent();
        Bytes update(c.length, 0x33);
        MIDI_Module::Send_sysex_OS(true, update);
        ASSERT_EQ(midi.sent().size(), c.pieces);
        if (c.pieces) {
            EXPECT_EQ(midi.sent().back().size(), c.last);
        }
        EXPECT_EQ(joined(midi.sent()), update);
    }
    EXPECT_EQ(clock.pauseCount(), 0);
}

// The wire has to match the snapshot taken before sending, so the bytes sent after the first yield
// must not be read from the caller's buffer.
TEST_F(MidiOutput, ChangingTheCallersBufferDuringThePausesDoesNotChangeTheWire) {
    Bytes message = sysexOfLength(300);
    const Bytes original = message;
    // Due at once: runs at the yield after the first piece.
    clock.singleShot(0, [&] { std::fill(message.begin(), message.end(), 0x55); });
    MIDI_Module::Send_sysex(true, message);
    EXPECT_EQ(joined(midi.sent()), original);
}

// The outer 1177-byte message takes 393 paced ms, and the nested 60-byte one then takes 20 more.
// The timer at 400 therefore lands inside the nested pacing, and its program change follows the
// note sent at 20.
TEST_F(MidiOutput, SendsMadeDuringThePausesLeaveAfterTheLastPieceInCallOrder) {
    Bytes outer = sysexOfLength(1177);
    Bytes nested = sysexOfLength(60);
    std::size_t sentWhenNestedReturned = 0;
    bool heldDuringTimer = false;
    clock.singleShot(5, [&] {
        heldDuringTimer = MIDI_Module::OutputHeld();
        MIDI_Module::Send_CC(true, 0xB0, 7, 100);
    });
    clock.singleShot(10, [&] {
        std::size_t before = midi.sent().size();
        MIDI_Module::Send_sysex(true, nested);
        // A nested send made while output is held returns without sending anything.
        sentWhenNestedReturned = midi.sent().size() - before;
    });
    clock.singleShot(20, [&] { MIDI_Module::Send_CC(true, 0x91, 60, 0); });
    // Fires while the held nested message is being paced: held as well.
    clock.singleShot(400, [&] { MIDI_Module::Send_CC(true, 0xC0, 3, 3); });

    MIDI_Module::Send_sysex(true, outer);

    EXPECT_TRUE(heldDuringTimer);
    EXPECT_EQ(sentWhenNestedReturned, 0u);
    EXPECT_FALSE(MIDI_Module::OutputHeld());
    const auto& wire = midi.sent();
    ASSERT_EQ(wire.size(), 393u + 1u + 20u + 1u + 1u);
    EXPECT_EQ(joined(wire, 0, 393), outer);
    EXPECT_EQ(wire[393], (Bytes{0xB0, 7, 100}));
    EXPECT_EQ(joined(wire, 394, 20), nested);
    EXPECT_EQ(wire[414], (Bytes{0x91, 60, 0}));
    // Program change 0xC0 leaves as two bytes, so the third argument is dropped.
    EXPECT_EQ(wire[415], (Bytes{0xC0, 3}));

    // Nothing is held any more: the next message goes straight out.
    MIDI_Module::Send_CC(true, 0xB0, 1, 2);
    EXPECT_EQ(midi.sent().back(), (Bytes{0xB0, 1, 2}));
}

// The NRPN is due at 60 ms, within the 149 paced ms of the dump, so its four controllers wait.
// They are logged at 149, when the last piece has gone.
TEST_F(MidiOutput, AnNrpnSentWhileADumpIsOnItsWayLeavesAfterTheDump) {
    Bytes dump = sysexOfLength(446);
    clock.singleShot(60, [&] { MIDI_Module::Send_NRPN(300, 77); });

    MIDI_Module::Send_sysex(true, dump);

    const auto& wire = midi.sent();
    ASSERT_EQ(wire.size(), 149u + 4u);
    EXPECT_EQ(joined(wire, 0, 149), dump);
    EXPECT_EQ(std::vector<Bytes>(wire.begin() + 149, wire.end()),
              (std::vector<Bytes>{{0xB0, 0x63, 2}, {0xB0, 0x62, 44}, {0xB0, 0x06, 0}, {0xB0, 0x26, 77}}));
    EXPECT_EQ(midi.log().back().timeMs, 149);
}

// Sending the pieces takes `costMs` of the clock every `every` pieces.
class SlowBackend : public LoopbackBackend {
public:
    // Every `every`-th send advances the shared clock by `costMs`, so sending itself uses up paced
    // time.
    SlowBackend(VirtualScheduler& clock, int every, int costMs) : clock_(clock), every_(every), cost_(costMs) {}
    void send(const Bytes& packet) override {
        LoopbackBackend::send(packet);
        if (++sends_ % every_ == 0) clock_.advance(cost_);
    }

private:
    VirtualScheduler& clock_;
    int every_, cost_, sends_ = 0;
};

// The single pause only tops up to pieces × 1 ms. With 14 ms already spent it pauses 135, and when
// sending alone takes 298 ms no pause is added.
TEST_F(MidiOutput, TimeSpentSendingCountsTowardsThePacedTimeAndLatenessIsNotAdded) {
    struct Case {
        int every, costMs;
        std::int64_t pausedMs, totalMs;  // for a 446-byte message of 149 pieces
    };
    const Case cases[] = {
        {10, 1, 149 - 14, 149},  // 14 ms spent sending: the one pause makes up the rest
        {1, 2, 0, 298},          // sending alone takes longer: nothing is added to it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.every) + " " + std::to_string(c.costMs));
        SlowBackend slow(clock, c.every, c.costMs);
        slow.connectOutput(slow.addDestination("synth"));
        services().midi = &slow;
        const auto startMs = clock.nowMs();
        const auto pausedBefore = clock.pausedMs();

        MIDI_Module::Send_sysex(true, sysexOfLength(446));

        EXPECT_EQ(clock.pausedMs() - pausedBefore, c.pausedMs);
        EXPECT_EQ(clock.nowMs() - startMs, c.totalMs);
        EXPECT_EQ(slow.sent().size(), 149u);
        // Restores the fixture's backend, since `slow` goes out of scope at the end of this pass.
        services().midi = &midi;
    }
}

// A clock whose pauses come back early, as a sleep woken by a signal may.
class ShortPausingClock : public VirtualScheduler {
public:
    // For positive ms, (ms + 1) / 2 rounds half up, so a 149 ms request pauses 75.
    void pause(int ms) override { VirtualScheduler::pause((ms + 1) / 2); }
};

// Each pause asks for what is left of the 149 paced ms: 149, 74, 37, 18, 9, 4, 2 and 1. These
// halve to the listed pauses, which add up to exactly 149.
TEST_F(MidiOutput, APauseThatComesBackEarlyIsTakenAgainUntilThePacedTimeHasPassed) {
    ShortPausingClock shortClock;
    services().scheduler = &shortClock;

    MIDI_Module::Send_sysex(true, sysexOfLength(446));

    EXPECT_EQ(shortClock.nowMs(), 149);
    EXPECT_EQ(shortClock.pauseCount(), 8);  // 75, 37, 19, 9, 5, 2, 1, 1
    EXPECT_EQ(midi.sent().size(), 149u);
    services().scheduler = &clock;
}

class FailingBackend : public LoopbackBackend {
public:
    int failAt = -1;  // index of the send that throws
    void send(const Bytes& packet) override {
        // `calls` is incremented before the compare, so failAt = 4 throws on the fifth send and
        // that piece never reaches the loopback.
        if (calls++ == failAt) throw std::runtime_error("output failed");
        LoopbackBackend::send(packet);
    }
    int calls = 0;
};

// 100 bytes make 34 pieces of 3, and the fifth one throws. The held note still goes out after the
// exception, and the hold is cleared, so the following note-off leaves straight away.
TEST_F(MidiOutput, AFailedPieceEndsTheMessageButHeldSendsStillLeave) {
    FailingBackend failing;
    failing.connectOutput(failing.addDestination("synth"));
    services().midi = &failing;
    failing.failAt = 4;
    // Due at once: sent at the yield after the first piece, so held.
    clock.singleShot(0, [&] { MIDI_Module::Send_CC(true, 0x90, 60, 100); });

    EXPECT_THROW(MIDI_Module::Send_sysex(true, sysexOfLength(100)), std::runtime_error);

    ASSERT_EQ(failing.sent().size(), 5u);  // four pieces, then the held note
    EXPECT_EQ(failing.sent().back(), (Bytes{0x90, 60, 100}));
    EXPECT_FALSE(MIDI_Module::OutputHeld());
    MIDI_Module::Send_CC(true, 0x80, 60, 0);
    EXPECT_EQ(failing.sent().back(), (Bytes{0x80, 60, 0}));
}

// Each argument is cut to one byte (0x1B0 → 0xB0). Status bytes below 0x80, F0 and F7 send
// nothing, and single-byte system messages drop both data values.
TEST_F(MidiOutput, ChannelMessagesLeaveWithTheirOwnLength) {
    struct Case {
        std::int64_t status, d1, d2;
        Bytes wire;  // empty: nothing sent
    };
    const Case cases[] = {
        {0xC0, 10, 10, {0xC0, 10}},                 // program change: no running-status duplicate
        {0xC5, 7, 7, {0xC5, 7}},                    //
        {0xD2, 64, 0, {0xD2, 64}},                  // channel pressure
        {0x90, 60, 100, {0x90, 60, 100}},           // note on
        {0x85, 60, 0, {0x85, 60, 0}},               // note off
        {0xB0, 32, 2, {0xB0, 32, 2}},               // bank select
        {0xE3, 0, 64, {0xE3, 0, 64}},               // pitch bend
        {0xF8, 0, 0, {0xF8}},                       // clock
        {0xFE, 1, 2, {0xFE}},                       // active sensing
        {0xF6, 1, 2, {0xF6}},                       // tune request
        {0xF1, 0x23, 9, {0xF1, 0x23}},              // quarter frame
        {0xF3, 4, 9, {0xF3, 4}},                    // song select
        {0xF2, 1, 2, {0xF2, 1, 2}},                 // song position
        {0x1B0, 0x107, 0x140, {0xB0, 0x07, 0x40}},  // each value taken as one byte
        {0x7F, 1, 2, {}},                           // no status
        {0x00, 0, 0, {}},                           //
        {0xF0, 1, 2, {}},                           // SysEx has no length of its own
        {0xF7, 1, 2, {}},                           //
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        midi.clearSent();
        MIDI_Module::Send_CC(true, c.status, c.d1, c.d2);
        if (c.wire.empty()) {
            EXPECT_TRUE(midi.sent().empty());
        } else {
            ASSERT_EQ(midi.sent().size(), 1u);
            EXPECT_EQ(midi.sent()[0], c.wire);
        }
    }
}

// Number and value are split into 7-bit halves, e.g. 1535 = 11×128 + 127 and 200 = 1×128 + 72.
// They are sent as CC 0x63/0x62 and then 0x06/0x26 on the channel held in
// Key_Piano_Module::MIDI_CH[0].
TEST_F(MidiOutput, NrpnSplitsNumberAndValueIntoFourControllersOnThePartsChannel) {
    struct Case {
        std::int64_t number, value;
        std::uint8_t nMsb, nLsb, vMsb, vLsb;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0},          {127, 127, 0, 127, 0, 127}, {128, 128, 1, 0, 1, 0},
        {1535, 200, 11, 127, 1, 72}, {1536, 511, 12, 0, 3, 127}, {1919, 5, 14, 127, 0, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        midi.clearSent();
        MIDI_Module::Send_NRPN(c.number, c.value);
        std::vector<Bytes> expected = {
            {0xB0, 0x63, c.nMsb}, {0xB0, 0x62, c.nLsb}, {0xB0, 0x06, c.vMsb}, {0xB0, 0x26, c.vLsb}};
        EXPECT_EQ(midi.sent(), expected);
    }
    EXPECT_EQ(clock.pauseCount(), 0);

    Key_Piano_Module::MIDI_CH[0] = 9;
    midi.clearSent();
    MIDI_Module::Send_NRPN(5, 64);
    EXPECT_EQ(midi.sent(), (std::vector<Bytes>{{0xB9, 0x63, 0}, {0xB9, 0x62, 5}, {0xB9, 0x06, 0}, {0xB9, 0x26, 64}}));
}

// Numbers above 1919 or below 0, values above 511 or below 0, and channel 16 each make the NRPN
// send nothing.
TEST_F(MidiOutput, OutOfRangeNrpnSendsNothing) {
    const std::pair<std::int64_t, std::int64_t> cases[] = {{1920, 5}, {-1, 5}, {2000, 5}, {5, 512}, {5, -1}};
    for (auto [n, v] : cases) MIDI_Module::Send_NRPN(n, v);
    Key_Piano_Module::MIDI_CH[0] = 16;  // no channel
    MIDI_Module::Send_NRPN(5, 5);
    EXPECT_TRUE(midi.sent().empty());
}

// With no output connected, the SysEx, update and NRPN sends return without sending, pausing or
// leaving output held.
TEST_F(MidiOutput, NoOutputJoinedMakesEverySendASilentNoOp) {
    midi.disconnectOutput();
    MIDI_Module::Send_sysex(true, sysexOfLength(100));
    MIDI_Module::Send_sysex_OS(true, sysexOfLength(300));
    MIDI_Module::Send_NRPN(5, 5);
    EXPECT_TRUE(midi.sent().empty());
    EXPECT_FALSE(MIDI_Module::OutputHeld());
}

}  // namespace
}  // namespace vx
