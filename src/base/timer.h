#pragma once
// A timer with a fixed action and the three modes windows use: off, single
// (fires once after its period) and repeating. Runs on the installed scheduler.
#include <functional>
#include <utility>

#include "base/scheduler.h"

namespace vx {

class Timer {
public:
    Timer() = default;
    Timer(int periodMs, std::function<void()> action) : period_(periodMs), action_(std::move(action)) {}
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Arms the timer to fire once, one period from now (re-arming restarts the period).
    void single();
    // Fires every period from now on. A timer already repeating keeps its rhythm.
    void repeating();
    void off();
    bool running() const;
    bool isRepeating() const { return running() && repeating_; }
    int period() const { return period_; }
    // Takes effect at the next arming.
    void setPeriod(int ms) { period_ = ms; }

    // Drops the timer without touching the scheduler, for when the scheduler
    // that ran it is gone (a test's services replaced).
    void forget() {
        id_ = 0;
        owner_ = nullptr;
    }

private:
    int period_ = 0;
    std::function<void()> action_;
    TimerId id_ = 0;
    Scheduler* owner_ = nullptr;  // the scheduler that holds id_
    bool repeating_ = false;
};

}  // namespace vx
