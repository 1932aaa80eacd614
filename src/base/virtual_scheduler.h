#pragma once
// Scheduler on virtual time: nothing happens until advance() moves the clock.
// Timers due at the same moment run in the order they were scheduled.
#include <deque>
#include <map>
#include <mutex>

#include "base/scheduler.h"

namespace vx {

class VirtualScheduler : public Scheduler {
public:
    TimerId singleShot(int ms, std::function<void()> fn) override;
    TimerId repeating(int ms, std::function<void()> fn) override;
    void cancel(TimerId id) override;
    bool isActive(TimerId id) const override;
    std::int64_t nowMs() const override { return now_; }

    // Moves the clock by ms (no timers run: a blocking pause lets nothing else in).
    void pause(int ms) override;
    // Runs posted work and the timers due at the current time; inside posted
    // work, only the timers (the rest of the posted work waits its turn).
    void yield() override;
    void post(std::function<void()> fn) override;

    // Moves the clock to now + ms, running every timer that falls due on the way,
    // including timers scheduled by timers.
    void advance(std::int64_t ms);
    // Runs posted work and timers due now.
    void runDue();
    std::size_t activeCount() const { return timers_.size(); }
    // Total of the blocking pauses taken so far.
    std::int64_t pausedMs() const { return paused_; }
    int pauseCount() const { return pauses_; }

private:
    struct Timer {
        std::int64_t due;
        int period;  // 0 for single shot
        std::function<void()> fn;
    };
    TimerId add(int ms, int period, std::function<void()> fn);
    bool runNextDue(std::int64_t limit);
    void drainPosted();

    std::map<TimerId, Timer> timers_;
    TimerId next_ = 1;
    std::int64_t now_ = 0;
    std::int64_t paused_ = 0;
    int pauses_ = 0;
    std::mutex postedMutex_;
    std::deque<std::function<void()>> posted_;
    bool draining_ = false;  // main thread only
};

}  // namespace vx
