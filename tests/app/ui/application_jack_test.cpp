// The real executable on JACK, beside the simulated instrument: what a
// patchbay shows of a running editor, and what it prints on a machine with no
// ALSA sequencer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "base/app_module.h"
#include "base/atomic_file.h"
#include "support/instrument_process.h"
#include "support/jack_editor_fixture.h"
#include "support/jack_skip.h"
#include "support/run_command.h"

// This program's own list of the libraries' leaks the sanitizer passes over
// (midi/ui/leak_suppressions_jack_test.cpp).
extern "C" const char* __lsan_default_suppressions();

namespace vx {
namespace {

TEST(EditorOnJack, ItsClientsAreNamedAfterTheProgramAndJoinTheStoredPorts) {
    std::string why;
    if (!test::jackServerAnswers(&why)) VX_SKIP_WITHOUT_JACK("no JACK server (" << why << ")");
    test::InstrumentProcess instrument;
    test::InstrumentProcess::Options options;
    options.name = test::uniqueInstrumentName();
    ASSERT_TRUE(instrument.start(VX_INSTRUMENT_SIM, options)) << instrument.error();
    const auto home = std::filesystem::temp_directory_path() / ("vx_jack_home_" + std::to_string(::getpid()));
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home / "Vexaloom");
    // Settings as an earlier version stored them: the instrument's ports, by name.
    ASSERT_TRUE(saveFileAtomically(home / "Vexaloom" / App_Module::kMidiSettingsFile,
                                   test::midiSettingsNaming(instrument.source(), instrument.destination())));

    // The editor passes over the same leaks: a client that cannot open while
    // the server is busy leaves the MIDI library's ring buffers behind.
    const auto leaks = home / "lsan.supp";
    std::ofstream(leaks) << __lsan_default_suppressions();

    test::CommandResult run;
    std::thread editor([&] {
        run = test::runCommand("env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME='" +
                               home.string() + "' LSAN_OPTIONS=suppressions='" + leaks.string() +
                               "' VEXALOOM_QUIT_AFTER_MS=4000 '" VX_VEXALOOM_EXE "'");
    });
    // The output joined to the instrument's input, and the inputs' client.
    const std::string out = "Vexaloom:outport\n   " + instrument.destination() + "\n";
    const std::string in = "Vexaloom In:inport\n   " + instrument.source() + "\n";
    const std::string keyboard = "Vexaloom In:keyboard inport\n";
    std::string ports;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        ports = test::jackPortsNow();
        if (ports.find(out) != std::string::npos && ports.find(in) != std::string::npos) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    editor.join();
    EXPECT_NE(ports.find(out), std::string::npos) << ports;
    EXPECT_NE(ports.find(in), std::string::npos) << ports;
    EXPECT_NE(ports.find(keyboard), std::string::npos) << ports;
    EXPECT_EQ(ports.find("CoreMIDI"), std::string::npos) << ports;

    EXPECT_EQ(run.status, 0) << run.output;
    // Without ALSA's sequencer, the way to JACK is one plain line, none of the libraries' texts.
    EXPECT_EQ(run.output.find("MidiOutAlsa"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("MidiInAlsa"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("ALSA lib"), std::string::npos) << run.output;
    if (!std::filesystem::exists("/dev/snd/seq")) {
        std::vector<std::string> alsa;
        std::istringstream lines(run.output);
        for (std::string line; std::getline(lines, line);)
            if (line.find("ALSA") != std::string::npos) alsa.push_back(line);
        ASSERT_EQ(alsa.size(), 1u) << run.output;
        EXPECT_EQ(alsa[0].rfind("vexaloom: no ALSA sequencer (", 0), 0u) << alsa[0];
        EXPECT_NE(alsa[0].find("; MIDI goes through JACK."), std::string::npos) << alsa[0];
    }
    instrument.stop();
    std::filesystem::remove_all(home);
}

}  // namespace
}  // namespace vx
