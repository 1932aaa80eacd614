#pragma once
// The three click zones of the LCD display, in its own coordinates: bank and
// number (top left), category (top right) and name (the lower part). The
// column between the upper two, the row under them and the left and top
// edges belong to none.
#include <cstdint>

namespace vx::lcd {

inline constexpr int kNoZone = 0;
inline constexpr int kBankZone = 5;
inline constexpr int kNameZone = 10;
inline constexpr int kCategoryZone = 15;

inline constexpr std::int64_t kBankZoneRight = 38;
inline constexpr std::int64_t kTopStripBottom = 14;

// The code of the zone that holds (x, y) on a display width x height;
// kNoZone for any point outside the zones, and outside the display.
int zoneAt(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height);

}  // namespace vx::lcd
