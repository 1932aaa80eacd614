#pragma once
// Scheduler on the Qt event loop of the main thread.
#include <QObject>
#include <chrono>
#include <map>

#include "base/scheduler.h"

class QTimer;

namespace vx {

class QtScheduler : public QObject, public Scheduler {
    Q_OBJECT
public:
    explicit QtScheduler(QObject* parent = nullptr);
    ~QtScheduler() override;

    TimerId singleShot(int ms, std::function<void()> fn) override;
    TimerId repeating(int ms, std::function<void()> fn) override;
    void cancel(TimerId id) override;
    bool isActive(TimerId id) const override;
    std::int64_t nowMs() const override;
    std::int64_t nowUs() const override;
    // Sleeps to a deadline ms from now on the monotonic clock.
    void pause(int ms) override;
    void post(std::function<void()> fn) override;

private:
    TimerId start(int ms, bool repeat, std::function<void()> fn);
    std::map<TimerId, QTimer*> timers_;
    TimerId next_ = 1;
    std::chrono::steady_clock::time_point started_;
};

}  // namespace vx
