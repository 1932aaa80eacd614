#pragma once
// Timers and pauses. The core never sleeps or spins an event loop of its own:
// long work continues from a timer, one step per tick, so tests can run it on
// virtual time and nothing re-enters by surprise.
#include <cstdint>
#include <functional>

namespace vx {

using TimerId = std::uint64_t;  // 0 is never a live timer

class Scheduler {
public:
    virtual ~Scheduler() = default;

    // Runs fn once, ms milliseconds from now (0: at the next turn of the loop).
    virtual TimerId singleShot(int ms, std::function<void()> fn) = 0;
    // Runs fn every ms milliseconds until cancelled.
    virtual TimerId repeating(int ms, std::function<void()> fn) = 0;
    // Cancelling an unknown or finished timer does nothing.
    virtual void cancel(TimerId id) = 0;
    virtual bool isActive(TimerId id) const = 0;
    // Milliseconds since the scheduler started, on a monotonic clock.
    virtual std::int64_t nowMs() const = 0;
    // The same clock in microseconds: paced output keeps its deadlines on it.
    virtual std::int64_t nowUs() const { return nowMs() * 1000; }

    // A blocking pause of the main thread, for the paced MIDI output only:
    // returns once ms have passed on the clock above. A real clock sleeps to a
    // deadline and may overshoot it by the system's wake-up latency; a virtual
    // one moves by exactly ms.
    virtual void pause(int ms) = 0;
    // Lets due work run between the steps of a paced loop; may do nothing.
    virtual void yield() {}

    // Hands fn to the main thread; the only call that is safe from another thread.
    virtual void post(std::function<void()> fn) = 0;
};

}  // namespace vx
