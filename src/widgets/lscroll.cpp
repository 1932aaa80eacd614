/*
 * Converts scroll positions to thumb pixels and back, sorts presses into zones and steps, and
 * sizes the bar for a tied list. Both conversions divide by pixelsPerPosition, so they agree: at
 * length 174 and Max 50 the ratio is 2, value 10 draws at offset 20, and a press at 57 (16 + 21 +
 * 20) maps back to 10.
 */
#include "widgets/lscroll.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vx::lscroll {
namespace {

// Far beyond any pixel or position a bar can use, and safely inside the
// integers: results are held here before they become integers.
constexpr double kFar = 4.0e18;

// Clamping before the cast keeps it defined for huge and infinite values; NaN, which clamp cannot
// order, becomes 0.
std::int64_t truncated(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<std::int64_t>(std::clamp(v, -kFar, kFar));
}

std::int64_t negated(std::int64_t v) {
    // The negation of the lowest value does not fit, so it gives the highest instead.
    return v == std::numeric_limits<std::int64_t>::min() ? std::numeric_limits<std::int64_t>::max() : -v;
}

}  // namespace

std::optional<float> pixelsPerPosition(std::int64_t length, std::int64_t max) {
    if (max <= 0) return std::nullopt;
    const auto ratio = static_cast<float>(static_cast<double>(length - kCapsAndThumb) / static_cast<double>(max));
    // Written as not-greater-than-zero so that a NaN ratio is refused as well.
    if (!(ratio > 0.0f)) return std::nullopt;
    return ratio;
}

std::int64_t thumbOffset(std::int64_t value, std::int64_t max, std::int64_t length) {
    const auto ratio = pixelsPerPosition(length, max);
    if (!ratio) return 0;
    return truncated(static_cast<double>(value) * static_cast<double>(*ratio));
}

std::optional<std::int64_t> dragPosition(std::int64_t p, std::int64_t length, std::int64_t max) {
    const auto ratio = pixelsPerPosition(length, max);
    if (!ratio) return std::nullopt;
    // p measured from the thumb's centre at position 0, past the first cap and half the thumb.
    const auto along = static_cast<float>(p - kCap - kThumbCentre);
    const auto quotient = static_cast<float>(static_cast<double>(along) / static_cast<double>(*ratio));
    return truncated(quotient);
}

std::int64_t clampPosition(std::int64_t value, std::int64_t max) {
    return std::max<std::int64_t>(0, std::min(value, max));
}

std::int64_t stepped(std::int64_t value, std::int64_t delta) {
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(value, delta, &sum)) return sum;
    return delta > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

PressZone pressZone(std::int64_t p, std::int64_t length, std::int64_t thickness, std::int64_t thumbTop) {
    // The ends are tested first, so they win where the thumb overlaps them; p equal to thickness
    // already counts as track.
    if (p < thickness) return PressZone::FirstEnd;
    if (p > length - thickness) return PressZone::SecondEnd;
    if (p < thumbTop) return PressZone::BeforeThumb;
    if (p <= thumbTop + kThumb) return PressZone::Thumb;
    return PressZone::AfterThumb;
}

std::int64_t pressStep(PressZone zone, bool vertical, std::int64_t largeChange) {
    switch (zone) {
        case PressZone::FirstEnd:
            return vertical ? negated(largeChange) : -1;
        case PressZone::SecondEnd:
            return vertical ? largeChange : 1;
        case PressZone::BeforeThumb:
            return negated(largeChange);
        case PressZone::Thumb:
            return 0;
        case PressZone::AfterThumb:
            return largeChange;
    }
    return 0;
}

TiedRange tiedRange(int rows, int listHeight, int rowHeight) {
    const std::int64_t n = rows;
    const std::int64_t fit = rowHeight > 0 ? listHeight / rowHeight : 0;
    // Example: 10 rows of height 20 in a list 100 high fit 5, so the bar shows with Max 6.
    return {n - 1 >= fit, n + 1 - fit};
}

std::int64_t verticalTrack(std::int64_t height) {
    const std::int64_t t = height - 2 * kCap;
    // A height of exactly 32 leaves a track of 0, kept as it is; only a negative one becomes 10.
    return t < 0 ? 10 : t;
}

std::int64_t horizontalTrack(std::int64_t width) { return std::max<std::int64_t>(1, width - 2 * kCap); }

}  // namespace vx::lscroll
