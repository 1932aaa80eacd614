#pragma once
// MIDI channels of the four parts and the on-screen keyboard's open flag.
#include <array>

namespace vx::Key_Piano_Module {

inline std::array<int, 17> MIDI_CH{0, 1, 2, 3};  // channel 0-15 of each part
inline bool VPiano_Win = false;                   // the on-screen keyboard has been opened

inline void reset() {
    MIDI_CH = {0, 1, 2, 3};
    VPiano_Win = false;
}

}  // namespace vx::Key_Piano_Module
