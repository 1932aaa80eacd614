/*
 * Exercises the port module's start, listing, joins and shutdown against a loopback backend, a
 * virtual clock and a settings file in a temporary folder. The PortsTest fixture writes the
 * ten-line settings file, reads it back split on blank lines, and turns the backend's log into
 * short join/part words for comparison. Start-up matches the stored endpoint names against the
 * listing and joins the matched ports; shutdown writes the file. Later tests cover a refused
 * client, a lost system, instruments that leave and come back, and joins made or undone by another
 * program, checked through the lamp, MIDI Setup's status line and what actually reaches a
 * simulated instrument.
 */
#include "midi/midi_osx_module.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "base/app_module.h"
#include "base/atomic_file.h"
#include "base/paths.h"
#include "midi/midi_intake.h"
#include "midi/midi_io.h"
#include "midi/midi_module.h"
#include "midi/midi_output.h"
#include "midi/midi_settings.h"
#include "midi/on_line_module.h"
#include "midi/vuv_midi_module.h"
#include "params/declarations.h"
#include "params/view_registry.h"
#include "performance/key_piano_module.h"
#include "support/intake_fixture.h"
#include "support/services_fixture.h"
#include "support/simulated_instrument.h"
#include "transfer/paced_output.h"

namespace vx {
namespace {

using Op = LoopbackBackend::Op;

// The three stored endpoint names in the order they appear in the file: synthesizer input,
// keyboard, output.
struct Stored {
    std::string in, kbd, out;
};

class PortsTest : public test::ServicesFixture {
protected:
    // The folder name joins the test's name and the process id, so no two tests or runs share a
    // settings file. It is removed first in case a previous run left one behind.
    void SetUp() override {
        ServicesFixture::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() /
                  ("vx_ports_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        setDataFolder(folder_);
        resetModules();
        Declarations::InitFlags();
        // Every send that lights the out lamp bumps outLamps, which lets the packet-sender test
        // count sends.
        MIDI_Module::hooks.Trigger_OUT = [this] { ++outLamps; };
    }
    // Modules are reset and the data folder unset before the folder is deleted, so no later code
    // writes into a vanished path.
    void TearDown() override {
        resetModules();
        setDataFolder({});
        std::filesystem::remove_all(folder_);
        ServicesFixture::TearDown();
    }
    static void resetModules() { test::resetIntakeState(); }

    std::filesystem::path settingsPath() const { return folder_ / App_Module::kMidiSettingsFile; }

    // Writes ten lines, each followed by a blank line: three port numbers (all equal, "5" by
    // default), then the three names, clock "off", real-time counter "on", volume "100" and
    // channel "0". Those last four meanings follow from the round-trip test's line order.
    void writeSettings(const Stored& s, const std::string& numbers = "5") {
        std::string text;
        for (const std::string& line : {numbers, numbers, numbers, s.in, s.kbd, s.out, std::string("off"),
                                        std::string("on"), std::string("100"), std::string("0")})
            text += line + "\n\n";
        // The file is written atomically, so start-up never reads a half-written file.
        ASSERT_TRUE(saveFileAtomically(settingsPath(), text));
    }

    // Splits on "\n\n" and drops anything after the last separator, so "a\n\n\n\nb\n\n" gives
    // {"a", "", "b"}. A missing file gives an empty list, and a file with CRLF line ends has no
    // "\n\n" to split on.
    std::vector<std::string> settingsLines() const {
        auto bytes = readWholeFile(settingsPath());
        std::vector<std::string> lines;
        if (!bytes) return lines;
        std::string text(bytes->begin(), bytes->end());
        for (std::size_t at = 0, end; (end = text.find("\n\n", at)) != std::string::npos; at = end + 2)
            lines.push_back(text.substr(at, end - at));
        return lines;
    }

    // Joins in the log, as "out 1", "in 0", "kbd 0", "part out" ...
    std::vector<std::string> joins() const { return joins(midi); }
    // Send entries are skipped. Any input port other than Synth is labelled "kbd".
    static std::vector<std::string> joins(const LoopbackBackend& lb) {
        std::vector<std::string> out;
        for (auto& e : lb.log()) {
            std::string port = e.port == InputPort::Synth ? "in" : "kbd";
            switch (e.op) {
                case Op::JoinOutput:
                    out.push_back("out " + std::to_string(e.endpoint));
                    break;
                case Op::JoinInput:
                    out.push_back(port + " " + std::to_string(e.endpoint));
                    break;
                case Op::PartOutput:
                    out.push_back("part out");
                    break;
                case Op::PartInput:
                    out.push_back("part " + port);
                    break;
                case Op::OpenClient:
                    out.push_back("open");
                    break;
                case Op::CloseClient:
                    out.push_back("close");
                    break;
                case Op::Send:
                    break;
            }
        }
        return out;
    }

    // Listed as in, kbd, out, whereas the file stores in, out, kbd; tests that compare against the
    // file reorder the list accordingly.
    std::vector<std::string> numbers() const {
        return {std::to_string(MIDI_Module::MIDI_IN_NUMBER), std::to_string(MIDI_Module::MIDI_KBD_NUMBER),
                std::to_string(MIDI_Module::MIDI_OUT_NUMBER)};
    }

    std::filesystem::path folder_;
    int outLamps = 0;
};

// Each row installs its own LoopbackBackend into services and restores the fixture's backend at
// the end, because lb dies with the iteration.
TEST_F(PortsTest, StartUpMatchesStoredNamesAndJoinsTheMatchedPorts) {
    struct Row {
        const char* name;
        Stored stored;
        std::vector<std::string> sources, destinations;
        std::vector<std::string> numbers;  // in, kbd, out
        std::vector<std::string> joined;   // from the log, after "open"
    };
    // Worked rows: lowercase "doviz:doviz midi 1" matches source 1 and output 0. With "Dup" at
    // sources 0 and 2, the last one wins, giving 2. One source can serve both the synthesizer and
    // the keyboard. Rows without a match log no part at all. Otherwise the output is joined first,
    // then the input, then the keyboard, each parted just before its join.
    const Row rows[] = {
        {"letter case is ignored",
         {"doviz:doviz midi 1", "", "DOVIZ:DOVIZ MIDI 1"},
         {"Keys:Keys", "Doviz:Doviz MIDI 1"},
         {"Doviz:Doviz MIDI 1"},
         {"1", "-1", "0"},
         {"part out", "out 0", "part in", "in 1"}},
        {"duplicates: the last one wins",
         {"Dup", "Keys", "Dup"},
         {"Dup", "Keys", "Dup", "Other"},
         {"Other", "Dup", "Dup"},
         {"2", "1", "2"},
         {"part out", "out 2", "part in", "in 2", "part kbd", "kbd 1"}},
        {"an empty stored name never matches", {"", "", ""}, {"A", "B"}, {"C"}, {"-1", "-1", "-1"}, {}},
        {"the synthesizer and the keyboard on one source",
         {"Both", "both", "Out"},
         {"Both"},
         {"Out"},
         {"0", "0", "0"},
         {"part out", "out 0", "part in", "in 0", "part kbd", "kbd 0"}},
        {"nothing stored matches", {"Gone", "Gone too", "Gone out"}, {"A"}, {"B"}, {"-1", "-1", "-1"}, {}},
    };
    for (auto& r : rows) {
        SCOPED_TRACE(r.name);
        LoopbackBackend lb;
        services().midi = &lb;
        resetModules();
        Declarations::InitFlags();
        for (auto& s : r.sources) lb.addSource(s);
        for (auto& d : r.destinations) lb.addDestination(d);
        writeSettings(r.stored);

        // The client is opened before any join, hence "open" leads the log.
        MIDI_OSX_Module::Initialize_MIDI_OSX();
        EXPECT_EQ(numbers(), r.numbers);
        auto log = joins(lb);
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.front(), "open");
        EXPECT_EQ(std::vector<std::string>(log.begin() + 1, log.end()), r.joined);

        // Shutdown writes the file, so its lines can be checked against the numbers found at
        // start-up.
        MIDI_OSX_Module::KillMIDI_OSX();
        auto lines = settingsLines();
        ASSERT_EQ(lines.size(), 10u);
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 3),
                  (std::vector<std::string>{r.numbers[0], r.numbers[2], r.numbers[1]}));
        // A name that matched takes the listed spelling; one that did not is kept as stored.
        auto expectName = [&](const std::string& stored, const std::string& number,
                              const std::vector<std::string>& list) {
            // For the first row, stored "doviz:doviz midi 1" comes back as "Doviz:Doviz MIDI 1",
            // while "-1" keeps whatever was stored.
            return number == "-1" ? stored : list[static_cast<std::size_t>(std::stoi(number))];
        };
        EXPECT_EQ(lines[3], expectName(r.stored.in, r.numbers[0], r.sources));
        EXPECT_EQ(lines[4], expectName(r.stored.kbd, r.numbers[1], r.sources));
        EXPECT_EQ(lines[5], expectName(r.stored.out, r.numbers[2], r.destinations));
        services().midi = &midi;
    }
}

