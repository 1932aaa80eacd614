#pragma once
// Where arriving dumps land. The receive dispatcher hands each dump message
// whole to its intake; each intake checks the exact length and ignores any
// other message. Outside a bulk reception a Program or Combo Data dump fills
// its bank slot and the edit buffer takes its own copy; during one it fills
// the slot and moves the reception on. An edit-buffer dump fills the edit
// buffer and then serves the purposes it was requested for.
#include <functional>

#include "base/midi_backend.h"

namespace vx::Program_Module {

void Rec_Sound_Dump(const Bytes& message);   // Program Data, 446 bytes
void Rec_SPanel_Dump(const Bytes& message);  // Program Edit Buffer Data, 444 bytes
void Rec_Combo_Dump(const Bytes& message);   // Combo Data, 1177 bytes
void Rec_CPanel_Dump(const Bytes& message);  // Combo Edit Buffer Data, 1176 bytes

// 128 independent copies of the initial program (combo) in bank 0-3 (the
// combo bank); with refresh the bank's lists redraw. Nothing is asked or sent.
void initial_PRG_bank(long long bank, bool refresh);
void initial_CMB_bank(long long bank, bool refresh);

// The intakes the dispatcher calls: the four above, unless a test puts its own.
struct DumpIntake {
    std::function<void(const Bytes&)> Rec_Sound_Dump;
    std::function<void(const Bytes&)> Rec_SPanel_Dump;
    std::function<void(const Bytes&)> Rec_Combo_Dump;
    std::function<void(const Bytes&)> Rec_CPanel_Dump;
};
inline DumpIntake defaultDumpIntake() { return {&Rec_Sound_Dump, &Rec_SPanel_Dump, &Rec_Combo_Dump, &Rec_CPanel_Dump}; }
inline DumpIntake dumpIntake = defaultDumpIntake();

inline void resetDumpIntake() { dumpIntake = defaultDumpIntake(); }

}  // namespace vx::Program_Module
