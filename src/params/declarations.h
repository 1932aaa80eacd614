#pragma once
// Application-wide flags, shared by every window and module.
#include <array>
#include <string>

#include "base/midi_backend.h"

namespace vx::Declarations {

// Busy: the editor itself is updating controls and buffers from data, so
// nothing may be sent back to the instrument. One Boolean, cleared on exit
// (use BusyScope), never restored to an earlier value.
inline bool GONOT = false;
// True once start-up has run (the desktop road; the other platform's branches are not built).
inline bool MACX = false;
// The SysEx header F0 01 26, set at start-up.
inline Bytes QHEAD;
// Editor layout: 0 layer/voice panels, 1 sequencer panel.
inline int Panel_Mode = 0;
// The mixer window is open.
inline bool VMixer_ON = false;
// Names of the 128 sequencer step values: two per semitone, the second marked "+".
inline std::array<std::string, 128> KeyListSeq;

// Start-up: the platform flag first, then the header every SysEx message
// built in the instrument's format begins with. Both stay set until exit.
inline void InitFlags() {
    MACX = true;
    QHEAD = Bytes{0xF0, 0x01, 0x26};
}

inline void reset() {
    GONOT = false;
    MACX = false;
    QHEAD.clear();
    Panel_Mode = 0;
    VMixer_ON = false;
    KeyListSeq = {};
}

// Fills every start-up text table once: the controller names, both note-name
// tables, then (through LoadDescriptions -> LoadMinsMaxs -> LoadMainDescriptions)
// the parameter descriptions, the step limits and the global value captions.
void LoadLabels();
void LoadCCLabels();
void LoadDescriptions();
void LoadMinsMaxs();
void LoadMainDescriptions();

// Sets the busy flag for a scope and clears it on every way out, exceptions included.
class BusyScope {
public:
    BusyScope() { GONOT = true; }
    ~BusyScope() { GONOT = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};

}  // namespace vx::Declarations
