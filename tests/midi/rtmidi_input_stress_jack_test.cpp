// Inputs joined and parted over and over while the simulated instrument floods
// them, on a JACK server of the test's own with short periods, so RtMidi's
// input thread is inside the callback at the moment of many of the parts. A
// part may never leave it a context that is gone, and what reaches the main
// thread is only whole messages of the join that is current. Without jackd
// this test reports itself skipped.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "midi/rtmidi/rtmidi_backend.h"
#include "support/instrument_core.h"
#include "support/instrument_process.h"
#include "support/jack_server_process.h"
#include "support/jack_skip.h"
#include "support/jack_spinners.h"
#include "support/real_time_scheduler.h"

namespace vx {
namespace {

TEST(RtMidiInputs, JoinsAndPartsUnderAFloodOfMidiNeverCrashAndDeliverOnlyTheCurrentJoin) {
    test::JackServerProcess server(128);  // about 375 cycles a second
    if (!server.start()) VX_SKIP_WITHOUT_JACK("no JACK server of the test's own (" << server.error() << ")");
    test::RealTimeScheduler clock;
    RtMidiBackend backend(clock, {MidiSystem::Jack});
    ASSERT_TRUE(backend.openClient("Vexaloom")) << backend.lastError();
    test::InstrumentProcess synth;
    test::InstrumentProcess::Options o;
    o.name = "Doviz Desktop " + std::to_string(::getpid());
    ASSERT_TRUE(synth.start(VX_INSTRUMENT_SIM, o)) << synth.error();
    // A short SysEx message, 24 times every cycle.
    const Bytes dump{0xF0, 0x7D, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0xF7};
    ASSERT_TRUE(synth.command("flood 24 " + test::toHex(dump)));

    int source = -1;
    for (int i = 0, n = backend.sourceCount(); i < n; ++i)
        if (backend.sourceName(i) == synth.source()) source = i;
    ASSERT_GE(source, 0);

    bool joined[2] = {false, false};
    long delivered = 0, strangers = 0, whileParted = 0;
    backend.setInputHandler([&](InputPort port, const std::vector<Bytes>& packets) {
        if (!joined[static_cast<int>(port)]) ++whileParted;
        for (const Bytes& p : packets) {
            ++delivered;
            if (p != dump) ++strangers;
        }
    });

    constexpr int kCycles = 2000;
    for (int i = 0; i < kCycles; ++i) {
        // Mostly the synthesizer's port; every third cycle the keyboard's too.
        const InputPort port = i % 3 == 2 ? InputPort::Keyboard : InputPort::Synth;
        const int p = static_cast<int>(port);
        ASSERT_TRUE(backend.connectInput(port, source)) << "cycle " << i;
        joined[p] = true;
        // JACK joins at a later cycle: now and then part only once MIDI flows,
        // at any point of a cycle.
        if (i % 4 == 0) {
            const long seen = delivered;
            clock.runUntil([&] { return delivered > seen; }, 20);
        }
        backend.disconnectInput(port);
        joined[p] = false;
        if (i % 4 == 2) clock.runFor(1);  // packets posted before the part are dropped
    }
    EXPECT_EQ(whileParted, 0);

    // Joined for good: whole messages keep coming.
    ASSERT_TRUE(backend.connectInput(InputPort::Synth, source));
    joined[0] = true;
    const long before = delivered;
    EXPECT_TRUE(clock.runUntil([&] { return delivered > before + 100; }, 5000));
    std::printf("%d joins and parts under a flood; %ld messages delivered\n", kCycles, delivered);

    // The client closes (the editor quits, or picks another system) while
    // MIDI arrives, and opens again.
    for (int round = 0; round < 10; ++round) {
        backend.closeClient();
        joined[0] = false;
        ASSERT_TRUE(backend.openClient("Vexaloom")) << backend.lastError();
        source = -1;
        for (int i = 0, n = backend.sourceCount(); i < n; ++i)
            if (backend.sourceName(i) == synth.source()) source = i;
        ASSERT_GE(source, 0);
        ASSERT_TRUE(backend.connectInput(InputPort::Synth, source));
        joined[0] = true;
        const long seen = delivered;
        clock.runUntil([&] { return delivered > seen; }, 200);
    }
    EXPECT_EQ(strangers, 0);
    EXPECT_EQ(whileParted, 0);
    backend.closeClient();
    synth.stop();
}

// The client closes while MIDI floods in, 20 times over with a thread
// spinning on every core, so that RtMidi's input threads are late for their
// cycles: no callback may run on a port that is gone. The spinning stops
// after a minute whatever happens.
TEST(RtMidiInputs, ClosingUnderAFloodWithEveryCoreBusyNeverCrashes) {
    test::JackServerProcess server(128);
    if (!server.start()) VX_SKIP_WITHOUT_JACK("no JACK server of the test's own (" << server.error() << ")");
    test::RealTimeScheduler clock;
    test::InstrumentProcess synth;
    test::InstrumentProcess::Options o;
    o.name = "Doviz Busy " + std::to_string(::getpid());
    ASSERT_TRUE(synth.start(VX_INSTRUMENT_SIM, o)) << synth.error();
    const Bytes dump{0xF0, 0x7D, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0xF7};
    ASSERT_TRUE(synth.command("flood 24 " + test::toHex(dump)));
    RtMidiBackend backend(clock, {MidiSystem::Jack});
    long delivered = 0;
    backend.setInputHandler(
        [&](InputPort, const std::vector<Bytes>& packets) { delivered += static_cast<long>(packets.size()); });
    const auto began = std::chrono::steady_clock::now();
    test::Spinners busy(static_cast<int>(std::max(2u, std::thread::hardware_concurrency())), std::chrono::seconds(60));
    for (int round = 0; round < 20; ++round) {
        ASSERT_TRUE(backend.openClient("Vexaloom")) << "round " << round << ": " << backend.lastError();
        int source = -1;
        for (int i = 0, n = backend.sourceCount(); i < n; ++i)
            if (backend.sourceName(i) == synth.source()) source = i;
        ASSERT_GE(source, 0) << "round " << round;
        ASSERT_TRUE(backend.connectInput(InputPort::Synth, source));
        const long seen = delivered;
        clock.runUntil([&] { return delivered > seen; }, 500);
        backend.closeClient();
    }
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began);
    std::printf("20 closes under a flood with every core busy in %lld ms; %ld messages delivered\n",
                static_cast<long long>(took.count()), delivered);
    EXPECT_GT(delivered, 0);
    synth.stop();
}

}  // namespace
}  // namespace vx
