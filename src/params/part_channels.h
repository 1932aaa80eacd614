#pragma once
// The MIDI channels of the four parts, the on-screen keyboard's open flag, the
// velocity and octave of the notes the editor plays, and the note names: read
// by the panels, the wire and the keyboards alike. The keyboard's routines are
// performance/key_piano_module.h.
#include <array>
#include <cstddef>
#include <string>

#include "params/program_module.h"

namespace vx::Key_Piano_Module {

inline std::array<int, 17> MIDI_CH{0, 1, 2, 3};  // channel 0-15 of each part
inline bool VPiano_Win = false;                  // the on-screen keyboard has been opened
inline int MIDIVolume = 100;                     // velocity of the notes the editor plays
inline int octave = 36;                          // added to a note key's semitone
// Note names by MIDI note number, 0 "C-2"; start-up fills 0-155.
inline std::array<std::string, 191> KeyListCol;

// The MIDI channel 0-15 of the part being edited, or -1 when the part or its
// channel is out of range (nothing may then be sent for it).
inline int currentPartChannel() {
    const int part = Program_Module::CUR_CHANNEL;
    if (part < 0 || static_cast<std::size_t>(part) >= MIDI_CH.size()) return -1;
    const int c = MIDI_CH[static_cast<std::size_t>(part)];
    return c >= 0 && c <= 15 ? c : -1;
}

// The parts follow a base channel 0-15: part 0 takes it, parts 1-3 the
// three after it while they fit (below 13), else they keep theirs.
inline void setPartChannels(int base) {
    if (base < 0 || base > 15) return;
    MIDI_CH[0] = base;
    if (base < 13)
        for (std::size_t i = 1; i <= 3; ++i) MIDI_CH[i] = base + static_cast<int>(i);
}

inline void reset() {
    MIDI_CH = {0, 1, 2, 3};
    VPiano_Win = false;
    MIDIVolume = 100;
    octave = 36;
    KeyListCol = {};
}

}  // namespace vx::Key_Piano_Module
