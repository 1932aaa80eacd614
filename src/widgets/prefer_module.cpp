/*
 * Sets the skin's start-up colours, restores the all-zero colours for tests, and enumerates the
 * corners of the background tiles for a painter.
 */
#include "widgets/prefer_module.h"

namespace vx::Prefer_Module {

void IntColors() {
    PFR_ControlCaption_Color = 0xFCE7B6;
    PFR_KnobValue_Color = 0xE8E8E8;
    PFR_LabelValue_Color = 0xE8E8E8;
    AppColorSkin = 0x38383D;
    PFR_Grid_Back = 0x0A0A0A;
    PFR_Grid_Num = 0xF0BC20;
    PFR_Grid_Name = 0xEEEEEE;
    PFR_Grid_Cat = 0x34A8ED;
    PFR_Grid_Sel = 0x000000;
}

void forEachBackgroundCell(std::int64_t width, std::int64_t height,
                           const std::function<void(std::int64_t x, std::int64_t y)>& cell) {
    if (width < 0 || height < 0) return;
    // Counted by cells, so no coordinate steps past the largest 64-bit number.
    const std::int64_t rows = height / kBackgroundCell + 1;
    const std::int64_t columns = width / kBackgroundCell + 1;
    for (std::int64_t r = 0; r < rows; ++r)
        for (std::int64_t c = 0; c < columns; ++c) cell(c * kBackgroundCell, r * kBackgroundCell);
}

void reset() {
    PFR_ControlCaption_Color = PFR_KnobValue_Color = PFR_LabelValue_Color = AppColorSkin = 0;
    PFR_Grid_Back = PFR_Grid_Num = PFR_Grid_Name = PFR_Grid_Cat = PFR_Grid_Sel = 0;
}

}  // namespace vx::Prefer_Module
