// Work the Qt scheduler runs from the event loop: a failure stops at the
// scheduler and the loop goes on.
#include "app/ui/qt_scheduler.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <stdexcept>

#include "support/ui/qt_application.h"

namespace vx {
namespace {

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
