#pragma once
// The editor's MIDI layer on the real RtMidi back end, over a JACK server on
// the dummy driver, against the simulated instrument running as a process of
// its own (tests/tools/instrument_sim.cpp). Ports are joined by the names
// stored in the settings file, as at start-up; what arrives goes through the
// editor's own intake, dispatcher, dump intakes, received-change timer and
// bank reception. `make test` starts the server; without one these tests
// report themselves skipped. Needs VX_INSTRUMENT_SIM, the program's path.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/app_module.h"
#include "base/atomic_file.h"
#include "base/notifier.h"
#include "base/paths.h"
#include "base/quit_request.h"
#include "base/services.h"
#include "editor/editx.h"
#include "editor/module_conf.h"
#include "midi/dump_intake.h"
#include "midi/midi_io.h"
#include "midi/midi_module.h"
#include "midi/midi_osx_module.h"
#include "midi/midi_output.h"
#include "midi/on_line_module.h"
#include "midi/rtmidi/rtmidi_backend.h"
#include "params/declaration_module.h"
#include "params/pglobals_module.h"
#include "params/program_module.h"
#include "support/instrument_core.h"
#include "support/instrument_process.h"
#include "support/intake_fixture.h"
#include "support/jack_skip.h"
#include "support/jack_xrun_watch.h"
#include "support/real_time_scheduler.h"
#include "support/record_blocks.h"
#include "support/scripted_dialogs.h"
#include "sysex/map_module.h"
#include "transfer/bank_queue.h"

namespace vx::test {

inline std::string uniqueInstrumentName() {
    static int n = 0;
    return "Doviz Desktop " + std::to_string(::getpid()) + "-" + std::to_string(++n);
}

// The settings file's text that names the instrument's ports as the editor
// lists them: nothing joined by number, the keyboard off.
inline std::string midiSettingsNaming(const std::string& source, const std::string& destination) {
    std::string text;
    for (const std::string& line :
         {std::string("-1"), std::string("-1"), std::string("-1"), source, std::string(), destination,
          std::string("off"), std::string("off"), std::string("100"), std::string("0")})
        text += line + "\n\n";
    return text;
}

class JackEndToEnd : public ::testing::Test {
protected:
    using Clock = std::chrono::steady_clock;