// At the first start only the keyboard's "Keys" exists (source 0), so the input and output stay at
// -1, yet the file keeps both "Doviz" names. After the device appears at index 1, a reset and a
// second start match those names and join index 1.
TEST_F(PortsTest, ADeviceMissingAtOneStartIsJoinedAgainAtTheNext) {
    midi.addSource("Keys");
    midi.addDestination("Other");
    writeSettings({"Doviz", "Keys", "Doviz"});
    MIDI_OSX_Module::Initialize_MIDI_OSX();
    EXPECT_EQ(numbers(), (std::vector<std::string>{"-1", "0", "-1"}));
    EXPECT_EQ(midi.joinedOutput(), -1);
    MIDI_OSX_Module::KillMIDI_OSX();
    auto lines = settingsLines();
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[3], "Doviz");
    EXPECT_EQ(lines[5], "Doviz");

    midi.addSource("Doviz");
    midi.addDestination("Doviz");
    MIDI_Module::reset();
    MIDI_OSX_Module::Initialize_MIDI_OSX();
    EXPECT_EQ(numbers(), (std::vector<std::string>{"1", "0", "1"}));
    EXPECT_EQ(midi.joinedInput(InputPort::Synth), 1);
    EXPECT_EQ(midi.joinedOutput(), 1);
}

// Start-up joined input A at source 0 and output X at destination 0; clearing the log leaves only
// what each step below does.
TEST_F(PortsTest, ActivationsPartFirstAndShutdownWritesTheSettingsBeforeClosing) {
    midi.addSource("A");
    midi.addSource("B");
    midi.addDestination("X");
    writeSettings({"A", "", "X"});
    MIDI_OSX_Module::Initialize_MIDI_OSX();
    midi.clearLog();

    // Re-activation parts first, then joins the new endpoint and takes its name.
    MIDI_Module::MIDI_IN_NUMBER = 1;
    // Any activation parts the port before it joins, so a join never stacks on an old one.
    MIDI_OSX_Module::MIDI_IN_OSX_ACTIVATE();
    EXPECT_EQ(joins(), (std::vector<std::string>{"part in", "in 1"}));
    EXPECT_EQ(MIDI_Module::MIDI_IN_STRING, "B");

    // -1 parts the port and empties its name.
    midi.clearLog();
    MIDI_Module::MIDI_OUT_NUMBER = -1;
    MIDI_OSX_Module::MIDI_OUT_OSX_ACTIVATE();
    EXPECT_EQ(joins(), (std::vector<std::string>{"part out"}));
    EXPECT_EQ(MIDI_Module::MIDI_OUT_STRING, "");
    // Clearing the output also drops the current destination record.
    EXPECT_FALSE(MIDI_OSX_Module::currentDest);

    // A number past the list: parted, number and name kept.
    midi.clearLog();
    // 7 is past the two listed sources, so the activation only parts the port.
    MIDI_Module::MIDI_IN_NUMBER = 7;
    MIDI_OSX_Module::MIDI_IN_OSX_ACTIVATE();
    EXPECT_EQ(joins(), (std::vector<std::string>{"part in"}));
    EXPECT_EQ(MIDI_Module::MIDI_IN_NUMBER, 7);
    EXPECT_EQ(MIDI_Module::MIDI_IN_STRING, "B");

    // A deactivation touches no number, name or current endpoint.
    MIDI_Module::MIDI_IN_NUMBER = 0;
    MIDI_OSX_Module::MIDI_IN_OSX_ACTIVATE();
    // Deactivation parts the port (joinedInput reads -1) but leaves the number, the name and
    // currentSource as the activation set them.
    MIDI_OSX_Module::MIDI_IN_OSX_DEACTIVATE();
    EXPECT_EQ(MIDI_Module::MIDI_IN_NUMBER, 0);
    EXPECT_EQ(MIDI_Module::MIDI_IN_STRING, "A");
    EXPECT_EQ(MIDI_OSX_Module::currentSource, (MIDI_OSX_Module::Endpoint{0, "A"}));
    EXPECT_EQ(midi.joinedInput(InputPort::Synth), -1);

    // Shutdown: the file holds the values of the moment when the client closes.
    std::vector<std::string> atClose;
    // The observer copies the file at the moment CloseClient is logged, which proves the settings
    // were written before the client closed; the parts are logged after it.
    midi.setObserver([&](const LoopbackBackend::LogEntry& e) {
        if (e.op == Op::CloseClient) atClose = settingsLines();
    });
    midi.clearLog();
    MIDI_OSX_Module::KillMIDI_OSX();
    EXPECT_EQ(joins(), (std::vector<std::string>{"close", "part out", "part in", "part kbd"}));
    ASSERT_EQ(atClose.size(), 10u);
    EXPECT_EQ(atClose[0], "0");
    EXPECT_EQ(atClose[1], "-1");
    EXPECT_EQ(atClose[3], "A");
    EXPECT_EQ(atClose[5], "");
}

