#pragma once
// The hit test of the panels and strips whose controls' edges hit nothing:
// strictly inside the rectangle on all four sides.
#include <cstdint>

namespace vx {

inline bool strictlyInside(std::int64_t x, std::int64_t y, std::int64_t left, std::int64_t top, std::int64_t width,
                           std::int64_t height) {
    return left < x && x < left + width && top < y && y < top + height;
}

}  // namespace vx
