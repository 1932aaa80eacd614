// Starts the real executable on the offscreen platform and checks it quits
// cleanly (the sanitizers report leaks and errors through the exit code).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "support/run_command.h"

namespace {

using vx::test::runCommand;
using vx::test::runCommandSignalled;

TEST(Application, StartsWithoutMidiOrDisplayAndQuitsCleanly) {
    auto home = std::filesystem::path(::testing::TempDir()) / "vx_home";
    std::filesystem::create_directories(home);
    std::filesystem::remove_all(home / "Vexaloom");
    // A server name no server has hides any JACK server that runs here.
    const auto run = runCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME='" +
                                    home.string() + "' JACK_DEFAULT_SERVER=vx_no_server_" + std::to_string(::getpid()) +
                                    " VEXALOOM_QUIT_AFTER_MS=300 '" VX_VEXALOOM_EXE "'",
                                "main window shown", "main window painted");
    EXPECT_EQ(run.status, 0) << run.output;
    // Without ALSA's sequencer the editor says in one line of its own that it
    // found no MIDI system; the JACK library's texts stay off the terminal.
    std::vector<std::string> jack;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        std::string lower = line;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        if (lower.find("jack") != std::string::npos) jack.push_back(line);
    }
    if (std::filesystem::exists("/dev/snd/seq")) {
        EXPECT_TRUE(jack.empty()) << run.output;
    } else {
        ASSERT_EQ(jack.size(), 1u) << run.output;
        EXPECT_EQ(jack[0].rfind("vexaloom: No MIDI system found (", 0), 0u) << jack[0];
    }
    EXPECT_NE(run.output.find("offscreen"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Resources missing"), std::string::npos) << run.output;  // the source tree's
    EXPECT_EQ(run.output.find("start-up step"), std::string::npos) << run.output;
    // The test hook quits as if confirmed: the settings and the banks are saved.
    EXPECT_TRUE(std::filesystem::is_regular_file(home / "Vexaloom" / "zvkvuvT4.ini")) << run.output;
    EXPECT_TRUE(std::filesystem::exists(home / "Vexaloom" / "durivezov.dat")) << run.output;
    if (std::filesystem::exists(home / "Vexaloom" / "durivezov.dat"))
        EXPECT_EQ(std::filesystem::file_size(home / "Vexaloom" / "durivezov.dat"), 336018u);

    const auto bare = runCommand("QT_QPA_PLATFORM=offscreen '" VX_BARE_QT_WINDOW "'", "main window shown",
                                 "main window painted");
    EXPECT_EQ(bare.status, 0) << bare.output;
    std::printf("Process start to main window shown: editor %lld ms, bare Qt window %lld ms\n", run.seenAfterMs,
                bare.seenAfterMs);
    std::printf("Process start to first paint: editor %lld ms, bare Qt window %lld ms\n", run.alsoSeenAfterMs,
                bare.alsoSeenAfterMs);
    RecordProperty("editor_shown_ms", std::to_string(run.seenAfterMs));
    RecordProperty("bare_window_shown_ms", std::to_string(bare.seenAfterMs));
    RecordProperty("editor_painted_ms", std::to_string(run.alsoSeenAfterMs));
    RecordProperty("bare_window_painted_ms", std::to_string(bare.alsoSeenAfterMs));
}

TEST(Application, StartsWithAnEmptyResourcesFolderAndSaysWhatIsMissing) {
    auto base = std::filesystem::path(::testing::TempDir()) / "vx_no_resources";
    std::filesystem::create_directories(base / "home");
    std::filesystem::create_directories(base / "resources");
    const auto run = runCommand("QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME='" + (base / "home").string() +
                                "' VEXALOOM_RESOURCES='" + (base / "resources").string() +
                                "' VEXALOOM_QUIT_AFTER_MS=200 '" VX_VEXALOOM_EXE "'");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Resources missing or damaged in " + (base / "resources").string() +
                              " (the factory banks, the picture pack, skin pictures)"),
              std::string::npos)
        << run.output;
    std::filesystem::remove_all(base);
}

