// The editor on the real RtMidi back end over a JACK server the test starts,
// stops and starts again itself, against the simulated instrument as a process
// of its own: a server that stops or stands still never holds the editor, the
// ports part and the lists empty, and a new server is joined again by the
// names stored in the settings file. A message that cannot leave is refused,
// never reported as sent. Without jackd these tests report themselves skipped.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include "base/app_module.h"
#include "base/atomic_file.h"
#include "base/notifier.h"
#include "base/paths.h"
#include "base/quit_request.h"
#include "base/services.h"
#include "midi/midi_io.h"
#include "midi/midi_module.h"
#include "midi/midi_osx_module.h"
#include "midi/on_line_module.h"
#include "midi/rtmidi/jack_watch.h"
#include "midi/rtmidi/rtmidi_backend.h"
#include "support/instrument_core.h"
#include "support/instrument_process.h"
#include "support/intake_fixture.h"
#include "support/jack_server_process.h"
#include "support/jack_skip.h"
#include "support/jack_xrun_watch.h"
#include "support/real_time_scheduler.h"
#include "support/record_blocks.h"
#include "support/scripted_dialogs.h"
#include "sysex/zzzzz.h"

namespace vx {
namespace {

using test::InstrumentProcess;
using Clock = std::chrono::steady_clock;

class JackServerLoss : public ::testing::Test {
protected:
    void SetUp() override {
        server = std::make_unique<test::JackServerProcess>();
        if (!server->start()) VX_SKIP_WITHOUT_JACK("no JACK server of the test's own (" << server->error() << ")");
        active_ = true;
        folder_ = std::filesystem::temp_directory_path() / ("vx_jack_loss_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        setDataFolder(folder_);
        saved_ = services();
        services() = Services{&clock, &backend, &dialogs, &notifier};
        resetModules();
        ASSERT_TRUE(startInstrument()) << instrument.error();
        storeInstrumentNames();
        MIDI_OSX_Module::Initialize_MIDI_OSX();
        ASSERT_TRUE(MIDI_OSX_Module::clientCreated) << backend.lastError();
        ASSERT_EQ(backend.apiName(), "jack");
        MIDI_IO::Show();
        ASSERT_TRUE(onLine()) << "the instrument does not answer the setup window's poll";
    }

    void TearDown() override {
        if (!active_) return;
        MIDI_OSX_Module::KillMIDI_OSX();
        instrument.stop();
        services() = saved_;
        resetModules();
        setDataFolder({});
        std::filesystem::remove_all(folder_);
        server->stop();
    }

    static void resetModules() {
        test::resetIntakeState();
        MIDI_OSX_Module::reset();
        MIDI_IO::reset();
        on_line_module::reset();
        App::reset();
    }

    bool startInstrument() {
        InstrumentProcess::Options o;
        o.name = "Doviz Desktop " + std::to_string(::getpid());
        o.logPath = (folder_ / "instrument.log").string();
        return instrument.start(VX_INSTRUMENT_SIM, o);
    }

    void storeInstrumentNames() {
        std::string text;
        for (const std::string& line :
             {std::string("-1"), std::string("-1"), std::string("-1"), instrument.source(), std::string(),
              instrument.destination(), std::string("off"), std::string("off"), std::string("100"), std::string("0")})
            text += line + "\n\n";
        ASSERT_TRUE(saveFileAtomically(folder_ / App_Module::kMidiSettingsFile, text));
    }

    // The setup window says the instrument answered its poll. JACK joins a
    // moment after the call that asks, so a poll that went nowhere is repeated.
    bool onLine(int timeoutMs = 8000) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        do {
            MIDI_IO::Gtt_Action();
            if (clock.runUntil([] { return MIDI_IO::MIDI_IO().StatC.caption == MIDI_IO::kOnLine; }, 1000)) return true;
        } while (Clock::now() < deadline);
        return false;
    }

    static Bytes program(int n) {
        return ZZZZZ::Format_Doviz_Program(
            test::withBlock<T4_Program>(test::counting(400, static_cast<std::uint8_t>(n))), 0, n);
    }

