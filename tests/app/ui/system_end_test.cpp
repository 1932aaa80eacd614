// The end the system asks for, timed against a held-up end: a program with
// the editor's signal watch and unasked quit, whose end takes a while before
// it saves. A signal again while the end runs is the same request when it
// comes within a second of the first, or is of another kind; the same signal
// a second or more later ends the program at once. Once the end was asked,
// deliveries while the program tears down are that one request too.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "support/run_command.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string textOfSaved(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct HeldEnd {
    long long gapMs = 0;  // from the first signal sent to the second
    vx::test::CommandResult run;
};

// Sends `first` once the probe (given `holdMs` and `teardownMs`) watches;
// once it prints `then` and `afterMs` have passed, sends `second` `times`
// times, 2 ms apart. The gap runs from the first signal sent to the last.
HeldEnd endHeldUp(const fs::path& file, int holdMs, int teardownMs, int first, const char* then, int second,
                  int afterMs, int times = 1) {
    HeldEnd held;
    Clock::time_point firstSent;
    const std::string command = "'" VX_END_WATCH_PROBE "' '" + file.string() + "' " + std::to_string(holdMs) + " " +
                                std::to_string(teardownMs);
    held.run = vx::test::runCommandWatched(
        command,
        {{"probe: watching",
          [&](pid_t pid) {
              firstSent = Clock::now();
              ::kill(pid, first);
          }},
         {then, [&](pid_t pid) {
              std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
              for (int i = 0; i < times; ++i) {
                  if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
                  held.gapMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - firstSent).count();
                  ::kill(pid, second);
              }
          }}});
    return held;
}

TEST(SystemEnd, ARepeatWithinASecondIsOneEndAndTheSameSignalLaterEndsAtOnce) {
    const fs::path base = fs::path(::testing::TempDir()) / ("vx_held_end_" + std::to_string(::getpid()));
    fs::remove_all(base);
    fs::create_directories(base);
    struct Row {
        const char* what;
        int first, second;
        int afterMs, holdMs;
        bool endsAtOnce;
    };
    const Row rows[] = {
        {"the same signal again at once", SIGTERM, SIGTERM, 0, 500, false},
        {"another kind a second later", SIGTERM, SIGINT, 1100, 2000, false},
        {"SIGTERM again a second later", SIGTERM, SIGTERM, 1100, 5000, true},
        {"SIGINT again a second later", SIGINT, SIGINT, 1100, 5000, true},
        {"SIGHUP again a second later", SIGHUP, SIGHUP, 1100, 5000, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const fs::path file = base / (std::string(r.what) + ".txt");
        const auto run = [&] { return endHeldUp(file, r.holdMs, 0, r.first, "probe: end begun", r.second, r.afterMs); };
        HeldEnd held = run();
        // A machine so busy that "at once" took a second is no answer: again.
        for (int tries = 0; !r.endsAtOnce && r.afterMs == 0 && held.gapMs >= 900 && tries < 3; ++tries) held = run();
        const int status = held.run.status;
        ASSERT_GE(held.run.seenAfterMs, 0) << held.run.output;
        if (r.endsAtOnce) {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == r.second) << status << "\n" << held.run.output;
            EXPECT_FALSE(fs::exists(file)) << held.run.output;
        } else {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << held.run.output;
            EXPECT_EQ(textOfSaved(file), "saved by the end\n") << held.run.output;
        }
        if (r.afterMs > 0) EXPECT_GE(held.gapMs, r.afterMs);
    }
    fs::remove_all(base);
}

// A storm of the one request, as a supervisor signals the program and then
// its group again and again, or Ctrl+C is pressed thrice: every delivery that
// lands while the program tears down after its end is that same request.
TEST(SystemEnd, AStormOfTheSameSignalDuringTheTeardownIsTheOneEnd) {
    const fs::path base = fs::path(::testing::TempDir()) / ("vx_storm_end_" + std::to_string(::getpid()));
    fs::remove_all(base);
    fs::create_directories(base);
    constexpr int kStorm = 50;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(::strsignal(signal));
        const fs::path file = base / ("storm_" + std::to_string(signal) + ".txt");
        const auto run = [&] { return endHeldUp(file, 0, 400, signal, "probe: tearing down", signal, 0, kStorm); };
        HeldEnd held = run();
        // A machine so busy that the storm ended a second after the first is no answer: again.
        for (int tries = 0; held.gapMs >= 900 && tries < 3; ++tries) held = run();
        ASSERT_GE(held.run.seenAfterMs, 0) << held.run.output;
        EXPECT_NE(held.run.output.find("probe: tearing down"), std::string::npos) << held.run.output;
        EXPECT_TRUE(WIFEXITED(held.run.status) && WEXITSTATUS(held.run.status) == 0) << held.run.status << "\n"
                                                                                     << held.run.output;
        EXPECT_EQ(textOfSaved(file), "saved by the end\n") << held.run.output;
    }
    fs::remove_all(base);
}

}  // namespace
