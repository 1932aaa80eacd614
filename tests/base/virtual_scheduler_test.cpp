/*
 * Tests VirtualScheduler, a clock moved by hand. advance moves time and runs each timer as it
 * falls due, pause moves time without running anything, and yield and runDue run work that is
 * already due. Timers due at the same time run in the order they were scheduled, and posted work
 * runs one job at a time, in the order posted.
 */
#include "base/virtual_scheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace vx {
namespace {

TEST(VirtualScheduler, TimersDueTogetherRunInTheOrderTheyWereScheduled) {
    VirtualScheduler s;
    std::vector<std::string> order;
    // b and c share the due time 10 and a is due at 5, so timers run by due time first and by
    // scheduling order second.
    s.singleShot(10, [&] { order.push_back("b"); });
    s.singleShot(5, [&] { order.push_back("a"); });
    s.singleShot(10, [&] { order.push_back("c"); });
    // At 9 ms only a is due.
    s.advance(9);
    EXPECT_EQ(order, (std::vector<std::string>{"a"}));
    s.advance(1);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(s.nowMs(), 10);
    EXPECT_EQ(s.activeCount(), 0u);
}

TEST(VirtualScheduler, CancelledTimerNeverRuns) {
    VirtualScheduler s;
    int runs = 0;
    auto id = s.singleShot(5, [&] { ++runs; });
    EXPECT_TRUE(s.isActive(id));
    s.cancel(id);
    s.cancel(id);  // twice is harmless
    EXPECT_FALSE(s.isActive(id));
    s.advance(100);
    EXPECT_EQ(runs, 0);
}

TEST(VirtualScheduler, RepeatingTimerRunsEveryPeriodUntilItCancelsItself) {
    VirtualScheduler s;
    std::vector<std::int64_t> at;
    TimerId id = 0;
    // id is assigned before the first run, so the callback cancels its own timer on the third
    // call, at 1500; the later periods up to 5000 run nothing.
    id = s.repeating(500, [&] {
        at.push_back(s.nowMs());
        if (at.size() == 3) s.cancel(id);
    });
    s.advance(5000);
    EXPECT_EQ(at, (std::vector<std::int64_t>{500, 1000, 1500}));
    EXPECT_FALSE(s.isActive(id));
}

TEST(VirtualScheduler, TimerScheduledFromATimerRunsInTheSameAdvanceWhenDue) {
    VirtualScheduler s;
    std::vector<std::int64_t> at;
    s.singleShot(1, [&] {
        at.push_back(s.nowMs());
        // Scheduled at time 1 for 1 ms later, so it is due at 2, still inside the same advance;
        // its own 0 ms timer is also due at 2.
        s.singleShot(1, [&] {
            at.push_back(s.nowMs());
            s.singleShot(0, [&] { at.push_back(s.nowMs()); });
        });
    });
    s.advance(2);
    EXPECT_EQ(at, (std::vector<std::int64_t>{1, 2, 2}));
}

TEST(VirtualScheduler, PauseMovesTheClockWithoutRunningTimersAndYieldRunsThem) {
    VirtualScheduler s;
    int runs = 0;
    s.singleShot(1, [&] { ++runs; });
    // Pause counts its calls; the timer due at 1 waits for yield.
    s.pause(3);
    EXPECT_EQ(s.nowMs(), 3);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(s.pauseCount(), 1);
    s.yield();
    EXPECT_EQ(runs, 1);
}

TEST(VirtualScheduler, PostedWorkRunsOnTheNextTurn) {
    VirtualScheduler s;
    int runs = 0;
    s.post([&] { ++runs; });
    EXPECT_EQ(runs, 0);
    // post alone did not run the job; runDue does.
    s.runDue();
    EXPECT_EQ(runs, 1);
}

// Posted work that yields (the intake does, between packets) must not let
// work posted after it overtake work posted before it, nor run it nested
// inside itself: a flood of packets would nest as deep as it is long.
TEST(VirtualScheduler, PostedWorkRunsInTheOrderPostedOneAtATimeEvenWhenItYields) {
    VirtualScheduler s;
    std::vector<int> order;
    int depth = 0;
    int deepest = 0;
    // Each job raises the depth, records its number, runs the optional extra step and yields;
    // deepest stays 1 only if no job runs inside another job's yield.
    const auto job = [&](int n, const std::function<void()>& also = {}) {
        return [&, n, also] {
            deepest = std::max(deepest, ++depth);
            order.push_back(n);
            if (also) also();
            s.yield();
            --depth;
        };
    };
    // Job 1 posts job 4 while it runs, so 4 must come after 2 and 3, which were posted before it.
    s.post(job(1, [&] { s.post(job(4)); }));
    s.post(job(2));
    s.post(job(3));
    s.runDue();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(deepest, 1);
}

}  // namespace
}  // namespace vx