    std::unique_ptr<test::JackServerProcess> server;
    test::RealTimeScheduler clock;
    RtMidiBackend backend{clock, {MidiSystem::Jack}};
    test::ScriptedDialogs dialogs;
    Notifier notifier;
    InstrumentProcess instrument;

private:
    bool active_ = false;
    std::filesystem::path folder_;
    Services saved_;
};

TEST_F(JackServerLoss, AStoppedServerNeverHoldsTheEditorAndANewOneIsJoinedByTheStoredNames) {
    // The server stops while programs go out back to back, as a bank send or
    // a few hundred knob turns would: the output's queue fills within 40 of them.
    server->signalStop();
    const auto start = Clock::now();
    int refused = 0, lastRefused = -1;
    for (int n = 0; n < 1000; ++n) {
        try {
            MIDI_OSX_Module::MSBMIDIActionOutSYX(program(n % 128));
        } catch (const std::runtime_error&) {
            ++refused;  // the send that finds the server gone says so
            lastRefused = n;
        }
    }
    const auto took = Clock::now() - start;
    EXPECT_LT(took, std::chrono::seconds(5));
    EXPECT_GE(refused, 1);
    EXPECT_LT(lastRefused, 900);  // then every port is parted: sends go nowhere, silently
    std::printf("1000 program sends while the server stopped: %lld ms, %d refused\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()), refused);
    server->stop();

    // The port lists empty and the setup window goes off-line.
    EXPECT_TRUE(clock.runUntil(
        [&] {
            return MIDI_Module::MIDIPORT_IN_COUNT == 0 && MIDI_Module::MIDIPORT_OUT_COUNT == 0 &&
                   backend.sourceCount() == 0 && backend.destinationCount() == 0;
        },
        5000));
    EXPECT_TRUE(MIDI_IO::MIDI_IO().cbi.rows.empty());
    EXPECT_TRUE(MIDI_IO::MIDI_IO().Cbo.rows.empty());
    EXPECT_EQ(MIDI_IO::MIDI_IO().StatC.caption, MIDI_IO::kNotConnected);
    EXPECT_NO_THROW(MIDI_OSX_Module::MSBMIDIActionOutSYX(program(0)));  // nothing joined: a no-op

    // A new server, the instrument on it again: the stored names join, the
    // window lists the ports again, and the instrument answers its poll.
    instrument.kill();
    ASSERT_TRUE(server->start()) << server->error();
    ASSERT_TRUE(startInstrument()) << instrument.error();
    EXPECT_TRUE(
        clock.runUntil([] { return !MIDI_IO::MIDI_IO().Cbo.rows.empty(); }, 3 * RtMidiBackend::kRetryMs + 5000));
    ASSERT_GE(MIDI_Module::MIDI_OUT_NUMBER, 0);
    ASSERT_GE(MIDI_Module::MIDI_IN_NUMBER, 0);
    EXPECT_EQ(MIDI_IO::MIDI_IO().Cbo.rows[static_cast<std::size_t>(MIDI_Module::MIDI_OUT_NUMBER)],
              instrument.destination());
    EXPECT_EQ(MIDI_Module::MIDI_OUT_STRING, instrument.destination());
    EXPECT_EQ(MIDI_Module::MIDI_IN_STRING, instrument.source());
    EXPECT_TRUE(onLine());
}

TEST_F(JackServerLoss, AMessageThatCannotLeaveIsRefusedNeverReportedAsSent) {
    const std::size_t largest = backend.largestMessage();
    ASSERT_GT(largest, 1000u);
    auto sysex = [](std::size_t size, std::uint8_t fill) {
        Bytes m(size, fill);
        m.front() = 0xF0;
        m.back() = 0xF7;
        return m;
    };
    auto arrived = [&](std::uint8_t fill, std::size_t size) {
        return clock.runUntil(
            [&] {
                for (auto& a : instrument.arrivals())
                    if (a.bytes.size() == size && a.bytes[1] == fill) return true;
                return false;
            },
            3000);
    };
    // Larger than a JACK MIDI port carries at once: RtMidi would drop it without a word.
    EXPECT_THROW(backend.send(sysex(largest + 1, 0x11)), std::runtime_error);
    // The largest one that fits leaves whole.
    test::despiteLateCycles("a message of the largest size", [&](int attempt) {
        const auto fill = static_cast<std::uint8_t>(0x21 + attempt);  // a fill of its own each time
        backend.send(sysex(largest, fill));
        return arrived(fill, largest);
    });
    EXPECT_FALSE(arrived(0x11, largest + 1));

    // A server that stands still takes nothing: once what it would take is
    // queued, a send waits a bounded time and is refused, and the next ones
    // are refused at once until the server moves again.
    ASSERT_EQ(::kill(server->pid(), SIGSTOP), 0);
    const auto start = Clock::now();
    int sent = 0, refused = 0, sentAfterRefusal = 0;
    for (int n = 0; n < 200; ++n) {
        try {
            backend.send(program(n % 128));
            ++sent;
            if (refused > 0) ++sentAfterRefusal;
        } catch (const std::runtime_error&) {
            ++refused;
        }
    }
    const auto took = Clock::now() - start;
    ::kill(server->pid(), SIGCONT);
    EXPECT_GT(sent, 0);
    EXPECT_GE(refused, 100);
    EXPECT_EQ(sentAfterRefusal, 0);
    EXPECT_LT(took, std::chrono::milliseconds(JackWatch::kStallMs + 2000));
    // Moving again, it takes messages as before.
    EXPECT_TRUE(clock.runUntil(
        [&] {
            try {
                backend.send(program(1));
                return true;
            } catch (const std::runtime_error&) {
                return false;
            }
        },
        5000));
    EXPECT_TRUE(onLine());
}

// Closing a client cancels libjack's threads wherever they are. The watch's
// notice of a server that stopped runs on one of them and takes a lock (the
// main thread's queue); closing while it runs must wait for it to end, or the
// lock stays taken for good and the editor hangs at its next look at the queue.
TEST(JackWatchClose, ANoticeOfTheServerStoppingEndsWholeBeforeTheClientGoes) {
    test::JackServerProcess server;
    if (!server.start()) VX_SKIP_WITHOUT_JACK("no JACK server of the test's own (" << server.error() << ")");
    std::mutex queue;
    std::atomic<bool> entered{false}, ended{false};
    JackWatch watch;
    std::string why;
    ASSERT_TRUE(watch.open(
        "vexaloom-watch-close", "",
        [&] {
            std::lock_guard<std::mutex> hold(queue);
            entered = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(300));  // a thread the machine put aside
            ended = true;
        },
        {}, &why))
        << why;
    server.signalStop();
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!entered && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(entered) << "the watch never heard the server stop";
    EXPECT_TRUE(watch.gone());
    watch.close();
    EXPECT_TRUE(ended);
    std::unique_lock<std::mutex> free(queue, std::try_to_lock);
    EXPECT_TRUE(free.owns_lock());
    server.stop();
}

}  // namespace
}  // namespace vx