// Removing A moves B to index 0 and leaves nothing at 1. Number 1, checked against the stale
// listing, joins nothing and empties the name, and only a re-listing lets 0 join B.
TEST_F(PortsTest, AJoinChecksTheListHasNotMovedSinceTheListing) {
    midi.addSource("A");
    midi.addSource("B");
    MIDI_OSX_Module::GetDeviceNamesOSX();
    midi.removeSource(0);  // "B" is now at 0, nothing at 1
    MIDI_Module::MIDI_IN_NUMBER = 1;
    MIDI_OSX_Module::MIDI_IN_OSX_ACTIVATE();
    EXPECT_EQ(midi.joinedInput(InputPort::Synth), -1);
    EXPECT_EQ(MIDI_Module::MIDI_IN_STRING, "");
    MIDI_OSX_Module::GetDeviceNamesOSX();
    MIDI_Module::MIDI_IN_NUMBER = 0;
    MIDI_OSX_Module::MIDI_IN_OSX_ACTIVATE();
    EXPECT_EQ(MIDI_Module::MIDI_IN_STRING, "B");
}

// MIDIPORT_IN_NAME keeps slot 0 empty, so realSources entry k sits at slot k+1. With 70 sources,
// 64 are listed and slot 64 holds "Source 63". Stored "Source 66" finds nothing (-1), while
// "source 63" matches entry 63 regardless of case.
TEST_F(PortsTest, ListingKeepsEntryKAndSlotKPlus1InStep) {
    using MIDI_OSX_Module::realSources;
    // No endpoints at all.
    MIDI_OSX_Module::GetDeviceNamesOSX();
    EXPECT_EQ(MIDI_Module::MIDIPORT_IN_COUNT, 0);
    EXPECT_EQ(MIDI_Module::MIDIPORT_OUT_COUNT, 0);
    EXPECT_TRUE(realSources.empty());

    // 70 sources: the system's count is kept, the first 64 are listed, the rest never matched.
    for (int i = 0; i < 70; ++i) midi.addSource("Source " + std::to_string(i));
    MIDI_OSX_Module::GetDeviceNamesOSX();
    EXPECT_EQ(MIDI_Module::MIDIPORT_IN_COUNT, 70);
    ASSERT_EQ(realSources.size(), 64u);
    EXPECT_EQ(MIDI_Module::MIDIPORT_IN_NAME[64], "Source 63");
    EXPECT_EQ(MIDI_Module::MIDIPORT_IN_NAME[0], "");
    MIDI_Module::MIDI_IN_STRING = "Source 66";
    MIDI_Module::MIDI_KBD_STRING = "source 63";
    MIDI_Module::MIDI_IN_NUMBER = MIDI_Module::MIDI_KBD_NUMBER = -1;
    MIDI_OSX_Module::MatchStoredNames();
    EXPECT_EQ(MIDI_Module::MIDI_IN_NUMBER, -1);
    EXPECT_EQ(MIDI_Module::MIDI_KBD_NUMBER, 63);

    // Checks both halves of the pairing: the name slot matches the entry, and the entry's backend
    // index still names that endpoint.
    auto inStep = [&] {
        for (std::size_t k = 0; k < realSources.size(); ++k) {
            EXPECT_EQ(realSources[k].name, MIDI_Module::MIDIPORT_IN_NAME[k + 1]) << k;
            EXPECT_EQ(midi.sourceName(realSources[k].index), realSources[k].name) << k;
        }
    };
    // An endpoint removed between the count and the listing.
    midi.afterNextCount([&] {});  // the destinations' count
    for (int i = 69; i >= 4; --i) midi.removeSource(i);
    MIDI_OSX_Module::MSBSetupDestinations();
    // Sources 0 to 3 are counted as 4, then source 1 vanishes before the listing; the count ends
    // at the 3 actually listed.
    midi.afterNextCount([&] { midi.removeSource(1); });
    MIDI_OSX_Module::MSBSetupSources();
    EXPECT_EQ(MIDI_Module::MIDIPORT_IN_COUNT, 3);
    ASSERT_EQ(realSources.size(), 3u);
    inStep();

    // A re-listing after an unplug.
    midi.removeSource(0);
    MIDI_OSX_Module::GetDeviceNamesOSX();
    EXPECT_EQ(MIDI_Module::MIDIPORT_IN_COUNT, 2);
    ASSERT_EQ(realSources.size(), 2u);
    EXPECT_EQ(MIDI_Module::MIDIPORT_IN_NAME[1], "Source 2");
    inStep();
}

// The refusal message is posted rather than shown at once, so it only appears after
// clock.advance(0), and a further 10 ms adds no second copy. No port is listed or joined.
TEST_F(PortsTest, ARefusedClientIsToldOnceAndTheEditorGoesOnOffline) {
    midi.addSource("Doviz");
    midi.addDestination("Doviz");
    midi.setRefuseClient(true);
    writeSettings({"Doviz", "", "Doviz"});
    MIDI_OSX_Module::Initialize_MIDI_OSX();
    EXPECT_TRUE(dialogs.messages().empty());  // shown once the event loop runs
    clock.advance(0);
    EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{"Couldn't create a MIDI Client..."}));
    EXPECT_EQ(numbers(), (std::vector<std::string>{"-1", "-1", "-1"}));
    EXPECT_EQ(MIDI_Module::MIDIPORT_IN_COUNT, 0);

    // Every sender must fall silent without throwing while there is no client.
    EXPECT_NO_THROW(MIDI_OSX_Module::MSBMIDIActionOutSYX({0xF0, 0x01, 0x26, 0x0E, 0xF7}));
    MIDI_OSX_Module::MSBMIDIActionOutCC(true, 0xB0, 7, 100);
    MIDI_Module::Send_sysex(true, Bytes(446, 0x01));
    EXPECT_TRUE(midi.sent().empty());

    // Shutdown still writes the names read at start, so a refused start does not erase the stored
    // choice.
    MIDI_OSX_Module::KillMIDI_OSX();
    auto lines = settingsLines();
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[3], "Doviz");
    EXPECT_EQ(lines[5], "Doviz");
    clock.advance(10);
    EXPECT_EQ(dialogs.messages().size(), 1u);
}

// addDestination returns the new endpoint's index, which is used directly as the output number.
TEST_F(PortsTest, ThePacketSendersSendOnePacketAndLightTheOutLamp) {
    int dest = midi.addDestination("X");
    // Nothing joined: nothing sent, no error.
    EXPECT_NO_THROW(MIDI_OSX_Module::MSBMIDIActionOutSYX({0xF0, 0x7E, 0xF7}));
    EXPECT_TRUE(midi.sent().empty());

    MIDI_OSX_Module::GetDeviceNamesOSX();
    MIDI_Module::MIDI_OUT_NUMBER = dest;
    MIDI_OSX_Module::MIDI_OUT_OSX_ACTIVATE();
    outLamps = 0;
    // Each of the four sends lights the lamp once: one SysEx, the CC twice (whatever the flag) and
    // the program change.
    MIDI_OSX_Module::MSBMIDIActionOutSYX({0xF0, 0x01, 0x26, 0x0E, 0xF7});
    for (bool flag : {true, false}) MIDI_OSX_Module::MSBMIDIActionOutCC(flag, 0xB2, 99, 3);
    // For 0xC0 only status and first data byte go out; the 77 is dropped.
    MIDI_OSX_Module::MSBMIDIActionOutCC(true, 0xC0, 5, 77);  // a program change has two bytes
    EXPECT_EQ(midi.sent(),
              (std::vector<Bytes>{{0xF0, 0x01, 0x26, 0x0E, 0xF7}, {0xB2, 99, 3}, {0xB2, 99, 3}, {0xC0, 5}}));
    EXPECT_EQ(outLamps, 4);

    // The SysEx sender passes a failure on; the channel-message sender swallows it.
    midi.setSendsFail(true);
    EXPECT_THROW(MIDI_OSX_Module::MSBMIDIActionOutSYX({0xF0, 0xF7}), std::runtime_error);
    EXPECT_NO_THROW(MIDI_OSX_Module::MSBMIDIActionOutCC(true, 0x90, 60, 1));
}

