// The scroll bar's arithmetic: where the thumb stands, where a drag puts it,
// what a tied list makes of the range, and the bars whose ratio is not
// positive (they must neither divide by zero nor convert a NaN or infinity).
#include "widgets/lscroll.h"

#include <gtest/gtest.h>

#include <limits>

namespace vx {
namespace {

constexpr std::int64_t kBig = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kSmall = std::numeric_limits<std::int64_t>::min();

TEST(LscrollArithmetic, ThumbOffsetUsesTheRatioRoundedToAFloat) {
    struct Case {
        std::int64_t value, max, length, offset;
    };
    const Case cases[] = {
        {0, 100, 100, 0},    {50, 100, 100, 12},  // 26/100 as a float is just under 0.26,
        {100, 100, 100, 25},                      // so even the end stops a pixel short
        {41, 100, 280, 84},                       // the morpher's bar
        {3, 7, 174, 42},                          // 100/7 rounded to a float, times 3, is 42.857...
        {7, 7, 174, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " of " << c.max << " on " << c.length);
        EXPECT_EQ(lscroll::thumbOffset(c.value, c.max, c.length), c.offset);
    }
}

TEST(LscrollArithmetic, ABarWithoutAPositiveRatioDrawsItsThumbAtTheStartAndIgnoresDrags) {
    struct Case {
        std::int64_t max, length;
    };
    const Case cases[] = {{0, 60}, {0, 200}, {-7, 200}, {kSmall, 200}, {100, 74}, {100, 60}, {100, 0}, {100, -5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Max " << c.max << ", length " << c.length);
        EXPECT_FALSE(lscroll::pixelsPerPosition(c.length, c.max).has_value());
        for (std::int64_t value : {std::int64_t{0}, std::int64_t{5}, kBig, kSmall})
            EXPECT_EQ(lscroll::thumbOffset(value, c.max, c.length), 0);
        for (std::int64_t p : {std::int64_t{-100}, std::int64_t{0}, std::int64_t{37}, std::int64_t{50}})
            EXPECT_FALSE(lscroll::dragPosition(p, c.length, c.max).has_value());
    }
}

TEST(LscrollArithmetic, ExtremeValuesStayFiniteIntegers) {
    // A value far beyond Max (a host may write Value) or a ratio of almost
    // nothing would overflow the integer the thumb and the drag convert to.
    EXPECT_GT(lscroll::thumbOffset(kBig, 1, 100'000), 0);
    EXPECT_LT(lscroll::thumbOffset(kSmall, 1, 100'000), 0);
    EXPECT_GT(*lscroll::dragPosition(1'000'000'000, 75, kBig), 0);
    EXPECT_LT(*lscroll::dragPosition(-1'000'000'000, 75, kBig), 0);

    EXPECT_EQ(lscroll::stepped(kBig, 10), kBig);
    EXPECT_EQ(lscroll::stepped(kSmall, -10), kSmall);
    EXPECT_EQ(lscroll::stepped(5, -10), -5);
    EXPECT_EQ(lscroll::pressStep(lscroll::PressZone::BeforeThumb, true, kSmall), kBig);
}

TEST(LscrollArithmetic, ADragPutsTheThumbsCentreUnderTheMouse) {
    struct Case {
        std::int64_t p, length, max, value;
    };
    const Case cases[] = {
        {37, 100, 100, 0},                           // centre of a thumb at the track's start
        {50, 100, 100, 50},    {63, 100, 100, 100},  // centre of a thumb at the track's end
        {36, 100, 100, -3},                          // truncated towards zero
        {10, 100, 100, -103},                        // before the track: SetPosition clamps it
        {500, 100, 100, 1780},                       // past the track
        {121, 280, 100, 40},                         // the morpher's bar: 84 / 2.06
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "p " << c.p << " on " << c.length);
        EXPECT_EQ(lscroll::dragPosition(c.p, c.length, c.max), c.value);
    }
}

TEST(LscrollArithmetic, ClampingLetsTheLowerBoundWin) {
    EXPECT_EQ(lscroll::clampPosition(-5, 10), 0);
    EXPECT_EQ(lscroll::clampPosition(15, 10), 10);
    EXPECT_EQ(lscroll::clampPosition(7, 10), 7);
    EXPECT_EQ(lscroll::clampPosition(5, -7), 0);
    EXPECT_EQ(lscroll::clampPosition(kBig, kSmall), 0);
}

TEST(LscrollArithmetic, ATiedListSetsRangeAndVisibility) {
    struct Case {
        int rows, height, rowHeight;
        bool visible;
        std::int64_t max;
    };
    const Case cases[] = {
        {5, 100, 20, false, 1},                                                     // all five fit
        {6, 100, 20, true, 2},   {50, 100, 20, true, 46}, {50, 110, 20, true, 46},  // a part row does not count
        {2, 200, 20, false, -7},                                                    // fewer rows than fit
        {0, 100, 20, false, -4}, {5, 100, 0, true, 6},                              // no row height: nothing fits
        {5, 100, -3, true, 6},   {0, 100, 0, false, 1},   {0, 0, 0, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows of " << c.rowHeight << " in " << c.height);
        const auto r = lscroll::tiedRange(c.rows, c.height, c.rowHeight);
        EXPECT_EQ(r.visible, c.visible);
        EXPECT_EQ(r.max, c.max);
    }
}

TEST(LscrollArithmetic, TrackPicturesKeepAUsableLength) {
    EXPECT_EQ(lscroll::verticalTrack(100), 68);
    EXPECT_EQ(lscroll::verticalTrack(32), 0);
    EXPECT_EQ(lscroll::verticalTrack(31), 10);
    EXPECT_EQ(lscroll::verticalTrack(0), 10);
    EXPECT_EQ(lscroll::horizontalTrack(280), 248);
    EXPECT_EQ(lscroll::horizontalTrack(33), 1);
    EXPECT_EQ(lscroll::horizontalTrack(32), 1);
    EXPECT_EQ(lscroll::horizontalTrack(0), 1);
}

}  // namespace
}  // namespace vx
