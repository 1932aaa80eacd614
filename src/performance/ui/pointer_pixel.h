#pragma once
// The pixel under a pointer coordinate of a keyboard canvas. A pointer far
// outside the control (a drag leaving the window) is held a long way off,
// where every bounds check refuses it, so no conversion overflows.
#include <cmath>
#include <cstdint>

namespace vx {

inline std::int64_t pointerPixel(double v) {
    constexpr double kFar = 1e9;
    if (!(v > -kFar)) return -1'000'000'000;
    if (!(v < kFar)) return 1'000'000'000;
    return static_cast<std::int64_t>(std::floor(v));
}

}  // namespace vx
