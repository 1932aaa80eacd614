/*
 * Ties the virtual scheduler's clock to steady_clock time counted from construction. catchUp moves
 * the clock up by the lag without running timers, while runUntil advances by the lag so that
 * timers which fall due run.
 */
#include "support/real_time_scheduler.h"

#include <thread>

#include "base/monotonic_sleep.h"

namespace vx::test {

using Clock = std::chrono::steady_clock;

RealTimeScheduler::RealTimeScheduler() : start_(Clock::now()) {}

std::int64_t RealTimeScheduler::realMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count();
}

// realMs minus nowMs is how many whole ms the loop's clock lags: 1250 real against 1200 virtual
// moves it 50.
void RealTimeScheduler::catchUp() { VirtualScheduler::pause(static_cast<int>(realMs() - nowMs())); }

TimerId RealTimeScheduler::singleShot(int ms, std::function<void()> fn) {
    // Catching up first makes ms count from real now; without it, a timer set after a 300 ms lull
    // would fall due 300 ms early.
    catchUp();
    return VirtualScheduler::singleShot(ms, std::move(fn));
}

TimerId RealTimeScheduler::repeating(int ms, std::function<void()> fn) {
    catchUp();
    return VirtualScheduler::repeating(ms, std::move(fn));
}

std::int64_t RealTimeScheduler::nowUs() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start_).count();
}

void RealTimeScheduler::pause(int ms) {
    if (ms > 0) sleepUntil(Clock::now() + std::chrono::milliseconds(ms));
    catchUp();
}

bool RealTimeScheduler::runUntil(const std::function<bool()>& done, int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        advance(realMs() - nowMs());
        if (done()) return true;
        if (Clock::now() >= deadline) return false;
        // Posted packets wait at most this long.
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
}

void RealTimeScheduler::runFor(int ms) {
    // done never holds, so runFor always lasts the full ms.
    runUntil([] { return false; }, ms);
}

}  // namespace vx::test
