#pragma once
// The instrument's global settings as the receive dispatcher, the MIDI setup
// window and the mode switch reach them.
#include <array>
#include <functional>

#include "base/midi_backend.h"

namespace vx::PGlobals_Module {

struct Hooks {
    // Takes a whole Global Parameter Dump message; empty ignores it.
    std::function<void(const Bytes&)> Main_Dump;
};
inline Hooks hooks;

// NRPN of the instrument's global MIDI channel.
inline constexpr int kGlobalChannelNrpn = 386;

inline constexpr int kSlots = 41;
// Global slot 23: the instrument's multi mode (1) or not (0).
inline constexpr int kMultiModeSlot = 23;
// The global parameters as last dumped or set, by slot.
inline std::array<int, kSlots> MAIN_PAR{};

// NRPN of a global slot: 384 + slot, but for slots 30-33.
int slotNrpn(int slot);
// Stores a global parameter and, unless the busy flag is set, sends it to the
// instrument. A slot outside 0-40 is ignored.
void MAIN_Parameter(int slot, int value);

// Sets the instrument's global MIDI channel from the channel selector (0 "All
// Channels", 1-16 a channel) and derives the parts' channels from it: part 0
// takes the channel (0 for all), parts 1-3 the three after it while they fit.
// Sent as NRPN on the current part's channel as it was before, then the value
// once more on each of the sixteen channels. Values outside 0-16 do nothing.
void SetMidiChan(int value);

inline void reset() {
    hooks = Hooks{};
    MAIN_PAR = {};
}

}  // namespace vx::PGlobals_Module