// An empty file, six lines, a binary string and CRLF line ends (which never form "\n\n") all leave
// every number at -1 and no output joined, without throwing; so does a missing file.
TEST_F(PortsTest, BadSettingsFilesJoinNothingAndNeverStopTheStart) {
    midi.addSource("Doviz");
    midi.addDestination("Doviz");
    const std::vector<std::string> files = {
        "",                                                                // empty
        "0\n\n0\n\n0\n\nDoviz\n\n\n\nDoviz\n\n",                           // short: six lines
        std::string("\xff\xfe\x00garbage", 10),                            // binary
        "0\r\n0\r\n0\r\nDoviz\r\n\r\nDoviz\r\noff\r\non\r\n100\r\n0\r\n",  // other line ends
    };
    for (auto& f : files) {
        // Resetting before each file keeps one file's numbers from showing through the next.
        MIDI_Module::reset();
        ASSERT_TRUE(saveFileAtomically(settingsPath(), f));
        EXPECT_NO_THROW(MIDI_OSX_Module::Initialize_MIDI_OSX());
        EXPECT_EQ(numbers(), (std::vector<std::string>{"-1", "-1", "-1"}));
        EXPECT_EQ(midi.joinedOutput(), -1);
    }
    std::filesystem::remove(settingsPath());
    MIDI_Module::reset();
    EXPECT_NO_THROW(MIDI_OSX_Module::Initialize_MIDI_OSX());
    EXPECT_EQ(midi.joinedOutput(), -1);
}

// "W" writes and "r" reads; "x" matches neither, so the reset names stay empty. Reading channel 5
// back also sets the later parts, part 3 becoming 5 + 3 = 8.
TEST_F(PortsTest, SettingsRoundTripTheSwitchesVelocityAndChannel) {
    MIDI_Module::MIDI_IN_NUMBER = 2;
    MIDI_Module::MIDI_OUT_NUMBER = -1;
    MIDI_Module::MIDI_KBD_NUMBER = 0;
    MIDI_Module::MIDI_IN_STRING = "In";
    MIDI_Module::MIDI_KBD_STRING = "Kbd";
    MIDI_Module::MIDI_OUT_STRING = "ds Out";
    MIDI_Module::ClockOn = true;
    MIDI_Module::RealTmCnt = false;
    Key_Piano_Module::MIDIVolume = 90;
    Key_Piano_Module::MIDI_CH[0] = 5;
    App_Module::ReadWrite_MIDI("W");
    EXPECT_EQ(settingsLines(),
              (std::vector<std::string>{"2", "-1", "0", "In", "Kbd", "ds Out", "on", "off", "90", "5"}));

    MIDI_Module::reset();
    Key_Piano_Module::reset();
    App_Module::ReadWrite_MIDI("x");  // not a mode: nothing happens
    EXPECT_EQ(MIDI_Module::MIDI_IN_STRING, "");
    App_Module::ReadWrite_MIDI("r");
    EXPECT_EQ(MIDI_Module::MIDI_IN_NUMBER, 2);
    EXPECT_EQ(MIDI_Module::MIDI_OUT_NUMBER, -1);
    EXPECT_EQ(MIDI_Module::MIDI_OUT_STRING, "ds Out");
    EXPECT_TRUE(MIDI_Module::ClockOn);
    EXPECT_FALSE(MIDI_Module::RealTmCnt);
    EXPECT_EQ(Key_Piano_Module::MIDIVolume, 90);
    EXPECT_EQ(Key_Piano_Module::MIDI_CH[0], 5);
    EXPECT_EQ(Key_Piano_Module::MIDI_CH[3], 8);
}

// "Keys:Keys" is added first, so the simulated instrument takes source 1 while the keyboard sits
// at source 0. The stored lowercase input name still matches case-insensitively.
TEST_F(PortsTest, EndToEndTheStoredInstrumentIsJoinedAndAnswersThroughTheIntake) {
    midi.addSource("Keys:Keys");
    midi.addDestination("Keys:Keys");
    test::SimulatedInstrument synth(midi, clock, "Doviz:Doviz MIDI 1");
    synth.globals[3] = 7;
    writeSettings({"doviz:doviz midi 1", "Keys:Keys", "Doviz:Doviz MIDI 1"});
    MIDI_OSX_Module::Initialize_MIDI_OSX();
    EXPECT_EQ(midi.joinedInput(InputPort::Synth), synth.source());
    EXPECT_EQ(midi.joinedOutput(), synth.destination());
    EXPECT_EQ(midi.joinedInput(InputPort::Keyboard), 0);

    std::vector<Bytes> received;
    MIDI_Module::hooks.MIDIExclRec = [&](const Bytes& m) { received.push_back(m); };
    // Poll sends the globals request at once. The reply arrives through the intake once 100 ms of
    // virtual time pass, and it reaches MIDIExclRec as the instrument's global dump.
    MIDI_Module::Poll();
    EXPECT_EQ(synth.received(), (std::vector<Bytes>{{0xF0, 0x01, 0x26, 0x0E, 0xF7}}));
    clock.advance(100);
    EXPECT_EQ(received, (std::vector<Bytes>{synth.globalDump()}));
    EXPECT_GE(outLamps, 1);
}

