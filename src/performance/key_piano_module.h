#pragma once
// MIDI channels of the four parts, the on-screen keyboard's open flag and the note names.
#include <array>
#include <string>

namespace vx::Key_Piano_Module {

inline std::array<int, 17> MIDI_CH{0, 1, 2, 3};  // channel 0-15 of each part
inline bool VPiano_Win = false;                   // the on-screen keyboard has been opened
inline int MIDIVolume = 100;                      // velocity of the notes the editor plays
inline int octave = 36;                           // added to a note key's semitone
// Note names by MIDI note number, 0 "C-2"; start-up fills 0-155.
inline std::array<std::string, 191> KeyListCol;

inline void reset() {
    MIDI_CH = {0, 1, 2, 3};
    VPiano_Win = false;
    MIDIVolume = 100;
    octave = 36;
    KeyListCol = {};
}

}  // namespace vx::Key_Piano_Module