    void SetUp() override {
        std::string why;
        if (!test::jackServerAnswers(&why))
            VX_SKIP_WITHOUT_JACK("no JACK server (" << why << "); `make test` starts one with `jackd -d dummy`");
        active_ = true;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() /
                  ("vx_jack_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        setDataFolder(folder_);
        saved_ = services();
        services() = Services{&clock, &backend, &dialogs, &notifier};
        resetModules();
        prepareEditor();
        ASSERT_TRUE(startInstrument()) << instrument.error();
        ASSERT_NO_FATAL_FAILURE(joinByStoredNames());
    }

    void TearDown() override {
        if (!active_) return;
        MIDI_OSX_Module::KillMIDI_OSX();
        instrument.stop();
        services() = saved_;
        resetModules();
        setDataFolder({});
        std::filesystem::remove_all(folder_);
    }

    static void resetModules() {
        test::resetIntakeState();
        MIDI_OSX_Module::reset();
        MIDI_IO::reset();
        PGlobals_Module::reset();
        Module_Conf::reset();
        EditX::reset();
        on_line_module::reset();
        VUV_Format::reset();
        App::reset();
    }

    // Program mode, each edit buffer holding a block; the on-line lamp and
    // the edit-buffer intake record what they see.
    void prepareEditor() {
        Program_Module::Doviz_Mode = Program_Module::kProgramMode;
        for (auto& p : Declaration_Module::T4_PRGE) p.SetData(test::counting(400));
        Declaration_Module::T4_CMBE.SetData(test::counting(1024));
        EditX::hooks.STAT_OnLine_Status = [this] { lamp.push_back(on_line_module::LampText()); };
        Program_Module::dumpIntake.Rec_SPanel_Dump = [this](const Bytes& m) {
            ++editDumpsHandedOver;
            Program_Module::Rec_SPanel_Dump(m);
        };
    }

    bool startInstrument(InstrumentProcess::Options o = {}) {
        return startInstrumentWhile(o, [this] { clock.runFor(50); });
    }

    // Starts the instrument under its name, calling `between` while a client
    // that just died still holds the name. Touches neither the editor nor
    // the clock itself, so it may run on a thread of its own while the
    // editor's loop goes on.
    bool startInstrumentWhile(InstrumentProcess::Options o, const std::function<void()>& between) {
        o.name = instrumentName();
        o.logPath = (folder_ / "instrument.log").string();
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        while (!instrument.start(VX_INSTRUMENT_SIM, o)) {
            if (instrument.error() != "the name is taken" || Clock::now() > deadline) return false;
            between();
        }
        return true;
    }

    const std::string& instrumentName() {
        if (name_.empty()) name_ = uniqueInstrumentName();
        return name_;
    }

    // The editor quits and starts again with these stored names (empty:
    // nothing chosen).
    void restartNaming(const std::string& source, const std::string& destination) {
        MIDI_OSX_Module::KillMIDI_OSX();
        ASSERT_TRUE(
            saveFileAtomically(folder_ / App_Module::kMidiSettingsFile, midiSettingsNaming(source, destination)));
        MIDI_OSX_Module::Initialize_MIDI_OSX();
        ASSERT_TRUE(MIDI_OSX_Module::clientCreated) << backend.lastError();
    }

    // The stored names are the instrument's ports as the editor lists them.
    void joinByStoredNames() {
        ASSERT_TRUE(saveFileAtomically(folder_ / App_Module::kMidiSettingsFile,
                                       midiSettingsNaming(instrument.source(), instrument.destination())));
        MIDI_OSX_Module::Initialize_MIDI_OSX();
        // While a whole test run starts at once, a server can be too busy to
        // take a new client for a moment: the editor's own answer to that is
        // a message, so the test opens again a few times before it counts.
        for (int i = 0; i < 5 && !MIDI_OSX_Module::clientCreated; ++i) {
            clock.runFor(1000);
            MIDI_OSX_Module::Initialize_MIDI_OSX();
            clock.runFor(0);
            dialogs.clear();
        }
        ASSERT_TRUE(MIDI_OSX_Module::clientCreated) << backend.lastError();
        ASSERT_EQ(backend.apiName(), "jack");
        // A port registered a moment ago shows in JACK's lists only once the
        // server has run a cycle since, later on a busy machine: the ports are
        // listed again, as the setup window does, for up to 5 s.
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        while ((MIDI_Module::MIDI_IN_NUMBER < 0 || MIDI_Module::MIDI_OUT_NUMBER < 0) && Clock::now() < deadline) {
            std::printf("the instrument's ports are not listed yet (a busy JACK server); listing them again\n");
            clock.runFor(100);
            rejoin();
        }
        ASSERT_GE(MIDI_Module::MIDI_IN_NUMBER, 0);
        ASSERT_GE(MIDI_Module::MIDI_OUT_NUMBER, 0);
        EXPECT_EQ(MIDI_Module::MIDI_KBD_NUMBER, -1);
        EXPECT_EQ(MIDI_Module::MIDI_IN_STRING, instrument.source());
        EXPECT_EQ(MIDI_Module::MIDI_OUT_STRING, instrument.destination());
        // JACK joins asynchronously: give the connections a moment to settle.
        clock.runFor(100);
    }

    // The instrument came back: list the ports again and join them, as the
    // MIDI setup window does when the user picks them.
    void rejoin() {
        MIDI_OSX_Module::GetDeviceNamesOSX();
        MIDI_OSX_Module::MatchStoredNames();
        MIDI_OSX_Module::MIDI_OUT_OSX_ACTIVATE();
        MIDI_OSX_Module::MIDI_IN_OSX_ACTIVATE();
        clock.runFor(100);
    }

    // Runs the editor until pred holds, reading the instrument's log every 50 ms.
    bool logShows(const std::function<bool(const std::vector<InstrumentProcess::Arrival>&)>& pred, int timeoutMs) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            if (pred(instrument.arrivals())) return true;
            if (Clock::now() > deadline) return false;
            clock.runFor(50);
        }
    }

    bool send(const Bytes& event) { return instrument.command("send " + test::toHex(event)); }

    // The setup window's status line; empty while no window instance exists.
    static std::string setupLine() { return MIDI_IO::exists() ? MIDI_IO::MIDI_IO().StatC.caption : std::string(); }
    // Runs the editor until the lamp's last paint reads `text`.
    bool lampReads(const char* text, int timeoutMs = 3000) {
        return clock.runUntil([&] { return !lamp.empty() && lamp.back() == text; }, timeoutMs);
    }
    // Turns the knob of A5 to `value` and runs the editor until the
    // instrument logs the turn's last byte.
    bool knobTurnArrives(std::uint8_t value, int timeoutMs = 2000) {
        MIDI_Module::Send_Command(MapModule::toInstrument(5), value);
        const Bytes last{0xB0, 38, value};
        return logShows(
            [&](auto& log) { return std::any_of(log.begin(), log.end(), [&](auto& a) { return a.bytes == last; }); },
            timeoutMs);
    }

    test::RealTimeScheduler clock;
    RtMidiBackend backend{clock, {MidiSystem::Jack}};
    test::ScriptedDialogs dialogs;
    Notifier notifier;
    InstrumentProcess instrument;
    const InstrumentCore expected;  // the instrument's memory as it starts
    std::vector<std::string> lamp;  // what the on-line lamp painted, in order
    int editDumpsHandedOver = 0;

private:
    bool active_ = false;
    std::filesystem::path folder_;
    std::string name_;
    Services saved_;
};

}  // namespace vx::test