// Event_Activate lists and polls, so after 100 ms the line reads on line before the system is
// taken away.
TEST_F(PortsTest, AVanishedSystemPartsEveryPortAndTheStoredNamesJoinAgainWhenItAnswers) {
    test::SimulatedInstrument synth(midi, clock, "Doviz:Doviz MIDI 1");
    midi.addSource("Keys:Keys");
    writeSettings({"Doviz:Doviz MIDI 1", "Keys:Keys", "Doviz:Doviz MIDI 1"});
    MIDI_OSX_Module::Initialize_MIDI_OSX();
    MIDI_IO::Show();
    MIDI_IO::Event_Activate();  // lists and polls
    clock.advance(100);
    ASSERT_EQ(MIDI_IO::MIDI_IO().StatC.caption, MIDI_IO::kOnLine);
    ASSERT_EQ(numbers(), (std::vector<std::string>{"0", "1", "0"}));

    // Losing the system parts all three ports, zeroes both counts and empties both selectors.
    midi.loseSystem();
    EXPECT_EQ(midi.joinedOutput(), -1);
    EXPECT_EQ(midi.joinedInput(InputPort::Synth), -1);
    EXPECT_EQ(midi.joinedInput(InputPort::Keyboard), -1);
    EXPECT_EQ(MIDI_Module::MIDIPORT_IN_COUNT, 0);
    EXPECT_EQ(MIDI_Module::MIDIPORT_OUT_COUNT, 0);
    EXPECT_TRUE(MIDI_IO::MIDI_IO().cbi.rows.empty());
    EXPECT_TRUE(MIDI_IO::MIDI_IO().Cbo.rows.empty());
    EXPECT_EQ(MIDI_IO::MIDI_IO().StatC.caption, MIDI_IO::kNotConnected);
    // Sends go nowhere, as with no output joined.
    const std::size_t received = synth.received().size();
    EXPECT_NO_THROW(MIDI_OSX_Module::MSBMIDIActionOutSYX({0xF0, 0x01, 0x26, 0x0E, 0xF7}));
    MIDI_Module::Send_sysex(true, Bytes(446, 0x01));
    EXPECT_EQ(synth.received().size(), received);

    // The keyboard comes back at another place in the lists: it joins by its name.
    midi.removeSource(1);
    midi.addSource("Other:Other");
    midi.addSource("Keys:Keys");
    midi.restoreSystem();
    EXPECT_EQ(numbers(), (std::vector<std::string>{"0", "2", "0"}));
    EXPECT_EQ(midi.joinedOutput(), synth.destination());
    EXPECT_EQ(midi.joinedInput(InputPort::Synth), synth.source());
    EXPECT_EQ(midi.joinedInput(InputPort::Keyboard), 2);
    EXPECT_EQ(MIDI_IO::MIDI_IO().cbi.rows.size(), 3u);
    clock.advance(100);
    EXPECT_EQ(MIDI_IO::MIDI_IO().StatC.caption, MIDI_IO::kOnLine);

    // The file still holds the three names from start-up; the loss did not overwrite them.
    MIDI_OSX_Module::KillMIDI_OSX();
    auto lines = settingsLines();
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.begin() + 6),
              (std::vector<std::string>{"Doviz:Doviz MIDI 1", "Keys:Keys", "Doviz:Doviz MIDI 1"}));
}

// The road of an instrument that quits and starts again under its name while
// no window is open and nobody lists: the system's notice alone parts it,
// joins it again and polls it; the setup window's line and the lamp agree.
TEST_F(PortsTest, AnInstrumentThatQuitsAndStartsAgainIsJoinedAgainByTheSystemsNoticeAlone) {
    const Bytes globalsRequest{0xF0, 0x01, 0x26, 0x0E, 0xF7};
    midi.addSource("Keys:Keys");
    auto synth = std::make_unique<test::SimulatedInstrument>(midi, clock, "Doviz:Doviz MIDI 1");
    writeSettings({"Doviz:Doviz MIDI 1", "", "Doviz:Doviz MIDI 1"});
    std::vector<std::string> lamp;
    // Each status tick records the lamp's text, so the lamp's history can be checked after each
    // phase.
    EditX::hooks.STAT_OnLine_Status = [&] { lamp.push_back(on_line_module::LampText()); };
    int editDumps = 0;
    // Counts program-edit dumps by their fourth byte, then passes every message on to the
    // dispatcher captured before the wrap.
    MIDI_Module::hooks.MIDIExclRec = [&, dispatch = MIDI_Module::hooks.MIDIExclRec](const Bytes& m) {
        editDumps += m.size() > 3 && m[3] == Sysex::kProgramEditData;
        dispatch(m);
    };
    MIDI_OSX_Module::Initialize_MIDI_OSX();
    ASSERT_EQ(midi.joinedOutput(), synth->destination());
    MIDI_Module::Poll();
    clock.advance(EditX::kOnLinePeriodMs);
    ASSERT_EQ(MIDI_IO::MIDI_IO().StatC.caption, MIDI_IO::kOnLine);
    ASSERT_EQ(lamp, (std::vector<std::string>{"ON-LINE"}));

    // It quits: its endpoints go, and at the next turn its ports are parted
    // and the poll finds nobody.
    midi.removeSource(synth->source());
    midi.removeDestination(synth->destination());
    synth.reset();
    midi.clearLog();
    clock.advance(0);
    EXPECT_FALSE(MIDI_OSX_Module::joinedDest);
    EXPECT_FALSE(MIDI_OSX_Module::joinedSource);
    EXPECT_EQ(MIDI_IO::MIDI_IO().StatC.caption, MIDI_IO::kNotConnected);
    EXPECT_EQ(MIDI_IO::MIDI_IO().cbi.rows, (std::vector<std::string>{"Keys:Keys"}));
    clock.advance(EditX::kOnLinePeriodMs);
    EXPECT_EQ(lamp.back(), "OFF-LINE");
    EXPECT_EQ(MIDI_IO::MIDI_IO().StatC.caption, MIDI_IO::kNotConnected);

    // It starts again under its name, its two endpoints one notice: it is
    // joined at the next turn, before the status blink's next tick, and
    // polled once.
    synth = std::make_unique<test::SimulatedInstrument>(midi, clock, "Doviz:Doviz MIDI 1");
    clock.advance(0);
    EXPECT_EQ(midi.joinedOutput(), synth->destination());
    EXPECT_EQ(midi.joinedInput(InputPort::Synth), synth->source());
    EXPECT_EQ(synth->received(), (std::vector<Bytes>{globalsRequest}));
    clock.advance(synth->replyDelayMs);
    EXPECT_EQ(MIDI_IO::MIDI_IO().StatC.caption, MIDI_IO::kOnLine);
    clock.advance(EditX::kOnLinePeriodMs);
    EXPECT_EQ(lamp.back(), "ON-LINE");

    // A knob turn reaches it, and an edit-buffer request brings its dump.
    MIDI_Module::Send_Command(5, 77);
    ASSERT_EQ(synth->nrpnChanges().size(), 1u);
    EXPECT_EQ(synth->nrpnChanges()[0].value, 77);
    // The edit-buffer request must bring exactly one dump and raise no question dialog.
    VUV_MIDI_Module::Dump_Request(VUV_MIDI_Module::kRequestProgramEdit, 0, 0);
    clock.advance(synth->replyDelayMs + 50);
    EXPECT_EQ(editDumps, 1);
    EXPECT_TRUE(dialogs.asked().empty());
}

