// Starts the real executable on the offscreen platform and checks it quits
// cleanly (the sanitizers report leaks and errors through the exit code).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/run_command.h"

namespace {

using vx::test::runCommand;

TEST(Application, StartsWithoutMidiOrDisplayAndQuitsCleanly) {
    auto home = std::filesystem::path(::testing::TempDir()) / "vx_home";
    std::filesystem::create_directories(home);
    std::filesystem::remove_all(home / "Vexaloom");
    const auto run = runCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME='" +
                                    home.string() + "' VEXALOOM_QUIT_AFTER_MS=300 '" VX_VEXALOOM_EXE "'",
                                "main window shown", "main window painted");
    EXPECT_EQ(run.status, 0) << run.output;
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
