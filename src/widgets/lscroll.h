#pragma once
// The skinned scroll bar's arithmetic along its long axis: a cap of 16 at
// each end, a thumb of 42 between them, so the thumb travels length - 74 over
// the positions 0..Max. Also what the bar uses of a list tied to it.
#include <cstdint>
#include <optional>

namespace vx::lscroll {

inline constexpr std::int64_t kCap = 16;
inline constexpr std::int64_t kThumb = 42;
inline constexpr std::int64_t kThumbCentre = 21;
inline constexpr std::int64_t kCapsAndThumb = 2 * kCap + kThumb;

// What the bar uses of a tied list: its rows, its height, the height of one
// row, and its first visible row (set only).
class ScrollList {
public:
    virtual ~ScrollList() = default;
    virtual int rowCount() const = 0;
    virtual int height() const = 0;
    virtual int defaultRowHeight() const = 0;
    virtual void setScrollPosition(std::int64_t firstRow) = 0;
};

// Pixels of thumb travel per position, rounded to a float; empty when it is
// not positive (Max <= 0, or no travel), where nothing can be divided by it.
std::optional<float> pixelsPerPosition(std::int64_t length, std::int64_t max);

// Where the thumb starts within the track: truncate(value x pixels per
// position), or 0 while that ratio is not positive.
std::int64_t thumbOffset(std::int64_t value, std::int64_t max, std::int64_t length);

// The position that puts the thumb's centre at p; empty while the ratio is
// not positive.
std::optional<std::int64_t> dragPosition(std::int64_t p, std::int64_t length, std::int64_t max);

// value within 0..max; below 0 wins, so a negative max gives 0.
std::int64_t clampPosition(std::int64_t value, std::int64_t max);
// value + delta, held at the ends of the range instead of overflowing.
std::int64_t stepped(std::int64_t value, std::int64_t delta);

enum class PressZone { FirstEnd, SecondEnd, BeforeThumb, Thumb, AfterThumb };
// The first zone that holds p: the end squares of the bar's thickness, the
// track before the thumb, the thumb (thumbTop..thumbTop + 42), the track after.
PressZone pressZone(std::int64_t p, std::int64_t length, std::int64_t thickness, std::int64_t thumbTop);
// How far a press in the zone moves: the track pages; the ends page on a
// vertical bar and step by 1 on a horizontal one; the thumb does not move.
std::int64_t pressStep(PressZone zone, bool vertical, std::int64_t largeChange);

struct TiedRange {
    bool visible;
    std::int64_t max;
};
// A tied list of `rows` rows: the bar shows when they do not all fit in the
// list's height, and its Max lets the last row come into view. A row height
// of 0 or less counts as no row fitting.
TiedRange tiedRange(int rows, int listHeight, int rowHeight);

// The track pictures' lengths: a vertical track of a bar too short for its
// caps is 10 long, a horizontal one at least 1.
std::int64_t verticalTrack(std::int64_t height);
std::int64_t horizontalTrack(std::int64_t width);

}  // namespace vx::lscroll
