#pragma once
// Shared state of the MIDI transport: chosen ports and their names, the
// controller keyboard's options and the kind of bulk receive in progress.
#include <array>
#include <string>

namespace vx::MIDI_Module {

inline int MIDI_IN_NUMBER = 0;   // index in the source list; -1 none
inline int MIDI_KBD_NUMBER = 0;  // index in the source list; -1 none
inline int MIDI_OUT_NUMBER = 0;  // index in the destination list; -1 none
inline std::string MIDI_IN_STRING;
inline std::string MIDI_KBD_STRING;
inline std::string MIDI_OUT_STRING;  // also picks the SysEx piece size

inline bool ClockOn = false;
inline bool CCMapActive = false;
inline bool RealTmCnt = false;

inline int Receive_TYPE = 0;  // -1 after start-up
inline int Win_MIDI_IO = 0;   // 1 while the MIDI setup window exists

inline void reset() {
    MIDI_IN_NUMBER = MIDI_KBD_NUMBER = MIDI_OUT_NUMBER = 0;
    MIDI_IN_STRING.clear();
    MIDI_KBD_STRING.clear();
    MIDI_OUT_STRING.clear();
    ClockOn = CCMapActive = RealTmCnt = false;
    Receive_TYPE = 0;
    Win_MIDI_IO = 0;
}

}  // namespace vx::MIDI_Module
