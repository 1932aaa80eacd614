// The end the system asks for, timed against a held-up end: a program with
// the editor's signal watch and unasked quit, whose end takes a while before
// it saves. A signal again while the end runs is the same request when it
// comes within a second of the first, or is of another kind; the same signal
// a second or more later ends the program at once.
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

// Sends `first` once the probe watches and `second` once its end has begun
// and `afterMs` have passed since then.
HeldEnd endHeldUp(const fs::path& file, int holdMs, int first, int second, int afterMs) {
    HeldEnd held;
    Clock::time_point firstSent;
    const std::string command = "'" VX_END_WATCH_PROBE "' '" + file.string() + "' " + std::to_string(holdMs);
    held.run = vx::test::runCommandWatched(
        command,
        {{"probe: watching",
          [&](pid_t pid) {
              firstSent = Clock::now();
              ::kill(pid, first);
          }},
         {"probe: end begun", [&](pid_t pid) {
              std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
              held.gapMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - firstSent).count();
              ::kill(pid, second);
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
        HeldEnd held = endHeldUp(file, r.holdMs, r.first, r.second, r.afterMs);
        // A machine so busy that "at once" took a second is no answer: again.
        for (int tries = 0; !r.endsAtOnce && r.afterMs == 0 && held.gapMs >= 900 && tries < 3; ++tries)
            held = endHeldUp(file, r.holdMs, r.first, r.second, r.afterMs);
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

}  // namespace
