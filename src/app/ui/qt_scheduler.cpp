/*
 * Runs timers and posted callbacks on the Qt event loop, each QTimer owned by the scheduler and
 * filed in timers_ under an id counted from 1. A one-shot timer's entry is removed before its
 * callback runs, so isActive answers false inside it, and every callback runs through atBoundary.
 */
#include "app/ui/qt_scheduler.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>

#include "app/ui/failure_boundary.h"
#include "base/monotonic_sleep.h"

namespace vx {

using Clock = std::chrono::steady_clock;

QtScheduler::QtScheduler(QObject* parent) : QObject(parent), started_(Clock::now()) {}

QtScheduler::~QtScheduler() {
    for (auto& [id, t] : timers_) delete t;
}

TimerId QtScheduler::start(int ms, bool repeat, std::function<void()> fn) {
    TimerId id = next_++;
    auto* t = new QTimer(this);
    t->setSingleShot(!repeat);
    t->setTimerType(Qt::PreciseTimer);
    timers_[id] = t;
    connect(t, &QTimer::timeout, this, [this, id, repeat, fn = std::move(fn)]() {
        auto keep = fn;  // the callback may cancel and so delete its own timer
        // Dropping the entry first lets the callback test isActive or start new timers without
        // meeting this finished one.
        if (!repeat) cancel(id);
        atBoundary(keep);
    });
    t->start(std::max(ms, 0));
    return id;
}

TimerId QtScheduler::singleShot(int ms, std::function<void()> fn) { return start(ms, false, std::move(fn)); }
// A repeating interval of 0 would fire on every pass of the event loop, so it becomes 1 ms.
TimerId QtScheduler::repeating(int ms, std::function<void()> fn) { return start(std::max(ms, 1), true, std::move(fn)); }

void QtScheduler::cancel(TimerId id) {
    auto it = timers_.find(id);
    if (it == timers_.end()) return;
    it->second->stop();
    // deleteLater, not delete: cancel may run inside this very timer's timeout signal.
    it->second->deleteLater();
    timers_.erase(it);
}

bool QtScheduler::isActive(TimerId id) const { return timers_.count(id) != 0; }

std::int64_t QtScheduler::nowMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started_).count();
}

std::int64_t QtScheduler::nowUs() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started_).count();
}

void QtScheduler::pause(int ms) {
    if (ms > 0) sleepUntil(Clock::now() + std::chrono::milliseconds(ms));
}

void QtScheduler::post(std::function<void()> fn) {
    QMetaObject::invokeMethod(
        this, [fn = std::move(fn)] { atBoundary(fn); }, Qt::QueuedConnection);
}

}  // namespace vx
