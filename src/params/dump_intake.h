#pragma once
// Where arriving dumps land: the intakes of the four dump messages, reached
// by the receive dispatcher with the whole message. Each intake checks its
// own length. Set by the owner of the intakes; an empty hook ignores the dump.
#include <functional>

#include "midi/midi_backend.h"

namespace vx::Program_Module {

struct DumpIntake {
    std::function<void(const Bytes&)> Rec_Sound_Dump;   // Program Data, 446 bytes
    std::function<void(const Bytes&)> Rec_SPanel_Dump;  // Program Edit Buffer Data, 444 bytes
    std::function<void(const Bytes&)> Rec_Combo_Dump;   // Combo Data, 1177 bytes
    std::function<void(const Bytes&)> Rec_CPanel_Dump;  // Combo Edit Buffer Data, 1176 bytes
};
inline DumpIntake dumpIntake;

inline void resetDumpIntake() { dumpIntake = DumpIntake{}; }

}  // namespace vx::Program_Module
