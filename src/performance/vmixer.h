#pragma once
// The mixer window as the core reaches it: its strips, registered while the
// window exists. Whether it is open is Declarations::VMixer_ON.
#include <algorithm>
#include <array>
#include <cstddef>

#include "editor/views.h"

namespace vx::VMixer {

// The layer offsets a strip shows, in its order.
inline constexpr std::array<int, 16> kStripOffsets{41, 40, 16,  17,  32,  33,  20,  21,
                                                   25, 63, 101, 102, 103, 104, 105, 106};

// Column 0-1 program layers A/B, 0-3 combo voices 1-4.
inline std::array<StripView*, 4> strips{};

inline StripView* Mix(long long column) {
    return column >= 0 && column < 4 ? strips[static_cast<std::size_t>(column)] : nullptr;
}

inline bool stripShows(int offset) {
    return std::find(kStripOffsets.begin(), kStripOffsets.end(), offset) != kStripOffsets.end();
}

inline void reset() { strips = {}; }

}  // namespace vx::VMixer
