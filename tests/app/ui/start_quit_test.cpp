// Starts the real executable on the offscreen platform and checks it quits
// cleanly (the sanitizers report leaks and errors through the exit code).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

TEST(Application, StartsWithoutMidiOrDisplayAndQuitsCleanly) {
    auto home = std::filesystem::path(::testing::TempDir()) / "vx_home";
    std::filesystem::create_directories(home);
    std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME='" + home.string() +
                      "' VEXALOOM_QUIT_AFTER_MS=300 '" VX_VEXALOOM_EXE "' 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    int status = pclose(p);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("offscreen"), std::string::npos) << out;
    EXPECT_TRUE(std::filesystem::is_directory(home / "Vexaloom"));
}

TEST(Application, StartsWithAnUnwritableDataFolder) {
    // A file where the preferences folder should be: the data folder cannot be made.
    auto home = std::filesystem::path(::testing::TempDir()) / "vx_home_blocked";
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home.parent_path());
    { FILE* f = fopen(home.c_str(), "w"); ASSERT_NE(f, nullptr); fclose(f); }
    std::string cmd = "QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME='" + home.string() +
                      "' VEXALOOM_QUIT_AFTER_MS=200 '" VX_VEXALOOM_EXE "' 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    EXPECT_EQ(pclose(p), 0) << out;
    EXPECT_NE(out.find("data folder"), std::string::npos) << out;
    std::filesystem::remove(home);
}

}  // namespace
