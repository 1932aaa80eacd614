#pragma once
// The preference table, kept in "t4prf.ini" in the data folder. The controls
// read it at every wheel turn and knob drag, so a change applies at once.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace vx::Pref_Module {

inline constexpr std::size_t kEntries = 21;
inline constexpr std::size_t kWheelStep = 0;   // 1: scrolling down raises a value; -1: scrolling up does
inline constexpr std::size_t kKnobDrag = 1;    // 0 circular, 1 linear (vertical)
inline constexpr std::size_t kSeqControl = 2;  // 0 MIDI song start/stop, 1 SysEx commands

// Entries 3-20 have no meaning; they are kept and written back as read.
inline std::array<std::int64_t, kEntries> Pref_Control{1};
// Only slots 0-5 are used: the first six lines of the file, carried through.
inline std::array<std::string, kEntries> PrefColor;

// The values before the file is read: wheel step 1, everything else 0 or empty.
inline void reset() {
    Pref_Control = {};
    Pref_Control[kWheelStep] = 1;
    PrefColor = {};
}

}  // namespace vx::Pref_Module
