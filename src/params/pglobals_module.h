#pragma once
// The instrument's global settings as the receive dispatcher reaches them.
#include <functional>

#include "midi/midi_backend.h"

namespace vx::PGlobals_Module {

struct Hooks {
    // Takes a whole Global Parameter Dump message; empty ignores it.
    std::function<void(const Bytes&)> Main_Dump;
};
inline Hooks hooks;

inline void reset() { hooks = Hooks{}; }

}  // namespace vx::PGlobals_Module
