#pragma once
// The tiled window background of the skin.
#include <cstdint>

class QPainter;

namespace vx::Prefer_Module {

// Tiles the top-left 100 x 100 pixels of the picture Par_GBack over an area
// width x height from (0, 0), unscaled; cells reaching past the area are left
// to the painter's clipping. The two ignored arguments stand where callers
// pass 0. Without the picture nothing is drawn.
void DrawWinBackGround(QPainter& g, std::int64_t, std::int64_t, std::int64_t width, std::int64_t height);

}  // namespace vx::Prefer_Module