// The instrument quits and starts again under its name before the editor's
// next turn: the lists look as they did, but the joins went with the old
// endpoints. Both ports join the new ones at that turn and the poll finds it;
// the keyboard, whose join held, is left alone.
TEST_F(PortsTest, AnInstrumentThatQuitsAndStartsAgainBetweenTwoTurnsIsJoinedAgain) {
    const Bytes globalsRequest{0xF0, 0x01, 0x26, 0x0E, 0xF7};
    midi.addSource("Keys:Keys");
    auto synth = std::make_unique<test::SimulatedInstrument>(midi, clock, "Doviz:Doviz MIDI 1");
    writeSettings({"Doviz:Doviz MIDI 1", "Keys:Keys", "Doviz:Doviz MIDI 1"});
    MIDI_OSX_Module::Initialize_MIDI_OSX();
    ASSERT_EQ(midi.joinedOutput(), synth->destination());
    ASSERT_EQ(midi.joinedInput(InputPort::Keyboard), 0);
    // outputHolds reports whether the backend still keeps the output's join; the loop below relies
    // on it turning false once the endpoints are replaced.
    ASSERT_TRUE(midi.outputHolds());

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        midi.removeSource(synth->source());
        midi.removeDestination(synth->destination());
        // The new instrument lists under the same name, but outputHolds and the synthesizer
        // input's hold now read false while the keyboard's holds.
        synth = std::make_unique<test::SimulatedInstrument>(midi, clock, "Doviz:Doviz MIDI 1");
        EXPECT_FALSE(midi.outputHolds());
        EXPECT_FALSE(midi.inputHolds(InputPort::Synth));
        EXPECT_TRUE(midi.inputHolds(InputPort::Keyboard));
        midi.clearLog();
        clock.advance(0);
        EXPECT_TRUE(MIDI_OSX_Module::joinedDest);
        EXPECT_TRUE(MIDI_OSX_Module::joinedSource);
        EXPECT_EQ(midi.joinedOutput(), synth->destination());
        EXPECT_EQ(midi.joinedInput(InputPort::Synth), synth->source());
        for (const auto& e : midi.log())
            EXPECT_FALSE((e.op == Op::JoinInput || e.op == Op::PartInput) && e.port == InputPort::Keyboard);
        EXPECT_EQ(synth->received(), (std::vector<Bytes>{globalsRequest}));
        clock.advance(synth->replyDelayMs);
        EXPECT_EQ(MIDI_IO::MIDI_IO().StatC.caption, MIDI_IO::kOnLine);
        MIDI_Module::Send_Command(5, 77);
        ASSERT_EQ(synth->nrpnChanges().size(), 1u);
        EXPECT_EQ(synth->nrpnChanges()[0].value, 77);
    }
}

// Another program (a patchbay) undoes the output's or the input's join while
// the instrument stays. The next turn reads the port parted (the output's
// loss counted) and the poll finds nobody. Rebuilds, another device plugged
// in and the status blink's ticks never join it again: that would fight the
// other program. The musician's pick in MIDI Setup, the instrument leaving
// and coming back, or the next start does, and it answers again.
enum class UndoneOn { Output, Input };
enum class JoinedBy { MusiciansPick, InstrumentsReturn, NextStart };
struct UndoneRow {
    UndoneOn port;
    JoinedBy by;
};

class UndoneJoin : public PortsTest, public ::testing::WithParamInterface<UndoneRow> {};

TEST_P(UndoneJoin, IsPartedAndJoinedAgainOnlyByThePickTheReturnOrTheNextStart) {
    const bool output = GetParam().port == UndoneOn::Output;
    const char* kSynth = "Doviz:Doviz MIDI 1";
    auto synth = std::make_unique<test::SimulatedInstrument>(midi, clock, kSynth);
    writeSettings({kSynth, "", kSynth});
    std::vector<std::string> lamp;
    EditX::hooks.STAT_OnLine_Status = [&] { lamp.push_back(on_line_module::LampText()); };
    MIDI_OSX_Module::Initialize_MIDI_OSX();
    MIDI_Module::Poll();
    clock.advance(EditX::kOnLinePeriodMs);
    ASSERT_EQ(lamp, (std::vector<std::string>{"ON-LINE"}));
    // The count of output losses before the undo; only an undone output adds one.
    const unsigned losses = MIDI_OSX_Module::outputLosses;
    bool& joined = output ? MIDI_OSX_Module::joinedDest : MIDI_OSX_Module::joinedSource;
    const bool& other = output ? MIDI_OSX_Module::joinedSource : MIDI_OSX_Module::joinedDest;
    // Reports whether the backend still marks the chosen port's join as undone by another program.
    const auto undone = [&] { return output ? midi.outputUndone() : midi.inputUndone(InputPort::Synth); };

    ASSERT_TRUE(output ? midi.undoOutputJoin() : midi.undoInputJoin(InputPort::Synth));
    midi.clearLog();
    clock.advance(0);
    EXPECT_FALSE(joined);
    EXPECT_TRUE(other);
    EXPECT_EQ(MIDI_OSX_Module::outputLosses, losses + (output ? 1u : 0u));
    clock.advance(EditX::kOnLinePeriodMs);
    EXPECT_EQ(lamp.back(), "OFF-LINE");
    EXPECT_EQ(MIDI_IO::MIDI_IO().StatC.caption, MIDI_IO::kNotConnected);

    // A listing, two new endpoints and 3000 ms of ticks must not rejoin: the undone flag stays set
    // and the log shows no join or part.
    MIDI_IO::DisplayDevices();
    midi.addSource("Keys:Keys");
    midi.addDestination("Keys:Keys");
    clock.advance(3000);
    EXPECT_FALSE(joined);
    EXPECT_TRUE(undone());
    EXPECT_TRUE(joins().empty()) << joins().front();
    EXPECT_EQ(MIDI_IO::MIDI_IO().cbi.rows, (std::vector<std::string>{kSynth, "Keys:Keys"}));

    // The pick re-selects row 0, the instrument. The return removes both endpoints, and that turn
    // clears the undone flag before the instrument comes back. The next start restarts the module
    // and polls.
    switch (GetParam().by) {
        case JoinedBy::MusiciansPick:
            (output ? MIDI_IO::Cbo_Change : MIDI_IO::cbi_Change)(0);
            break;
        case JoinedBy::InstrumentsReturn:
            midi.removeSource(synth->source());
            midi.removeDestination(synth->destination());
            synth.reset();
            clock.advance(0);
            EXPECT_FALSE(undone());
            synth = std::make_unique<test::SimulatedInstrument>(midi, clock, kSynth);
            clock.advance(0);
            break;
        case JoinedBy::NextStart:
            MIDI_OSX_Module::KillMIDI_OSX();
            MIDI_OSX_Module::Initialize_MIDI_OSX();
            MIDI_Module::Poll();
            break;
    }
    EXPECT_TRUE(joined);
    EXPECT_TRUE(other);
    EXPECT_FALSE(undone());
    clock.advance(EditX::kOnLinePeriodMs);
    EXPECT_EQ(lamp.back(), "ON-LINE");
    MIDI_Module::Send_Command(5, 77);
    ASSERT_EQ(synth->nrpnChanges().size(), 1u);
    EXPECT_EQ(synth->nrpnChanges()[0].value, 77);
}

// The name arrays are indexed by enumerator value, so their order must match the declaration order
// of UndoneOn and JoinedBy.
std::string undoneRowName(const ::testing::TestParamInfo<UndoneRow>& info) {
    static const char* ports[] = {"Output", "Input"};
    static const char* ways[] = {"MusiciansPick", "InstrumentsReturn", "NextStart"};
    return std::string(ports[static_cast<int>(info.param.port)]) + "_" + ways[static_cast<int>(info.param.by)];
}

