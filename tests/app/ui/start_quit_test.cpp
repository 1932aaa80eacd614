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
    const auto run = runCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME='" +
                                home.string() + "' VEXALOOM_QUIT_AFTER_MS=300 '" VX_VEXALOOM_EXE "'");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("offscreen"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Resources missing"), std::string::npos) << run.output;  // the source tree's
    EXPECT_TRUE(std::filesystem::is_directory(home / "Vexaloom"));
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
    { FILE* f = fopen(home.c_str(), "w"); ASSERT_NE(f, nullptr); fclose(f); }
    const auto run = runCommand("QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME='" + home.string() +
                                "' VEXALOOM_QUIT_AFTER_MS=200 '" VX_VEXALOOM_EXE "'");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("data folder"), std::string::npos) << run.output;
    std::filesystem::remove(home);
}

}  // namespace
