#pragma once
// The one real sleep of the schedulers that run on the wall clock: to a
// deadline on the monotonic clock, so that a wake-up that comes early is
// slept on and one that comes late is not added to the next.
#include <chrono>
#include <thread>

namespace vx {

inline void sleepUntil(std::chrono::steady_clock::time_point deadline) {
    while (std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_until(deadline);
}

}  // namespace vx
