// The Qt scheduler: pauses on the monotonic clock, and work run from the
// event loop, where a failure stops at the scheduler and the loop goes on.
#include "app/ui/qt_scheduler.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <chrono>
#include <stdexcept>

#include "support/ui/qt_application.h"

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

TEST(QtSchedulerBoundary, AThrowingTimerOrPostedCallDoesNotUnwindThroughTheEventLoop) {
    test::ensureQtApplication();
    QtScheduler scheduler;
    int ran = 0;
    scheduler.singleShot(0, [] { throw std::runtime_error("timer"); });
    scheduler.post([] { throw std::runtime_error("posted"); });
    const TimerId repeating = scheduler.repeating(1, [] { throw 42; });
    scheduler.singleShot(5, [&] { ++ran; });
    scheduler.post([&] { ++ran; });
    QElapsedTimer waited;
    waited.start();
    while (ran < 2 && waited.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(ran, 2);
    EXPECT_TRUE(scheduler.isActive(repeating));  // a failing tick does not stop its timer
}

}  // namespace
}  // namespace vx