// Libraries and banks kept elsewhere and linked into the data folder, none of
// which loads: the start tells them (once the event loop runs, so the boxes
// wait on nobody), and the quit writes nothing through the links.
TEST(Application, LinkedLibrariesAndBanksThatDoNotLoadKeepTheirBytesAfterTheQuit) {
    namespace fs = std::filesystem;
    const auto base = fs::path(::testing::TempDir()) / "vx_linked_data";
    fs::remove_all(base);
    fs::create_directories(base / "home" / "Vexaloom");
    fs::create_directories(base / "elsewhere");
    struct Linked {
        const char* name;
        std::string bytes;
    };
    const Linked linked[] = {
        {"t4proglib.ini", std::string(600, 'p')},
        {"t4comblib.ini", std::string(600, 'c')},
        {"durivezov.dat", std::string(5000, '\x5a')},  // no bank whole
    };
    for (const auto& l : linked) {
        FILE* f = fopen((base / "elsewhere" / l.name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        fwrite(l.bytes.data(), 1, l.bytes.size(), f);
        fclose(f);
        fs::create_symlink(base / "elsewhere" / l.name, base / "home" / "Vexaloom" / l.name);
    }
    // A start-up box that waited for an answer would never quit: the timeout ends it.
    const auto run = runCommand("QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME='" + (base / "home").string() +
                                "' VEXALOOM_QUIT_AFTER_MS=300 timeout 120 '" VX_VEXALOOM_EXE "'");
    EXPECT_EQ(run.status, 0) << run.output;
    for (const char* what : {"program", "combo"})
        EXPECT_NE(run.output.find(std::string("the ") + what + " library file did not load; kept as t4"),
                  std::string::npos)
            << run.output;
    EXPECT_EQ(run.output.find("was left as it was"), std::string::npos) << run.output;
    for (const auto& l : linked) {
        SCOPED_TRACE(l.name);
        const fs::path place = base / "home" / "Vexaloom" / l.name;
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(place)));
        EXPECT_EQ(fs::read_symlink(place), base / "elsewhere" / l.name);
        std::string bytes(l.bytes.size() + 1, '\0');
        FILE* f = fopen((base / "elsewhere" / l.name).c_str(), "rb");
        ASSERT_NE(f, nullptr);
        bytes.resize(fread(bytes.data(), 1, bytes.size(), f));
        fclose(f);
        EXPECT_TRUE(bytes == l.bytes) << "the linked file keeps its bytes";
        EXPECT_FALSE(fs::exists(fs::symlink_status(place.string() + ".unreadable")));
    }
    // The files that did load are saved as ever.
    EXPECT_TRUE(fs::is_regular_file(base / "home" / "Vexaloom" / "zvkvuvT4.ini")) << run.output;
    fs::remove_all(base);
}

// The regular files of a folder, links followed, with their bytes.
std::map<std::string, std::string> filesIn(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

std::string editorIn(const std::filesystem::path& home, const std::string& quitAfterMs) {
    return "env QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME='" + home.string() + "' JACK_DEFAULT_SERVER=vx_no_server_" +
           std::to_string(::getpid()) + " VEXALOOM_QUIT_AFTER_MS=" + quitAfterMs + " '" VX_VEXALOOM_EXE "'";
}

// A link another program planted in the data folder at the temporary name a
// save of before used (the file's name, ".tmp-" and the editor's process id)
// or at the folder's write check, as the editor starts: neither the link nor
// the file elsewhere it leads to changes, and every data file is the editor's
// own plain file, as a quit leaves it.
TEST(Application, LinksPlantedAtTheNamesOfItsSavesAreNeverWrittenThrough) {
    namespace fs = std::filesystem;
    const auto base = fs::path(::testing::TempDir()) / "vx_planted_links";
    fs::remove_all(base);
    const auto quit = runCommand(editorIn(base / "first", "300"));
    ASSERT_EQ(quit.status, 0) << quit.output;
    const auto quitFiles = filesIn(base / "first" / "Vexaloom");
    ASSERT_GE(quitFiles.size(), 8u) << quit.output;

    const fs::path data = base / "home" / "Vexaloom";
    fs::create_directories(data);
    const fs::path victim = base / "victim";
    std::ofstream(victim) << "not the editor's";
    std::string plant = "cd '" + data.string() + "' && ln -s '" + victim.string() + "' .write-test";
    for (const auto& [name, bytes] : quitFiles) plant += " && ln -s '" + victim.string() + "' '" + name + ".tmp-'$$";
    // The shell's process id is the editor's: exec keeps it.
    const auto run = runCommand(plant + " && exec " + editorIn(base / "home", "300"));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(filesIn(base).at("victim"), "not the editor's");
    int links = 0;
    for (const auto& entry : fs::directory_iterator(data)) {
        if (!fs::is_symlink(entry.symlink_status())) continue;
        ++links;
        EXPECT_EQ(fs::read_symlink(entry.path()), victim) << entry.path();
    }
    EXPECT_EQ(links, static_cast<int>(quitFiles.size()) + 1);
    for (const auto& [name, bytes] : quitFiles) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(data / name)));
    }
    auto saved = filesIn(data);
    std::erase_if(saved, [&](const auto& file) { return !quitFiles.count(file.first); });
    EXPECT_EQ(saved.size(), quitFiles.size());
    fs::remove_all(base);
}

