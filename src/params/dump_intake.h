#pragma once
// Where arriving dumps land: the intakes of the four dump messages, reached
// by the receive dispatcher with the whole message. Each intake checks its
// own length and ignores any other message.
#include <functional>

#include "midi/midi_backend.h"

namespace vx::Program_Module {

// Program Data, 446 bytes: unpacks into the bank slot the message names.
// Outside a bank reception the current part's edit buffer then takes that
// slot's block, the bank's lists redraw and the edit buffer is shown. A slot
// outside the banks is ignored.
void Rec_Sound_Dump(const Bytes& message);

// The intakes the dispatcher calls; an empty one ignores its dump.
struct DumpIntake {
    std::function<void(const Bytes&)> Rec_Sound_Dump;   // Program Data, 446 bytes
    std::function<void(const Bytes&)> Rec_SPanel_Dump;  // Program Edit Buffer Data, 444 bytes
    std::function<void(const Bytes&)> Rec_Combo_Dump;   // Combo Data, 1177 bytes
    std::function<void(const Bytes&)> Rec_CPanel_Dump;  // Combo Edit Buffer Data, 1176 bytes
};
inline DumpIntake defaultDumpIntake() { return {&Rec_Sound_Dump, {}, {}, {}}; }
inline DumpIntake dumpIntake = defaultDumpIntake();

inline void resetDumpIntake() { dumpIntake = defaultDumpIntake(); }

}  // namespace vx::Program_Module
