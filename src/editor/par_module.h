#pragma once
// The parameter controls of the four voice panels and of the sequencer panel.
#include <array>
#include <memory>

#include "widgets/parameter_control/zvk_con.h"

namespace vx::Par_Module {

inline constexpr int kPanels = 4;
inline constexpr int kSlots = 121;  // indices 0-120; the start-up table fills 0-114

using ControlGrid = std::array<std::array<std::shared_ptr<ZvkCon>, kSlots>, kPanels>;

// (panel, layer offset): the voice panels' controls.
inline ControlGrid ZVKPAR;
// (panel, layer offset): the sequencer panel's controls, 101-110 only.
inline ControlGrid ZVQPAR;

// Null when the panel or index is out of range or the slot is empty.
inline ZvkCon* control(const ControlGrid& grid, int panel, int index) {
    if (panel < 0 || panel >= kPanels || index < 0 || index >= kSlots) return nullptr;
    return grid[panel][index].get();
}

inline void reset() {
    ZVKPAR = {};
    ZVQPAR = {};
}

}  // namespace vx::Par_Module