INSTANTIATE_TEST_SUITE_P(EveryWay, UndoneJoin,
                         ::testing::Values(UndoneRow{UndoneOn::Output, JoinedBy::MusiciansPick},
                                           UndoneRow{UndoneOn::Output, JoinedBy::InstrumentsReturn},
                                           UndoneRow{UndoneOn::Output, JoinedBy::NextStart},
                                           UndoneRow{UndoneOn::Input, JoinedBy::MusiciansPick},
                                           UndoneRow{UndoneOn::Input, JoinedBy::InstrumentsReturn},
                                           UndoneRow{UndoneOn::Input, JoinedBy::NextStart}),
                         undoneRowName);

// Another program (a patchbay, a connection manager) joins the editor's
// ports while nothing is chosen. Nothing goes out before the editor has read
// the joins; at the next turn they are the line's: MIDI Setup names them, the
// poll goes through them and the answer puts the line on line, a knob turn
// arrives and a paced series may start. Undone again, the line reads parted,
// nothing goes out and a series is refused as with no output chosen. The
// stored choice stays empty.
TEST_F(PortsTest, WithNothingChosenJoinsAnotherProgramMakesAreTheLinesJoins) {
    const Bytes globalsRequest{0xF0, 0x01, 0x26, 0x0E, 0xF7};
    const std::string kSynth = "Doviz:Doviz MIDI 1";
    test::SimulatedInstrument synth(midi, clock, kSynth);
    // All three numbers "-1" and empty names: nothing is chosen.
    writeSettings({"", "", ""}, "-1");
    std::vector<std::string> lamp;
    EditX::hooks.STAT_OnLine_Status = [&] { lamp.push_back(on_line_module::LampText()); };
    MIDI_OSX_Module::Initialize_MIDI_OSX();
    MIDI_IO::MIDI_IO();
    ASSERT_FALSE(MIDI_OSX_Module::joinedDest);

    ASSERT_TRUE(midi.joinOutputFromOutside(synth.destination()));
    ASSERT_TRUE(midi.joinInputFromOutside(InputPort::Synth, synth.source()));
    // A send made before the next turn must not go out, although the joins already exist in the
    // backend.
    MIDI_Module::Send_Command(5, 76);
    EXPECT_TRUE(synth.received().empty());
    clock.advance(0);
    EXPECT_TRUE(MIDI_OSX_Module::joinedDest);
    EXPECT_TRUE(MIDI_OSX_Module::joinedSource);
    EXPECT_EQ(MIDI_OSX_Module::destsJoined, std::vector<std::string>{kSynth});
    // MIDI Setup lists the output's join and the input's join, each marked as made by another
    // program, separated by a newline.
    EXPECT_EQ(MIDI_IO::MIDI_IO().joins, std::string(MIDI_IO::kJoinsOut) + MIDI_IO::kJoinedByAnother + kSynth + "\n" +
                                            MIDI_IO::kJoinsIn + MIDI_IO::kJoinedByAnother + kSynth);
    EXPECT_EQ(synth.received(), std::vector<Bytes>{globalsRequest});
    clock.advance(synth.replyDelayMs);
    EXPECT_EQ(MIDI_IO::MIDI_IO().StatC.caption, MIDI_IO::kOnLine);
    clock.advance(EditX::kOnLinePeriodMs);
    EXPECT_EQ(lamp.back(), "ON-LINE");
    MIDI_Module::Send_Command(5, 77);
    ASSERT_EQ(synth.nrpnChanges().size(), 1u);
    EXPECT_EQ(synth.nrpnChanges()[0].value, 77);
    // Once the turn has read the joins, a paced series passes checkOutput.
    EXPECT_TRUE(PacedOutput::checkOutput());

    // The false argument undoes the outside output join. At the next turn the output reads parted,
    // only the input's line remains, sends go nowhere, and checkOutput refuses with
    // kNoOutputMessage.
    ASSERT_TRUE(midi.joinOutputFromOutside(synth.destination(), false));
    clock.advance(0);
    EXPECT_FALSE(MIDI_OSX_Module::joinedDest);
    EXPECT_EQ(MIDI_IO::MIDI_IO().joins, std::string(MIDI_IO::kJoinsIn) + MIDI_IO::kJoinedByAnother + kSynth);
    const std::size_t received = synth.received().size();
    MIDI_Module::Send_Command(5, 78);
    EXPECT_EQ(synth.received().size(), received);
    EXPECT_FALSE(PacedOutput::checkOutput());
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{PacedOutput::kNoOutputMessage});

    MIDI_OSX_Module::KillMIDI_OSX();
    const auto lines = settingsLines();
    ASSERT_EQ(lines.size(), 10u);
    // The stored names stay empty: outside joins never become the stored choice.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.begin() + 6), (std::vector<std::string>{"", "", ""}));
}

// The chosen output's join undone by another program, which then joins the
// output to the instrument again itself: until the editor has read that,
// nothing goes out; then it is the line's join, and edits go through it.
// Undone again, the line reads parted and nothing goes out.
TEST_F(PortsTest, AJoinAnotherProgramMakesAgainIsTheLinesAndUndoneAgainNothingGoesOut) {
    const char* kSynth = "Doviz:Doviz MIDI 1";
    test::SimulatedInstrument synth(midi, clock, kSynth);
    writeSettings({kSynth, "", kSynth});
    MIDI_OSX_Module::Initialize_MIDI_OSX();
    midi.clearLog();
    // The losses count before the undo; each undo of the chosen output adds one.
    const unsigned losses = MIDI_OSX_Module::outputLosses;
    const auto turns = [&] { return synth.nrpnChanges().size(); };
    ASSERT_TRUE(midi.undoOutputJoin());
    clock.advance(0);
    ASSERT_FALSE(MIDI_OSX_Module::joinedDest);
    EXPECT_EQ(MIDI_OSX_Module::outputLosses, losses + 1);

    ASSERT_TRUE(midi.joinOutputFromOutside(synth.destination()));
    // The outside rejoin is not yet read, so this command must reach nothing.
    MIDI_Module::Send_Command(5, 76);
    EXPECT_EQ(turns(), 0u) << "sent while the line read parted";
    clock.advance(0);
    EXPECT_TRUE(MIDI_OSX_Module::joinedDest);
    EXPECT_EQ(MIDI_OSX_Module::destsJoined, std::vector<std::string>{kSynth});
    // The only joined endpoint is the chosen one, so MIDI Setup has nothing extra to report.
    EXPECT_TRUE(MIDI_IO::MIDI_IO().joins.empty()) << "the chosen endpoint alone";
    EXPECT_TRUE(joins().empty()) << "the editor joined again itself: " << joins().front();
    MIDI_Module::Send_Command(5, 77);
    EXPECT_EQ(turns(), 1u);

    ASSERT_TRUE(midi.joinOutputFromOutside(synth.destination(), false));
    clock.advance(0);
    EXPECT_FALSE(MIDI_OSX_Module::joinedDest);
    // The second undo counts a second loss, and the following send stays at one NRPN change.
    EXPECT_EQ(MIDI_OSX_Module::outputLosses, losses + 2);
    MIDI_Module::Send_Command(5, 78);
    EXPECT_EQ(turns(), 1u);
    EXPECT_TRUE(midi.outputUndone());
}

