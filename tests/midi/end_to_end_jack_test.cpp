// The editor's MIDI layer on the real RtMidi back end, over a JACK server on
// the dummy driver, against the simulated instrument running as a process of
// its own (tests/tools/instrument_sim.cpp). Ports are joined by the names
// stored in the settings file, as at start-up; what arrives goes through the
// editor's own intake, dispatcher, dump intakes, received-change timer and
// bank reception. `make test` starts the server; without one these tests
// report themselves skipped.
#include <gtest/gtest.h>
#include <jack/jack.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "base/app_module.h"
#include "base/atomic_file.h"
#include "base/commands.h"
#include "base/notifier.h"
#include "base/paths.h"
#include "base/quit_request.h"
#include "base/services.h"
#include "editor/access_module.h"
#include "editor/editx.h"
#include "editor/module_conf.h"
#include "files/bank_collection.h"
#include "files/os_update.h"
#include "librarian/module_list.h"
#include "librarian/renwin.h"
#include "midi/dump_intake.h"
#include "midi/midi_intake.h"
#include "midi/midi_io.h"
#include "midi/midi_module.h"
#include "midi/midi_osx_module.h"
#include "midi/midi_output.h"
#include "midi/on_line_module.h"
#include "midi/rtmidi/jack_server.h"
#include "midi/rtmidi/rtmidi_backend.h"
#include "midi/status_lines.h"
#include "midi/vuv_midi_module.h"
#include "params/declaration_module.h"
#include "params/declarations.h"
#include "params/pglobals_module.h"
#include "params/program_module.h"
#include "performance/key_piano_module.h"
#include "support/instrument_core.h"
#include "support/instrument_process.h"
#include "support/intake_fixture.h"
#include "support/jack_editor_fixture.h"
#include "support/jack_skip.h"
#include "support/jack_spinners.h"
#include "support/jack_xrun_watch.h"
#include "support/real_time_scheduler.h"
#include "support/record_blocks.h"
#include "support/scripted_dialogs.h"
#include "sysex/map_module.h"
#include "sysex/zzzzz.h"
#include "transfer/bank_objects.h"
#include "transfer/bank_queue.h"
#include "transfer/m_rec.h"
#include "transfer/m_tran.h"
#include "transfer/write_spooler.h"

