/*
 * Checks the skin colours that start-up sets and how the window background is tiled. After reset()
 * all nine skin colours read zero until IntColors sets them, and a second IntColors leaves the
 * same values. forEachBackgroundCell calls back with each cell's corner in steps of 100, x varying
 * fastest, from the origin up to and including a corner equal to the width or height.
 */
#include "widgets/prefer_module.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace vx {
namespace {

std::array<Prefer_Module::Colour, 9> skin() {
    using namespace Prefer_Module;
    return {PFR_ControlCaption_Color,
            PFR_KnobValue_Color,
            PFR_LabelValue_Color,
            AppColorSkin,
            PFR_Grid_Back,
            PFR_Grid_Num,
            PFR_Grid_Name,
            PFR_Grid_Cat,
            PFR_Grid_Sel};
}

TEST(SkinColours, ReadBlackUntilStartUpSetsThemOnceAndForAll) {
    Prefer_Module::reset();
    EXPECT_EQ(skin(), (std::array<Prefer_Module::Colour, 9>{}));
    const std::array<Prefer_Module::Colour, 9> expected{0xFCE7B6, 0xE8E8E8, 0xE8E8E8, 0x38383D, 0x0A0A0A,
                                                        0xF0BC20, 0xEEEEEE, 0x34A8ED, 0x000000};
    Prefer_Module::IntColors();
    EXPECT_EQ(skin(), expected);
    Prefer_Module::IntColors();
    EXPECT_EQ(skin(), expected);
    Prefer_Module::reset();
}

using Cells = std::vector<std::pair<std::int64_t, std::int64_t>>;

Cells cellsOf(std::int64_t w, std::int64_t h) {
    Cells cells;
    Prefer_Module::forEachBackgroundCell(w, h, [&](std::int64_t x, std::int64_t y) { cells.emplace_back(x, y); });
    return cells;
}

TEST(WindowBackground, CellsStartAtTheOriginAndReachTheFarEdgesInclusive) {
    EXPECT_EQ(cellsOf(0, 0), (Cells{{0, 0}}));
    EXPECT_EQ(cellsOf(200, 100), (Cells{{0, 0}, {100, 0}, {200, 0}, {0, 100}, {100, 100}, {200, 100}}));
    // At 250 by 100 no cell starts at 300, which would lie past the width; 99 by 99 and 0 by 0
    // give only the origin, and any negative size gives none.
    EXPECT_EQ(cellsOf(250, 100), cellsOf(200, 100));
    EXPECT_EQ(cellsOf(99, 99), (Cells{{0, 0}}));
    EXPECT_EQ(cellsOf(-1, 100), Cells{});
    EXPECT_EQ(cellsOf(100, -1), Cells{});
    EXPECT_EQ(cellsOf(std::numeric_limits<std::int64_t>::min(), 0), Cells{});
}

}  // namespace
}  // namespace vx
