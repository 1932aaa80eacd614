#pragma once
// The main editor window as the core reaches it: its on-line timer, the
// toolbar's on-line lamp and its place on the screen. The window sets the
// hooks as it builds itself.
#include <array>
#include <functional>

#include "app/scheduler.h"
#include "editor/views.h"

namespace vx::EditX {

inline constexpr int kOnLinePeriodMs = 500;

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
};
inline Hooks hooks;

// The one-shot on-line timer; 0 when none was started.
inline TimerId TimerONLINE = 0;

// The window's place, or all zeros while there is no window.
inline Place Bounds() { return hooks.Bounds ? hooks.Bounds() : Place{}; }

// When the on-line timer fires: the lamp repaints.
void TimerONLINE_Action();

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

inline void reset() {
    hooks = Hooks{};
    TimerONLINE = 0;
    panels = Panels{};
}

}  // namespace vx::EditX
