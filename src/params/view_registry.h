#pragma once
// The windows the parameter display reaches, as the core keeps them: the main
// editor window's hooks and its registered panels, and the strips of the mixer
// and DozarEzado windows. A window registers itself while it exists; an empty
// entry is a window or panel that does not exist (yet), and the core never
// creates one.
#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>

#include "params/views.h"

namespace vx::EditX {

// The window's content area on the screen.
struct Place {
    long long Left = 0;
    long long Top = 0;
    long long Width = 0;
};

struct Hooks {
    // The toolbar's on-line lamp repaints from on_line_module::ON_LINE.
    std::function<void()> STAT_OnLine_Status;
    // Where the window is; pop-ups place themselves by it.
    std::function<Place()> Bounds;
    // Shows the window and brings it to the front.
    std::function<void()> Show;
    // Shows the splash panel over the window's content area.
    std::function<void()> ShowIntro;
};
inline Hooks hooks;

// The window's place, or all zeros while there is no window.
inline Place Bounds() { return hooks.Bounds ? hooks.Bounds() : Place{}; }
// Brings the main editor window to the front; nothing while there is none.
inline void ShowEditor() {
    if (hooks.Show) hooks.Show();
}

// The window's panels, registered by the window as it builds them. An empty
// entry is a panel that does not exist (yet): the core never creates one.
struct Panels {
    std::array<VoicePanelView*, 2> PEA{};  // program layers A and B
    std::array<VoicePanelView*, 4> CEA{};  // combo voices 1-4
    std::array<VoicePanelView*, 4> MEA{};  // multi parts 0-3
    SequencerPanelView* SQQ = nullptr;
};
inline Panels panels;

// Null for an index outside the set or a panel not registered.
inline VoicePanelView* PEA(long long i) { return i >= 0 && i < 2 ? panels.PEA[static_cast<std::size_t>(i)] : nullptr; }
inline VoicePanelView* CEA(long long i) { return i >= 0 && i < 4 ? panels.CEA[static_cast<std::size_t>(i)] : nullptr; }
inline VoicePanelView* MEA(long long i) { return i >= 0 && i < 4 ? panels.MEA[static_cast<std::size_t>(i)] : nullptr; }
inline SequencerPanelView* SQQ() { return panels.SQQ; }

}  // namespace vx::EditX

// The mixer window: its strips. Whether it is open is Declarations::VMixer_ON.
namespace vx::VMixer {

// The layer offsets a strip shows, in its order.
inline constexpr std::array<int, 16> kStripOffsets{41, 40, 16,  17,  32,  33,  20,  21,
                                                   25, 63, 101, 102, 103, 104, 105, 106};

// Column 0-1 program layers A/B, 0-3 combo voices 1-4.
inline std::array<StripView*, 4> strips{};

inline StripView* Mix(long long column) {
    return column >= 0 && column < 4 ? strips[static_cast<std::size_t>(column)] : nullptr;
}

inline bool stripShows(int offset) {
    return std::find(kStripOffsets.begin(), kStripOffsets.end(), offset) != kStripOffsets.end();
}

inline void reset() { strips = {}; }

}  // namespace vx::VMixer

// The DozarEzado window: its open flag and the arpeggiator/sequencer switch
// strips of its assembly panel.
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