namespace vx {
namespace {

using test::InstrumentCore;
using test::InstrumentProcess;
using test::JackEndToEnd;
using test::XrunWatch;
using VUV_MIDI_Module::Dump_Request;
using Clock = std::chrono::steady_clock;

constexpr double kWireBytesPerSecond = 3125.0;  // 31,250 baud, 10 bits a byte
constexpr int kSpinners = 4;                    // threads that load the machine while a bank is sent

constexpr std::uint8_t kProgramDump = 0x02, kComboDump = 0x22;

bool isDump(const Bytes& m, std::uint8_t command) { return m.size() > 3 && m[0] == 0xF0 && m[3] == command; }
bool isProgramDump(const Bytes& m) { return isDump(m, kProgramDump); }

std::vector<Bytes> dumpsOf(const std::vector<InstrumentProcess::Arrival>& arrivals, std::uint8_t command) {
    std::vector<Bytes> out;
    for (auto& a : arrivals)
        if (isDump(a.bytes, command)) out.push_back(a.bytes);
    return out;
}

std::vector<Bytes> programDumps(const std::vector<InstrumentProcess::Arrival>& arrivals) {
    return dumpsOf(arrivals, kProgramDump);
}

TEST_F(JackEndToEnd, TheEditBufferDumpArrivesWholeAndTheLampFollowsTheInstrument) {
    Dump_Request(VUV_MIDI_Module::kRequestProgramEdit, 0, 0);
    ASSERT_TRUE(clock.runUntil([&] { return !lamp.empty(); }, 3000));
    EXPECT_EQ(lamp, (std::vector<std::string>{"ON-LINE"}));
    EXPECT_EQ(editDumpsHandedOver, 1);
    EXPECT_EQ(Declaration_Module::T4_PRGE[0].GetData(), expected.programEdit);
    EXPECT_TRUE(logShows(
        [](auto& log) {
            return !log.empty() && log[0].bytes == Bytes{0xF0, 0x01, 0x26, 0x06, 0xF7};
        },
        2000));

    instrument.stop();
    const auto asked = Clock::now();
    Dump_Request(VUV_MIDI_Module::kRequestProgramEdit, 0, 0);
    ASSERT_TRUE(clock.runUntil([&] { return lamp.size() == 2; }, 3000));
    EXPECT_EQ(lamp[1], "OFF-LINE");
    EXPECT_GE(Clock::now() - asked, std::chrono::milliseconds(EditX::kOnLinePeriodMs - 2));  // the loop counts whole ms
    EXPECT_EQ(editDumpsHandedOver, 1);
}

// The instrument's client quits and starts again under its name while no
// window is open and nobody lists or clicks: JACK's own notice parts its
// ports and joins them again, and the setup window's line agrees with the
// lamp each time the poll is answered or not.
TEST_F(JackEndToEnd, AnInstrumentThatQuitsAndStartsAgainIsJoinedAgainByTheSystemsNoticeAlone) {
    // A poll answered: the line reads on line, and its blink watches the endpoints no more.
    MIDI_Module::Poll();
    ASSERT_TRUE(clock.runUntil([&] { return setupLine() == MIDI_IO::kOnLine; }, 3000));
    ASSERT_TRUE(lampReads("ON-LINE"));

    instrument.kill();
    EXPECT_TRUE(clock.runUntil([&] { return setupLine() == MIDI_IO::kNotConnected; }, 2000));
    EXPECT_FALSE(MIDI_OSX_Module::joinedDest);
    EXPECT_FALSE(MIDI_OSX_Module::joinedSource);
    EXPECT_TRUE(lampReads("OFF-LINE"));
    EXPECT_EQ(setupLine(), MIDI_IO::kNotConnected);

    ASSERT_TRUE(startInstrument()) << instrument.error();
    // Within a second, without a click.
    ASSERT_TRUE(clock.runUntil([] { return MIDI_OSX_Module::joinedDest && MIDI_OSX_Module::joinedSource; }, 1000));
    EXPECT_TRUE(clock.runUntil([&] { return setupLine() == MIDI_IO::kOnLine; }, 3000));
    EXPECT_TRUE(lampReads("ON-LINE"));

    EXPECT_TRUE(knobTurnArrives(77));
    const int dumps = editDumpsHandedOver;
    Dump_Request(VUV_MIDI_Module::kRequestProgramEdit, 0, 0);
    EXPECT_TRUE(clock.runUntil([&] { return editDumpsHandedOver == dumps + 1; }, 3000));
    EXPECT_TRUE(dialogs.asked().empty());
}

// The instrument is killed and started again under its name a hundred times,
// 0 to 10 ms apart, while threads of the test keep the cores busy. Every
// other time the editor's loop waits meanwhile, so that its going and its
// coming fall between two looks; otherwise the loop runs and looks while the
// new client stands registered but not yet active for up to 20 ms (its ports
// listed, refusing connections). Each time the system's notices alone join it
// again within a second of its ready: the poll the join makes reaches it
// first and its answer comes back. Two knob turns after the join, the second
// after a pause, both arrive.
//
// The second holds while no JACK client is late. A late cycle holds the
// server's graph as it was: the new client's activation and the joins show
// only once no client is late (at worst after the client timeout), and each
// listing meanwhile waits a period in libjack. A restart during which the
// server reported late cycles is joined within kLateJoinMs instead.
TEST_F(JackEndToEnd, AnInstrumentKilledAndRestartedAHundredTimesUnderLoadIsJoinedWithinASecondAndHearsEveryKnobTurn) {
    constexpr int kRestarts = 100;
    constexpr int kBusyThreads = 2;
    constexpr int kJoinMs = 1000;
    constexpr int kLateJoinMs = 5000;
    const Bytes globalsRequest{0xF0, 0x01, 0x26, 0x0E, 0xF7};
    int setOnLine = 0;
    MIDI_IO::hooks.SetOnLine = [&setOnLine] {
        ++setOnLine;
        MIDI_IO::SetOnLine();
    };
    // One watch for the whole run: a client of its own each restart would be one more change of the graph.
    XrunWatch xruns;
    MIDI_Module::Poll();
    ASSERT_TRUE(clock.runUntil([&] { return setupLine() == MIDI_IO::kOnLine; }, 3000));

    const auto began = Clock::now();
    test::Spinners busy(kBusyThreads, std::chrono::seconds(170));
    std::uint8_t value = 0;
    double slowestMs = 0, slowestLateMs = 0;
    int lateRestarts = 0;
    const auto lastTurn = [](std::uint8_t v) { return Bytes{0xB0, 38, v}; };
    const auto heard = [](const std::vector<InstrumentProcess::Arrival>& log, const Bytes& message) {
        return std::any_of(log.begin(), log.end(), [&](auto& a) { return a.bytes == message; });
    };
    for (int round = 0; round < kRestarts; ++round) {
        const int gapMs = round * 7 % 11;
        SCOPED_TRACE("restart " + std::to_string(round) + ", a gap of " + std::to_string(gapMs) + " ms");
        const int answered = setOnLine;
        const int lateBefore = xruns.count();
        instrument.kill();
        std::this_thread::sleep_for(std::chrono::milliseconds(gapMs));
        InstrumentProcess::Options o;
        o.activateAfterMs = round % 5 * 5;
        bool started = false;
        if (round % 2 == 0) {
            // Its client and ports come while the editor's loop runs and looks.
            std::atomic<bool> done{false};
            std::thread again([&] {
                started = startInstrumentWhile(o, [] { std::this_thread::sleep_for(std::chrono::milliseconds(2)); });
                done = true;
            });
            clock.runUntil([&] { return done.load(); }, 10000);
            again.join();
        } else {
            started = startInstrument(o);
        }
        ASSERT_TRUE(started) << instrument.error();
        // The log is the new instrument's own: the poll is the first it hears.
        const auto ready = Clock::now();
        const bool joined = clock.runUntil(
            [&] {
                if (setOnLine == answered) return false;
                const auto log = instrument.arrivals();
                return !log.empty() && log.front().bytes == globalsRequest;
            },
            kLateJoinMs);
        const double joinMs = std::chrono::duration<double, std::milli>(Clock::now() - ready).count();
        const int late = xruns.count() - lateBefore;
        ASSERT_TRUE(joined) << "not joined again within " << kLateJoinMs << " ms; joined "
                            << MIDI_OSX_Module::joinedDest << "/" << MIDI_OSX_Module::joinedSource << ", "
                            << instrument.arrivals().size() << " messages arrived; " << late
                            << " JACK cycle(s) reported late";
        // On the instrument's clock, from its ready on.
        const double pollMs = instrument.arrivals().front().ms;
        if (late == 0) {
            EXPECT_LE(pollMs, kJoinMs) << "the poll came late with no JACK cycle late";
            EXPECT_LE(joinMs, kJoinMs) << "not joined again within a second with no JACK cycle late";
            slowestMs = std::max(slowestMs, pollMs);
        } else {
            ++lateRestarts;
            slowestLateMs = std::max(slowestLateMs, pollMs);
        }
        const std::uint8_t first = ++value % 128, second = ++value % 128;
        MIDI_Module::Send_Command(MapModule::toInstrument(5), first);
        clock.runFor(round % 4 * 50);
        MIDI_Module::Send_Command(MapModule::toInstrument(5), second);
        EXPECT_TRUE(
            logShows([&](auto& log) { return heard(log, lastTurn(first)) && heard(log, lastTurn(second)); }, 2000))
            << "knob turns " << int(first) << " and " << int(second);
    }
    std::printf(
        "%d restarts under load in %.1f s; the poll of a join again arrived at most %.0f ms after the "
        "instrument's ready, and at most %.0f ms in the %d restarts with late JACK cycles\n",
        kRestarts, std::chrono::duration<double>(Clock::now() - began).count(), slowestMs, slowestLateMs, lateRestarts);
    EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(JackEndToEnd, ParameterChangesTravelAsNrpnBothWays) {
    // Editor to instrument: layer A parameter 5 and layer B parameter 17.
    const std::int64_t a5 = MapModule::toInstrument(5), b17 = MapModule::toInstrument(217);
    MIDI_Module::Send_Command(a5, 77);
    MIDI_Module::Send_Command(b17, 130);
    const std::vector<Bytes> wire{{0xB0, 99, static_cast<std::uint8_t>(a5 / 128)},
                                  {0xB0, 98, static_cast<std::uint8_t>(a5 % 128)},
                                  {0xB0, 6, 0},
                                  {0xB0, 38, 77},
                                  {0xB0, 99, static_cast<std::uint8_t>(b17 / 128)},
                                  {0xB0, 98, static_cast<std::uint8_t>(b17 % 128)},
                                  {0xB0, 6, 1},
                                  {0xB0, 38, 2}};
    EXPECT_TRUE(logShows(
        [&](auto& log) {
            std::vector<Bytes> got;
            for (auto& a : log) got.push_back(a.bytes);
            return got == wire;
        },
        2000));
    // The instrument's edit buffer took both: its dump says so. A late JACK
    // cycle drops its period's MIDI: then the round trip is made again.
    ASSERT_TRUE(test::despiteLateCycles("the edit buffer's dump", [&](int) {
        const int before = editDumpsHandedOver;
        Dump_Request(VUV_MIDI_Module::kRequestProgramEdit, 0, 0);
        return clock.runUntil([&] { return editDumpsHandedOver > before; }, 3000);
    }));
    Bytes want = expected.programEdit;
    want[5] = 77;
    want[217] = 130;
    EXPECT_EQ(Declaration_Module::T4_PRGE[0].GetData(), want);

    // Instrument to editor: a knob turned on the instrument reaches the edit
    // buffer and the received-status line, and nothing goes back.
    const std::int64_t a19 = MapModule::toInstrument(19);
    int turned = 0;
    EXPECT_TRUE(test::despiteLateCycles("a knob turned on the instrument", [&](int attempt) {
        turned = 41 + attempt;
        if (!instrument.command("nrpn 0 " + std::to_string(a19) + " " + std::to_string(turned))) return false;
        return clock.runUntil([&] { return Declaration_Module::T4_PRGE[0].GetData()[19] == turned; }, 2000);
    }));
    EXPECT_EQ(TMAIN::StatR, "Rec (" + std::to_string(a19) + ") Chn: 1  Value: " + std::to_string(turned));
    EXPECT_FALSE(Declarations::GONOT);
    clock.runFor(300);
    int controllers = 0;
    for (auto& a : instrument.arrivals()) controllers += (a.bytes[0] & 0xF0) == 0xB0;
    EXPECT_EQ(controllers, 8);
}

// Edit > Rename, OK: the name goes out as parameter changes, the instrument
// keeps it, and the fetch on the window's next activation brings it back.
TEST_F(JackEndToEnd, ARenamedEditBufferComesBackFromTheInstrumentUnderItsNewName) {
    struct Case {
        const char* what;
        int mode, layer;
        Bytes instrumentStart;
        std::function<Bytes()> editorCopy;
    };
    const Case cases[] = {
        {"program", Program_Module::kProgramMode, 0, expected.programEdit,
         [] { return Declaration_Module::T4_PRGE[0].GetData(); }},
        {"combo", Program_Module::kComboMode, 512, expected.comboEdit,
         [] { return Declaration_Module::T4_CMBE.GetData(); }},
    };
    const std::string name = "Night Choir";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Program_Module::Doviz_Mode = c.mode;
        Program_Module::Layer_ID = c.layer;
        Access_Module::Access(Cmd::Rename, 0, 0);
        renwin::PushButton2_Action(name);
        Bytes want = c.instrumentStart;
        std::copy(name.begin(), name.end(), want.begin() + 184);
        std::fill(want.begin() + 184 + static_cast<long>(name.size()), want.begin() + 200, ' ');
        EditX::Event_Activate();
        EXPECT_TRUE(clock.runUntil([&] { return c.editorCopy() == want; }, 3000))
            << "the name the editor holds: "
            << test::toHex(Bytes(c.editorCopy().begin() + 184, c.editorCopy().begin() + 200));
    }
    EXPECT_TRUE(dialogs.asked().empty());
}

// 128 distinct program dumps, as a bank send formats them.
std::vector<Bytes> programBank() {
    std::vector<Bytes> bank;
    for (int n = 0; n < 128; ++n)
        bank.push_back(ZZZZZ::Format_Doviz_Program(test::withBlock<T4_Program>(test::counting(400, n * 7)), 2, n));
    return bank;
}

struct BankRate {
    double seconds = 0;
    double bytesPerSecond = 0;
    double spreadSeconds = 0;  // from the first arrival to the last
    int xruns = 0;
};

// Sends the bank as a bank send runs (one paced message per turn of the loop)
// and measures the rate; `lost` tells what did not arrive whole and in order.
BankRate sendPacedBankOnce(test::RealTimeScheduler& clock, InstrumentProcess& instrument,
                           const std::vector<Bytes>& bank, std::string& lost) {
    XrunWatch xruns;
    const std::size_t before = programDumps(instrument.arrivals()).size();
    std::size_t next = 0;
    TimerId pending = 0;
    std::function<void()> step = [&] {
        MIDI_Module::Send_sysex(true, bank[next]);
        if (++next < bank.size()) pending = clock.singleShot(0, step);
    };
    const auto start = Clock::now();
    pending = clock.singleShot(0, step);
    EXPECT_TRUE(clock.runUntil([&] { return next == bank.size(); }, 90000));
    clock.cancel(pending);  // after a timeout: the step must not outlive this call
    BankRate r;
    r.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::vector<InstrumentProcess::Arrival> arrived;
    std::vector<Bytes> got;
    const auto waitUntil = Clock::now() + std::chrono::seconds(5);
    for (;;) {
        arrived.clear();
        got.clear();
        std::size_t seen = 0;
        for (auto& a : instrument.arrivals())
            if (isProgramDump(a.bytes) && seen++ >= before) {
                arrived.push_back(a);
                got.push_back(a.bytes);
            }
        if (got.size() >= bank.size() || Clock::now() > waitUntil) break;
        clock.runFor(50);
    }
    r.xruns = xruns.count();
    // Every byte, in order (told by number: the dumps are too long to print).
    lost.clear();
    if (got.size() != bank.size())
        lost = std::to_string(got.size()) + " of " + std::to_string(bank.size()) + " messages arrived";
    for (std::size_t i = 0; lost.empty() && i < std::min(got.size(), bank.size()); ++i)
        if (got[i] != bank[i])
            lost = "message " + std::to_string(i) + " differs: it is the one sent as " +
                   std::to_string(std::find(bank.begin(), bank.end(), got[i]) - bank.begin());
    r.bytesPerSecond = static_cast<double>(bank.size() * bank[0].size()) / r.seconds;
    if (!arrived.empty()) r.spreadSeconds = (arrived.back().ms - arrived.front().ms) / 1000.0;
    // A 1 ms pause for every 3 bytes: never faster than 3,000 bytes/s.
    EXPECT_LE(r.bytesPerSecond, 3000.0);
    return r;
}

// A late JACK cycle drops its period's MIDI whatever the sender does, so a
// loss during a transfer the server reported late cycles for is the machine's,
// not the pacing's: that transfer is tried again (twice at most). A loss with
// no late cycle fails at once.
BankRate sendPacedBank(test::RealTimeScheduler& clock, InstrumentProcess& instrument, const std::vector<Bytes>& bank,
                       const char* run) {
    SCOPED_TRACE(run);
    constexpr int kTries = 3;
    for (int attempt = 1;; ++attempt) {
        std::string lost;
        BankRate r = sendPacedBankOnce(clock, instrument, bank, lost);
        if (lost.empty()) return r;
        const std::string lateCycles =
            std::to_string(r.xruns) + " JACK cycle(s) reported late during the transfer (each drops its period's MIDI)";
        if (r.xruns == 0 || attempt == kTries) {
            ADD_FAILURE() << lost << "; " << lateCycles;
            return r;
        }
        std::printf("%s: %s with %s; sending the bank again\n", run, lost.c_str(), lateCycles.c_str());
    }
}

std::string describe(const BankRate& r, std::size_t bytes) {
    char text[200];
    std::snprintf(text, sizeof text,
                  "%zu bytes in %.2f s = %.0f bytes/s (%.0f%% of the MIDI wire's %.0f bytes/s; %d late JACK cycles)",
                  bytes, r.seconds, r.bytesPerSecond, 100.0 * r.bytesPerSecond / kWireBytesPerSecond,
                  kWireBytesPerSecond, r.xruns);
    return text;
}

// The dumps of `command` that arrived after the first `before`, once
// `expected` of them are there or 5 s have passed: the last ones may still be
// on the way.
std::vector<Bytes> dumpsSince(test::RealTimeScheduler& clock, InstrumentProcess& instrument, std::size_t before,
                              std::size_t expected, std::uint8_t command = kProgramDump) {
    std::vector<Bytes> got;
    const auto waitUntil = Clock::now() + std::chrono::seconds(5);
    do {
        clock.runFor(50);
        got = dumpsOf(instrument.arrivals(), command);
        got.erase(got.begin(), got.begin() + static_cast<std::ptrdiff_t>(std::min(before, got.size())));
    } while (got.size() < expected && Clock::now() < waitUntil);
    return got;
}

// What of `wanted` is missing from `got`, or where `got` departs from it
// (told by number: the dumps are too long to print).
std::string lossIn(const std::vector<Bytes>& got, const std::vector<Bytes>& wanted) {
    std::string missing;
    for (std::size_t i = 0; i < wanted.size(); ++i)
        if (std::find(got.begin(), got.end(), wanted[i]) == got.end())
            missing += (missing.empty() ? "" : ", ") + std::to_string(i);
    if (!missing.empty()) return "records " + missing + " of the series missing";
    for (std::size_t i = 0; i < got.size(); ++i)
        if (i >= wanted.size() || got[i] != wanted[i]) return "record " + std::to_string(i) + " out of place";
    return {};
}

// The window of a paced series: the bank objects' progress window, or the
// bank send window, and the dumps the series sends.
struct SeriesWindow {
    std::function<bool()> open = [] { return M_pTRAN::window != nullptr; };
    std::uint8_t command = kProgramDump;
};

// Starts a paced series on the real transport, runs it until its window
// closes and expects the dumps that arrived meanwhile to be the wanted ones,
// printing the rate. A late JACK cycle drops its period's MIDI whatever the
// series does, so a damaged series the server reported late cycles for is
// the machine's: it is sent again (twice at most), and the output says so. A
// damaged series with no late cycle is the editor's and fails at once.
void runSeries(test::RealTimeScheduler& clock, InstrumentProcess& instrument, const std::vector<Bytes>& wanted,
               const std::function<void()>& start, const char* run, const SeriesWindow& window = {}) {
    SCOPED_TRACE(run);
    constexpr int kTries = 3;
    for (int attempt = 1;; ++attempt) {
        XrunWatch xruns;
        const std::size_t before = dumpsOf(instrument.arrivals(), window.command).size();
        const auto began = Clock::now();
        start();
        if (!window.open()) {
            ADD_FAILURE() << "the series opened no window";
            return;
        }
        EXPECT_TRUE(clock.runUntil([&] { return !window.open(); }, 240000));
        const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
        const std::vector<Bytes> got = dumpsSince(clock, instrument, before, wanted.size(), window.command);
        std::size_t bytes = 0;
        for (const Bytes& m : got) bytes += m.size();
        const int late = xruns.count();
        std::printf(
            "%s: %zu bytes in %.2f s = %.0f bytes/s (%.0f%% of the MIDI wire's %.0f bytes/s; %d late JACK "
            "cycles)\n",
            run, bytes, seconds, bytes / seconds, 100.0 * bytes / seconds / kWireBytesPerSecond, kWireBytesPerSecond,
            late);
        // Seen even when the test is stopped at its time limit.
        std::fflush(stdout);
        if (got == wanted) return;
        if (late == 0 || attempt == kTries) {
            ADD_FAILURE() << lossIn(got, wanted) << "; " << late << " JACK cycle(s) reported late during the series";
            return;
        }
        std::printf(
            "%s: %zu of %zu dumps arrived as sent, with %d JACK cycle(s) reported late (each drops its "
            "period's MIDI); sending the series again\n",
            run, got.size(), wanted.size(), late);
        std::fflush(stdout);
    }
}

// The bank send window's series at its default 1 ms interval: program bank C, then the combo bank.
TEST_F(JackEndToEnd, TheBankSendWindowsSeriesArriveWholeAndInOrder) {
    const SeriesWindow bankSend{[] { return M_TRAN::window != nullptr; }, kProgramDump};
    std::vector<Bytes> wanted;
    for (std::size_t i = 0; i < 128; ++i) {
        auto& slot = Declaration_Module::T4_PROG[2][i];
        slot = test::withBlock<T4_Program>(test::counting(400, static_cast<std::uint8_t>(i * 5)));
        wanted.push_back(ZZZZZ::Format_Doviz_Program(slot, 2, static_cast<long long>(i)));
    }
    runSeries(
        clock, instrument, wanted,
        [] {
            M_TRAN::ShowMe_P(2, false);
            M_TRAN::window->StartCom_Click();
        },
        "bank send, bank C", bankSend);

    wanted.clear();
    for (std::size_t i = 0; i < 128; ++i) {
        auto& slot = Declaration_Module::T4_COMB[0][i];
        slot = test::withBlock<T4_Combo>(test::counting(1024, static_cast<std::uint8_t>(i * 3)));
        wanted.push_back(ZZZZZ::Format_Doviz_Combo(slot, 0, static_cast<long long>(i)));
    }
    runSeries(clock, instrument, wanted,
              [] {
                  M_TRAN::ShowMe_C(false);
                  M_TRAN::window->StartCom_Click();
              },
              "bank send, combo bank", {bankSend.open, kComboDump});
}

TEST_F(JackEndToEnd, APacedProgramBankKeepsItsRateWhileEveryCoreIsBusy) {
    const std::vector<Bytes> bank = programBank();
    const std::size_t bytes = bank.size() * bank[0].size();
    const BankRate quiet = sendPacedBank(clock, instrument, bank, "quiet");
    BankRate loaded;
    {
        test::Spinners busy(kSpinners, std::chrono::seconds(100));
        loaded = sendPacedBank(clock, instrument, bank, "loaded");
    }
    std::printf("paced bank, quiet:  %s\npaced bank, loaded: %s (%d threads spinning)\n",
                describe(quiet, bytes).c_str(), describe(loaded, bytes).c_str(), kSpinners);
}

TEST_F(JackEndToEnd, WhatArrivesOfAnUnpacedProgramBankIsWholeAndInOrder) {
    const std::vector<Bytes> bank = programBank();
    const auto start = Clock::now();
    for (const Bytes& m : bank) backend.send(m);  // whole messages, back to back
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // Wait until nothing more comes in for a while.
    std::size_t seen = 0;
    auto quietSince = Clock::now();
    std::vector<Bytes> got;
    logShows(
        [&](auto& l) {
            got = programDumps(l);
            if (got.size() != seen) {
                seen = got.size();
                quietSince = Clock::now();
            }
            return got.size() == bank.size() || Clock::now() - quietSince > std::chrono::milliseconds(400);
        },
        5000);
    std::printf("unpaced bank: %zu of %zu messages arrived (sent in %.3f s)\n", got.size(), bank.size(), seconds);
    EXPECT_GT(got.size(), 0u);
    // What arrives is whole and in order: the missing ones are simply gone.
    std::size_t at = 0;
    for (const Bytes& m : got) {
        while (at < bank.size() && bank[at] != m) ++at;
        EXPECT_LT(at, bank.size()) << "a message arrived that was not sent, or out of order";
    }
}

TEST_F(JackEndToEnd, SingleProgramsRequestedByBankAndNumberLandInTheirSlots) {
    const std::vector<std::pair<int, int>> asked{{0, 0}, {1, 5}, {2, 127}, {3, 64}, {0, 1}, {3, 127}};
    for (std::size_t i = 0; i < asked.size(); ++i) {
        auto [bank, number] = asked[i];
        SCOPED_TRACE("bank " + std::to_string(bank) + " program " + std::to_string(number));
        auto& slot = Declaration_Module::T4_PROG[bank][number];
        Dump_Request(VUV_MIDI_Module::kRequestProgram, bank, number);
        ASSERT_TRUE(clock.runUntil([&] { return slot.Data != nullptr; }, 3000));
        EXPECT_EQ(slot.GetData(), expected.programs[bank][number]);
        EXPECT_EQ(Declaration_Module::T4_PRGE[0].GetData(), slot.GetData());  // the edit buffer's own copy
        int filled = 0;
        for (int b = 0; b < 4; ++b)
            for (auto& r : Declaration_Module::T4_PROG[b]) filled += r.Data != nullptr;
        EXPECT_EQ(filled, static_cast<int>(i + 1));
    }
    ASSERT_TRUE(clock.runUntil([&] { return !lamp.empty(); }, 2000));
    EXPECT_EQ(lamp.back(), "ON-LINE");
}

TEST_F(JackEndToEnd, BankAIsReceivedRecordByRecordWithinTheNoReplyWatch) {
    const auto start = Clock::now();
    Access_Module::Access(Cmd::ReceiveProgramBank, 0, 0);
    M_REC::Event_Activate();
    M_REC::StartCom_Action();
    ASSERT_TRUE(clock.runUntil([] { return !M_REC::isOpen(); }, 60000));
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_TRUE(dialogs.asked().empty()) << "every record came inside the 1200 ms watch";
    for (int n = 0; n < 128; ++n) EXPECT_EQ(Declaration_Module::T4_PROG[0][n].GetData(), expected.programs[0][n]) << n;
    const double bytes = 128.0 * ProgramKind::kDumpLength;
    std::printf("bank A received: %.1f records/s, %.0f bytes/s, %.1f times the MIDI wire's 3125 bytes/s\n",
                128 / seconds, bytes / seconds, bytes / seconds / 3125.0);
}

TEST_F(JackEndToEnd, BrokenInputIsDroppedAndWholeMessagesAreKept) {
    const bool through = test::despiteLateCycles("broken input, a knob turn and an identity reply", [&](int attempt) {
        const int handed = editDumpsHandedOver;
        const int value = 43 - attempt;  // a value of its own each time
        // Garbage, a stray end, a message without its data, a dump cut short.
        for (const Bytes& e : std::vector<Bytes>{{0x12, 0x34, 0x56},
                                                 {0xF7},
                                                 {0xF4, 0x01},
                                                 {0x80, 0x40},
                                                 {0xF0, 0x01, 0x26, 0x03, 0x00, 0x11, 0x22, 0xF7}})
            EXPECT_TRUE(send(e));
        // A dump that never ends, then a knob turn, then an identity reply:
        // the knob turn's status byte ends the open dump as damaged.
        Bytes unterminated{0xF0, 0x01, 0x26, 0x03};
        unterminated.resize(104, 0x05);
        EXPECT_TRUE(send(unterminated));
        EXPECT_TRUE(
            instrument.command("nrpn 0 " + std::to_string(MapModule::toInstrument(19)) + " " + std::to_string(value)));
        EXPECT_TRUE(send(InstrumentCore::identityReply(0x26, 0x41, 0x12)));
        if (!clock.runUntil([&] { return MIDI_IO::exists() && Declaration_Module::T4_PRGE[0].GetData()[19] == value; },
                            3000))
            return false;
        EXPECT_EQ(editDumpsHandedOver, handed + 1);  // the short one, refused by its length
        return true;
    });
    if (!through) return;
    EXPECT_EQ(MIDI_IO::MIDI_IO().StatC.caption,
              " VUV - Doviz Desktop- Main Software version: 4.1 Voice Software version: 1.2");
    EXPECT_EQ(Declaration_Module::T4_PRGE[0].GetData()[0], 0);  // nothing landed

    // A whole dump with real-time bytes between its pieces lands whole.
    const Bytes block = InstrumentCore::asKept(test::counting(400, 5));
    const Bytes dump = test::dumpMessage(0x03, {}, block);
    const bool whole = test::despiteLateCycles("a dump with real-time bytes between its pieces", [&](int) {
        const int handed = editDumpsHandedOver;
        EXPECT_TRUE(send(Bytes(dump.begin(), dump.begin() + 200)));
        EXPECT_TRUE(send({0xF8}));
        EXPECT_TRUE(send({0xFE}));
        EXPECT_TRUE(send(Bytes(dump.begin() + 200, dump.end())));
        return clock.runUntil([&] { return editDumpsHandedOver == handed + 1; }, 3000);
    });
    if (!whole) return;
    EXPECT_EQ(Declaration_Module::T4_PRGE[0].GetData(), block);
    EXPECT_TRUE(on_line_module::ON_LINE);
    EXPECT_FALSE(Declarations::GONOT);
    EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(JackEndToEnd, AnInstrumentDyingMidTransferLeavesNoHalfRecordAndTheEditorGoesOn) {
    // The instrument passes its dumps on in 64-byte events and dies inside the fourth.
    instrument.stop();
    InstrumentProcess::Options o;
    o.chunk = 64;
    o.dieAfterBytes = 3 * ProgramKind::kDumpLength + 200;
    ASSERT_TRUE(startInstrument(o)) << instrument.error();
    rejoin();

    // Receive bank B: one request at a time, the next when a dump lands.
    dialogs.answer(0);  // "request again?": Cancel
    MIDI_Module::Receive_TYPE = 2;
    M_REC::Show();
    M_REC::StartCom_Action();
    ASSERT_TRUE(clock.runUntil([&] { return !lamp.empty(); }, 5000));
    EXPECT_EQ(lamp, (std::vector<std::string>{"OFF-LINE"}));
    EXPECT_FALSE(on_line_module::ON_LINE);
    EXPECT_FALSE(instrument.running());
    EXPECT_EQ(M_REC::PBar, 3);
    for (int n = 0; n < 128; ++n) {
        auto& slot = Declaration_Module::T4_PROG[1][n];
        if (n < 3)
            EXPECT_EQ(slot.GetData(), expected.programs[1][n]) << n;
        else
            EXPECT_EQ(slot.Data, nullptr) << n;
    }
    ASSERT_TRUE(clock.runUntil([&] { return !dialogs.asked().empty(); }, 3000));
    EXPECT_EQ(dialogs.asked()[0].text, M_REC::kNoReplyQuestion);
    M_REC::Close();

    // Plugged in again: listed and joined anew, it answers as before.
    ASSERT_TRUE(startInstrument()) << instrument.error();
    rejoin();
    Dump_Request(VUV_MIDI_Module::kRequestProgram, 1, 3);
    ASSERT_TRUE(clock.runUntil([&] { return lamp.size() == 2; }, 3000));
    EXPECT_EQ(lamp[1], "ON-LINE");
    EXPECT_EQ(Declaration_Module::T4_PROG[1][3].GetData(), expected.programs[1][3]);
    EXPECT_EQ(Declaration_Module::T4_PRGE[0].GetData(), expected.programs[1][3]);
}

TEST_F(JackEndToEnd, BankObjectSeriesArriveByteExactAndInOrder) {
    for (std::size_t b = 0; b < 4; ++b)
        for (std::size_t i = 0; i < 128; ++i)
            Declaration_Module::T4_PROG[b][i] = test::withBlock<T4_Program>(
                test::counting(400, static_cast<std::uint8_t>(b * 31 + i)));

    // A librarian's bank transmit of bank B.
    std::vector<Bytes> wanted;
    for (std::size_t i = 0; i < 128; ++i)
        wanted.push_back(ZZZZZ::Format_Doviz_Program(Declaration_Module::T4_PROG[1][i], 1, static_cast<long long>(i)));
    runSeries(
        clock, instrument, wanted,
        [] {
            New_LIBW_Module::Prog_Lib_Transmit_Bank(1);
            if (M_pTRAN::window) M_pTRAN::window->StartCom_Action();
        },
        "bank object, bank B");

    // The four banks in turn: a few records of each, so the chaining shows without minutes of waiting.
    wanted.clear();
    for (long long b = 0; b < 4; ++b) {
        auto object = std::make_shared<BankpClass>(b);
        for (std::size_t i : {0u, 1u, 127u}) {
            object->PRG[i] = Declaration_Module::T4_PROG[static_cast<std::size_t>(b)][i];
            wanted.push_back(ZZZZZ::Format_Doviz_Program(object->PRG[i], b, static_cast<long long>(i)));
        }
        Module_List::P5P_Bank[static_cast<std::size_t>(b)] = object;
    }
    runSeries(
        clock, instrument, wanted, [] { Module_List::P5P_Bank[0]->Send_Banks_ALL(true); }, "bank objects, four banks");
}

TEST_F(JackEndToEnd, ABankLoadersSendOfAFullCollectionBankArrivesByteExact) {
    auto bank = std::make_shared<BankpClass>(1);
    std::vector<Bytes> wanted;
    for (std::size_t i = 0; i < 128; ++i) {
        bank->PRG[i] = test::withBlock<T4_Program>(test::counting(400, static_cast<std::uint8_t>(i * 5)));
        wanted.push_back(ZZZZZ::Format_Doviz_Program(bank->PRG[i], 3, static_cast<long long>(i)));
    }
    LoaderBanks::programs[1] = bank;
    auto loader = Pst_pLoader::Pst_pLoader();
    loader->button_Source(1);
    loader->button_Destination(3);
    runSeries(
        clock, instrument, wanted, [&] { loader->PushSend_Action(); }, "bank loader SEND, collection B into D");
}

TEST_F(JackEndToEnd, AWriteSpoolerJobArrivesByteExactAndInOrder) {
    SpoolJob job{SpoolKind::Program, "Write/Replace Programs:", "C: 001 - C: 128 in the Bank?", {}};
    std::vector<Bytes> wanted;
    for (int i = 0; i < 128; ++i) {
        const auto p = test::withBlock<T4_Program>(test::counting(400, static_cast<std::uint8_t>(i + 3)));
        ASSERT_TRUE(Win_PrgSend::Make_Write_Program(job, p, 2, i));
        wanted.push_back(job.items.back().message);
    }
    const std::size_t before = programDumps(instrument.arrivals()).size();
    WriteSpool::run(std::move(job));
    WriteSpool::window->PushOK_Action();
    const auto start = Clock::now();
    EXPECT_TRUE(clock.runUntil([] { return !WriteSpool::window; }, 120000));
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const std::vector<Bytes> got = dumpsSince(clock, instrument, before, wanted.size());
    const double bytes = 128.0 * 446;
    std::printf(
        "write spooler, 128 programs at 10 ms: %.0f bytes in %.2f s = %.0f bytes/s (%.0f%% of the MIDI wire's %.0f "
        "bytes/s)\n",
        bytes, seconds, bytes / seconds, 100.0 * bytes / seconds / kWireBytesPerSecond, kWireBytesPerSecond);
    EXPECT_EQ(got, wanted);
}

TEST_F(JackEndToEnd, AnOperatingSystemUpdateArrivesCompleteAndInOrderBeforeThePoll) {
    // 80 messages of 250 bytes, 20,000 bytes as an update file lies on disk.
    Bytes file;
    std::vector<Bytes> wanted;
    for (int m = 0; m < 80; ++m) {
        Bytes message{0xF0, 0x01, 0x26, 0x7F};
        for (int i = 4; i < 249; ++i) message.push_back(static_cast<std::uint8_t>((m + i) % 128));
        message.push_back(0xF7);
        file.insert(file.end(), message.begin(), message.end());
        wanted.push_back(std::move(message));
    }
    ASSERT_EQ(file.size(), 20000u);
    const Bytes globalsRequest{0xF0, 0x01, 0x26, 0x0E, 0xF7};
    const auto arrived = [this, &globalsRequest](bool& polled) {
        std::vector<Bytes> out;
        polled = false;
        for (const auto& a : instrument.arrivals()) {
            if (a.bytes.size() > 3 && a.bytes[0] == 0xF0 && a.bytes[3] == 0x7F) out.push_back(a.bytes);
            if (a.bytes == globalsRequest && out.size() == 80) polled = true;
        }
        return out;
    };

    VUV_FileL_Module::OSUPDATER();
    MIDI_Module::SYSEXSTR = file;
    M_UP::Event_Open();
    ASSERT_TRUE(M_UP::Open);
    const auto start = Clock::now();
    M_UP::StartCom_Action();
    EXPECT_TRUE(clock.runUntil([] { return M_UP::Sent == M_UP::Total; }, 60000));
    // From the first message on: the sending starts half a second after Start.
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count() - M_UP::kStartDelayMs / 1000.0;
    EXPECT_TRUE(clock.runUntil([] { return !M_UP::Open; }, 10000));
    bool polled = false;
    std::vector<Bytes> got;
    logShows(
        [&](auto&) {
            got = arrived(polled);
            return polled;
        },
        5000);
    std::printf("OS update: %zu bytes in %.2f s = %.0f bytes/s (%.0f%% of the MIDI wire's %.0f bytes/s)\n", file.size(),
                seconds, file.size() / seconds, 100.0 * file.size() / seconds / kWireBytesPerSecond,
                kWireBytesPerSecond);
    EXPECT_EQ(got, wanted);
    EXPECT_TRUE(polled) << "the global request follows the update";
}

}  // namespace
}  // namespace vx
