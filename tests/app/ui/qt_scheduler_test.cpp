#include "app/ui/qt_scheduler.h"

#include <gtest/gtest.h>

#include <chrono>

namespace vx {
namespace {

using Clock = std::chrono::steady_clock;

TEST(QtScheduler, APauseLastsAtLeastItsTimeOnTheMonotonicClock) {
    QtScheduler s;
    for (int ms : {1, 3, 12}) {
        SCOPED_TRACE(ms);
        const auto before = Clock::now();
        const auto beforeUs = s.nowUs();
        s.pause(ms);
        EXPECT_GE(Clock::now() - before, std::chrono::milliseconds(ms));
        EXPECT_GE(s.nowUs() - beforeUs, ms * 1000);
    }
    const auto us = s.nowUs();
    const auto ms = s.nowMs();
    EXPECT_LE(us / 1000, ms);  // one clock, in two units
    s.pause(0);
    s.pause(-5);
    EXPECT_LT(s.nowUs() - us, 1'000'000);  // no pause for nothing
}

}  // namespace
}  // namespace vx
