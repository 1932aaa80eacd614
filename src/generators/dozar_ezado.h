#pragma once
// The DozarEzado window as the core reaches it: its open flag and the
// arpeggiator/sequencer switch strips of its assembly panel, registered while
// the window exists.
#include <array>
#include <cstddef>

#include "editor/views.h"

namespace vx::Generator_Module {

// True while the DozarEzado window is open.
inline bool DozarEzado_ON = false;

}  // namespace vx::Generator_Module

namespace vx::DozarEzado {

inline constexpr int kArpSwitch = 104;  // "Arp Off/On"
inline constexpr int kSeqSwitch = 106;  // "Seq Off/On"

// Column 0-1 program layers A/B, 0-3 combo voices 1-4.
inline std::array<StripView*, 4> switchStrips{};

inline StripView* ArpSeqSw(long long column) {
    return column >= 0 && column < 4 ? switchStrips[static_cast<std::size_t>(column)] : nullptr;
}

inline bool stripShows(int offset) { return offset == kArpSwitch || offset == kSeqSwitch; }

inline void reset() {
    Generator_Module::DozarEzado_ON = false;
    switchStrips = {};
}

}  // namespace vx::DozarEzado
