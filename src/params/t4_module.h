#pragma once
// Parameter group names and the start-up build of every parameter control.
#include <array>
#include <string>

namespace vx::T4_Module {

inline constexpr int kGroupCount = 17;  // groups 1-17 are named

// Group names by group number; 0 and 18-30 stay empty.
inline std::array<std::string, 31> GrpName;

// Names the groups and creates the controls of the four voice panels
// (Par_Module::ZVKPAR, 0-114) and of the sequencer panel (Par_Module::ZVQPAR,
// 101-110). Runs once: a later call leaves the existing controls alone.
void InitializeParameters();

// The group's name, or "" for a number outside the array.
const std::string& groupName(int group);

inline void reset() { GrpName = {}; }

}  // namespace vx::T4_Module
