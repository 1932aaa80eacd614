/*
 * Maps a point on the LCD to its click zone: the top strip splits at kBankZoneRight, and rows
 * below it form the name zone.
 */
#include "widgets/lcd_zones.h"

namespace vx::lcd {

int zoneAt(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height) {
    if (x <= 0 || y <= 0 || x >= width || y >= height) return kNoZone;
    if (y < kTopStripBottom) {
        if (x < kBankZoneRight) return kBankZone;
        if (x > kBankZoneRight) return kCategoryZone;
    }
    if (y > kTopStripBottom) return kNameZone;
    return kNoZone;
}

}  // namespace vx::lcd
