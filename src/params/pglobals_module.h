#pragma once
// The instrument's global settings as the receive dispatcher and the MIDI
// setup window reach them.
#include <functional>

#include "midi/midi_backend.h"

namespace vx::PGlobals_Module {

struct Hooks {
    // Takes a whole Global Parameter Dump message; empty ignores it.
    std::function<void(const Bytes&)> Main_Dump;
};
inline Hooks hooks;

// NRPN of the instrument's global MIDI channel.
inline constexpr int kGlobalChannelNrpn = 386;

// Sets the instrument's global MIDI channel from the channel selector (0 "All
// Channels", 1-16 a channel) and derives the parts' channels from it: part 0
// takes the channel (0 for all), parts 1-3 the three after it while they fit.
// Sent as NRPN on the current part's channel as it was before, then the value
// once more on each of the sixteen channels. Values outside 0-16 do nothing.
void SetMidiChan(int value);

inline void reset() { hooks = Hooks{}; }

}  // namespace vx::PGlobals_Module
