// Starts the real executable on the offscreen platform and checks it quits
// cleanly (the sanitizers report leaks and errors through the exit code).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct ProcessRun {
    std::string out;
    int status = -1;
    long long shownAfterMs = -1;  // from the start of the process to the window shown
};

// Runs a command, noting when it first prints "main window shown".
ProcessRun run(const std::string& cmd) {
    ProcessRun r;
    const auto start = std::chrono::steady_clock::now();
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) {
        r.out += buf;
        if (r.shownAfterMs < 0 && std::string(buf).find("main window shown") != std::string::npos)
            r.shownAfterMs =
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    }
    r.status = pclose(p);
    return r;
}

TEST(Application, StartsWithoutMidiOrDisplayAndQuitsCleanly) {
    auto home = std::filesystem::path(::testing::TempDir()) / "vx_home";
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    const std::string env = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME='" + home.string() +
                            "' VEXALOOM_QUIT_AFTER_MS=300 ";
    ProcessRun editor = run(env + "'" VX_VEXALOOM_EXE "' 2>&1");
    EXPECT_EQ(editor.status, 0) << editor.out;
    EXPECT_NE(editor.out.find("offscreen"), std::string::npos) << editor.out;
    EXPECT_TRUE(std::filesystem::is_regular_file(home / "Vexaloom" / "zvkvuvT4.ini")) << editor.out;
    EXPECT_EQ(std::filesystem::file_size(home / "Vexaloom" / "durivezov.dat"), 336018u) << editor.out;

    ProcessRun bare = run("QT_QPA_PLATFORM=offscreen '" VX_BARE_QT_WINDOW "' 2>&1");
    EXPECT_EQ(bare.status, 0) << bare.out;
    std::printf("Process start to main window shown: editor %lld ms, bare Qt window %lld ms\n", editor.shownAfterMs,
                bare.shownAfterMs);
    RecordProperty("editor_shown_ms", std::to_string(editor.shownAfterMs));
    RecordProperty("bare_window_shown_ms", std::to_string(bare.shownAfterMs));
}

TEST(Application, StartsWithAnUnwritableDataFolder) {
    // A file where the preferences folder should be: the data folder cannot be made.
    auto home = std::filesystem::path(::testing::TempDir()) / "vx_home_blocked";
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home.parent_path());
    { FILE* f = fopen(home.c_str(), "w"); ASSERT_NE(f, nullptr); fclose(f); }
    ProcessRun editor = run("QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME='" + home.string() +
                     "' VEXALOOM_QUIT_AFTER_MS=200 '" VX_VEXALOOM_EXE "' 2>&1");
    EXPECT_EQ(editor.status, 0) << editor.out;
    EXPECT_NE(editor.out.find("data folder"), std::string::npos) << editor.out;
    std::filesystem::remove(home);
}

}  // namespace