// A refusal names its cause: no output chosen, the chosen output's
// instrument gone (or missing at the start), or its join undone by another
// program while MIDI Setup keeps the chosen row marked.
struct RefusalRow {
    const char* name;
    const char* stored;  // the stored output
    bool instrument;     // whether the instrument is there at the start
    // Runs after start-up and before the turn, to remove the instrument or undo the join.
    std::function<void(LoopbackBackend&, test::SimulatedInstrument&)> then;
    // Turns the stored output name into the expected refusal message.
    std::function<std::string(const std::string&)> says;
    bool marked = false;  // whether the chosen row is still listed and marked
};

class Refusal : public PortsTest, public ::testing::WithParamInterface<RefusalRow> {};

// "Other:Other" is always listed as a second destination. advance(0) runs any posted notice, and
// Event_Activate refreshes MIDI Setup before checkOutput is asked.
TEST_P(Refusal, NamesItsCause) {
    const RefusalRow& row = GetParam();
    auto synth = std::make_unique<test::SimulatedInstrument>(midi, clock, "Doviz:Doviz MIDI 1");
    if (!row.instrument) {
        midi.removeSource(synth->source());
        midi.removeDestination(synth->destination());
    }
    midi.addDestination("Other:Other");
    writeSettings({"", "", row.stored});
    MIDI_OSX_Module::Initialize_MIDI_OSX();
    if (row.then) row.then(midi, *synth);
    clock.advance(0);
    MIDI_IO::Event_Activate();
    EXPECT_FALSE(PacedOutput::checkOutput());
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{row.says(row.stored)});
    const MIDI_IO::PortList& list = MIDI_IO::MIDI_IO().Cbo;
    // The marked row's text must equal the stored name; no selection reads as an empty string.
    if (row.marked)
        EXPECT_EQ(list.selected >= 0 ? list.rows.at(static_cast<std::size_t>(list.selected)) : "", row.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, Refusal,
    ::testing::Values(
        RefusalRow{"NoOutputChosen", "", true, {}, [](const std::string&) { return PacedOutput::kNoOutputMessage; }},
        RefusalRow{"InstrumentGone", "Doviz:Doviz MIDI 1", true,
                   [](LoopbackBackend& lb, test::SimulatedInstrument& s) {
                       lb.removeSource(s.source());
                       lb.removeDestination(s.destination());
                   },
                   PacedOutput::outputGoneMessage},
        RefusalRow{"InstrumentMissingAtTheStart", "Doviz:Doviz MIDI 1", false, {}, PacedOutput::outputGoneMessage},
        RefusalRow{"JoinUndoneByAnotherProgram", "Doviz:Doviz MIDI 1", true,
                   [](LoopbackBackend& lb, test::SimulatedInstrument&) { lb.undoOutputJoin(); },
                   PacedOutput::outputUndoneMessage, true}),
    [](const ::testing::TestParamInfo<RefusalRow>& info) { return std::string(info.param.name); });

// The output joined to its chosen endpoint and, by another program, to a
// second: each gets the messages and MIDI Setup says so. The musician's pick
// of the second parts the first, whoever joined it, so nothing reaches it
// any more; the other program's join stays.
TEST_F(PortsTest, AnOutputJoinedToSeveralEndpointsSendsToEachAndThePickPartsItsOwnOnly) {
    const char* kSynth = "Doviz:Doviz MIDI 1";
    const char* kOther = "Other:Other MIDI 1";
    test::SimulatedInstrument synth(midi, clock, kSynth);
    test::SimulatedInstrument other(midi, clock, kOther);
    writeSettings({kSynth, "", kSynth});
    MIDI_OSX_Module::Initialize_MIDI_OSX();
    MIDI_IO::Show();
    // A second join from outside puts both instruments on the output; after the turn destsJoined
    // lists them in join order and MIDI Setup reports "2 ports".
    ASSERT_TRUE(midi.joinOutputFromOutside(other.destination()));
    clock.advance(0);
    EXPECT_EQ(MIDI_OSX_Module::destsJoined, (std::vector<std::string>{kSynth, kOther}));
    EXPECT_EQ(MIDI_IO::MIDI_IO().joins,
              std::string(MIDI_IO::kJoinsOut) + MIDI_IO::kJoinedToSeveral + "2 ports: " + kSynth + ", " + kOther);
    MIDI_Module::Send_Command(5, 77);
    EXPECT_EQ(synth.nrpnChanges().size(), 1u);
    EXPECT_EQ(other.nrpnChanges().size(), 1u);

    // Row 1 is the other instrument. The pick parts the first endpoint, leaves the outside join,
    // stores the new name and clears the several-ports line, so the next send reaches only
    // "Other".
    MIDI_IO::Cbo_Change(1);
    EXPECT_EQ(MIDI_Module::MIDI_OUT_STRING, kOther);
    EXPECT_EQ(MIDI_OSX_Module::destsJoined, std::vector<std::string>{kOther});
    EXPECT_TRUE(MIDI_IO::MIDI_IO().joins.empty());
    MIDI_Module::Send_Command(5, 78);
    EXPECT_EQ(synth.nrpnChanges().size(), 1u);
    EXPECT_EQ(other.nrpnChanges().size(), 2u);
}

TEST_F(PortsTest, EndpointsToldDuringAListingAreRebuiltOnceItHasEnded) {
    const Bytes globalsRequest{0xF0, 0x01, 0x26, 0x0E, 0xF7};
    test::SimulatedInstrument synth(midi, clock, "Doviz:Doviz MIDI 1");
    writeSettings({"Doviz:Doviz MIDI 1", "", "Doviz:Doviz MIDI 1"});
    MIDI_OSX_Module::Initialize_MIDI_OSX();
    // A device plugged in: its notice's turn comes inside the setup window's
    // listing, which lets posted work run between endpoints.
    midi.addSource("Keys:Keys");
    midi.addDestination("Keys:Keys");
    // The listing lets posted work run between endpoints, so the new device's notice runs inside
    // it. The listing already shows Keys, and the poll has sent one request so far.
    MIDI_IO::DisplayDevices();
    EXPECT_EQ(MIDI_OSX_Module::realSources.size(), 2u);
    EXPECT_EQ(MIDI_OSX_Module::realDestinations.size(), 2u);
    EXPECT_EQ(MIDI_IO::MIDI_IO().Cbo.rows, (std::vector<std::string>{"Doviz:Doviz MIDI 1", "Keys:Keys"}));
    EXPECT_EQ(synth.received(), (std::vector<Bytes>{globalsRequest}));
    // The notice rebuilds at the next turn, once.
    clock.advance(0);
    EXPECT_EQ(synth.received(), (std::vector<Bytes>{globalsRequest, globalsRequest}));
    EXPECT_EQ(MIDI_OSX_Module::realDestinations.size(), 2u);
    clock.advance(1000);
    EXPECT_EQ(synth.received().size(), 2u);
}

}  // namespace
}  // namespace vx
