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

// One section's controls carried from the vertical panel to the horizontal
// strip; the other indices keep their home position in both.
struct MoveGroup {
    int first, last;  // indices, both included
    int dx, dy;
};
inline constexpr std::array<MoveGroup, 14> kHorizontalGroups{{
    {20, 31, 1133, -164},    // filter
    {32, 41, 1706, -327},    // amplifier
    {62, 70, 2279, -490},    // envelope 3
    {71, 73, 2840, -164},    // modulator 1
    {74, 76, 2840, -175},    // modulator 2
    {77, 79, 3030, -313},    // modulator 3
    {80, 82, 3030, -324},    // modulator 4
    {83, 86, 3033, -154},    // mod wheel, pressure
    {87, 90, 3228, -276},    // breath, velocity
    {91, 92, 3423, -398},    // foot
    {42, 61, 2279, -490},    // LFOs
    {93, 95, 3419, -356},    // unison
    {111, 114, 3695, -164},  // assignable knobs
    {96, 98, 3555, -164},    // push it
}};

// Moves row panel's controls into the horizontal strip, or back home. Empty
// slots are skipped.
inline void InitializeParametersT4H(int panel) {
    for (const auto& group : kHorizontalGroups)
        for (int i = group.first; i <= group.last; ++i)
            if (auto* c = control(ZVKPAR, panel, i)) c->ChBounds(group.dx, group.dy);
}
inline void InitializeParametersT4V(int panel) {
    for (const auto& group : kHorizontalGroups)
        for (int i = group.first; i <= group.last; ++i)
            if (auto* c = control(ZVKPAR, panel, i)) c->ChBoundsR();
}

inline void reset() {
    ZVKPAR = {};
    ZVQPAR = {};
}

}  // namespace vx::Par_Module
