#pragma once
// A scheduler on the wall clock for tests and tools that run outside Qt with a
// real MIDI system: the virtual scheduler's timers, driven by a loop that
// keeps its clock with real time. Pauses really sleep, and post() may be
// called from any thread (RtMidi's input thread). Every wait of the loop has
// a deadline.
#include <chrono>
#include <functional>

#include "base/virtual_scheduler.h"

namespace vx::test {

class RealTimeScheduler : public VirtualScheduler {
public:
    RealTimeScheduler();

    // Counted from now in real time, also when the loop has not run for a while.
    TimerId singleShot(int ms, std::function<void()> fn) override;
    TimerId repeating(int ms, std::function<void()> fn) override;
    // Real time, not the loop's clock (which keeps up with it in whole ms).
    std::int64_t nowUs() const override;
    // Sleeps to a deadline ms from now, then brings the clock up to real time
    // (no timer runs meanwhile).
    void pause(int ms) override;

    // Runs the loop until done() holds or timeoutMs have passed; returns done().
    bool runUntil(const std::function<bool()>& done, int timeoutMs);
    void runFor(int ms);

private:
    std::int64_t realMs() const;
    // Brings the clock up to real time without running the timers that fell due.
    void catchUp();

    std::chrono::steady_clock::time_point start_;
};

}  // namespace vx::test