// A shutdown, a logout, kill, Ctrl+C in the terminal or that terminal
// closing: the run is saved as the quit saves it and the editor ends cleanly,
// also while a box is open (the start's about a library that did not load).
// A session's end sends SIGTERM and SIGHUP together: one request. So is
// SIGTERM delivered twice, the second once the first was taken, as a
// supervisor that signals the editor and then its process group sends it.
TEST(Application, AnEndTheSystemAsksForSavesTheRunAsTheQuitDoes) {
    namespace fs = std::filesystem;
    const auto base = fs::path(::testing::TempDir()) / "vx_system_end";
    fs::remove_all(base);
    auto homeFor = [&](const std::string& name, bool box) {
        const fs::path home = base / name;
        fs::create_directories(home / "Vexaloom");
        if (box) std::ofstream(home / "Vexaloom" / "t4proglib.ini") << std::string(600, 'x');
        return home;
    };
    for (const bool box : {false, true}) {
        SCOPED_TRACE(box ? "with the start's box open" : "a first run");
        const fs::path quitHome = homeFor(box ? "quit-box" : "quit", box);
        const auto quit = runCommand(editorIn(quitHome, "300"));
        ASSERT_EQ(quit.status, 0) << quit.output;
        const auto quitFiles = filesIn(quitHome / "Vexaloom");
        ASSERT_GE(quitFiles.size(), 8u) << quit.output;
        struct End {
            std::vector<int> sent;
            bool eachOnceTaken;
        };
        const End ends[] = {{{SIGTERM}, false},
                            {{SIGINT}, false},
                            {{SIGHUP}, false},
                            {{SIGTERM, SIGHUP}, false},
                            {{SIGTERM, SIGTERM}, true}};
        for (const auto& [sent, eachOnceTaken] : ends) {
            std::string name;
            for (const int signal : sent) name += std::string(name.empty() ? "" : "+") + strsignal(signal);
            SCOPED_TRACE(name);
            const fs::path home = homeFor((box ? "box-" : "") + name, box);
            // The quit's own timer never comes: the end is the signals'.
            const auto run = runCommandSignalled(editorIn(home, "600000"), "main window shown", sent, eachOnceTaken);
            EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.status << "\n" << run.output;
            EXPECT_GE(run.seenAfterMs, 0) << run.output;
            EXPECT_EQ(run.output.find("start-up step"), std::string::npos) << run.output;
            EXPECT_EQ(filesIn(home / "Vexaloom"), quitFiles) << run.output;
        }
    }
    fs::remove_all(base);
}

TEST(Application, StartsWithAnUnwritableDataFolder) {
    // A file where the preferences folder should be: the data folder cannot be made.
    auto home = std::filesystem::path(::testing::TempDir()) / "vx_home_blocked";
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home.parent_path());
    {
        FILE* f = fopen(home.c_str(), "w");
        ASSERT_NE(f, nullptr);
        fclose(f);
    }
    const auto run = runCommand("QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME='" + home.string() +
                                "' VEXALOOM_QUIT_AFTER_MS=200 '" VX_VEXALOOM_EXE "'");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("data folder"), std::string::npos) << run.output;
    std::filesystem::remove(home);
}

}  // namespace
