#pragma once
// The skin's fixed colours and the cells of the tiled window background.
// Colours are 24-bit RGB held as 0x00RRGGBB.
#include <cstdint>
#include <functional>

namespace vx::Prefer_Module {

using Colour = std::uint32_t;

// All nine read 000000 until IntColors runs at start-up.
inline Colour PFR_ControlCaption_Color = 0;  // every parameter control's name
inline Colour PFR_KnobValue_Color = 0;       // the value under a knob
inline Colour PFR_LabelValue_Color = 0;      // the value in a value field
inline Colour AppColorSkin = 0;              // the ground of controls and panel sections
inline Colour PFR_Grid_Back = 0;             // import lists: cell background
inline Colour PFR_Grid_Num = 0;              // import lists: number column
inline Colour PFR_Grid_Name = 0;             // import lists: name column
inline Colour PFR_Grid_Cat = 0;              // import lists: category column
inline Colour PFR_Grid_Sel = 0;              // import lists: selected row

// Sets the nine colours; run once at start-up, before any window opens.
void IntColors();

// The background is tiled in cells of this many pixels a side.
inline constexpr int kBackgroundCell = 100;

// Calls cell(x, y) for the top-left corner of every background cell of an
// area width x height, row by row from (0, 0). A cell also starts at x equal
// to the width and at y equal to the height (the painter's clipping cuts what
// reaches past the area); a negative width or height has no cells.
void forEachBackgroundCell(std::int64_t width, std::int64_t height,
                           const std::function<void(std::int64_t x, std::int64_t y)>& cell);

// Back to the colours before start-up, for tests.
void reset();

}  // namespace vx::Prefer_Module
