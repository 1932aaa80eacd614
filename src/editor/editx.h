#pragma once
// The main editor window as the core reaches it: its timers, the toolbar's
// on-line lamp, its panels and its place on the screen. The window sets the
// hooks as it builds itself. The timers are one-shots: each action tests what
// it acts on when it fires.
#include <array>
#include <functional>

#include "app/scheduler.h"
#include "app/timer.h"
#include "editor/views.h"

namespace vx::EditX {

inline constexpr int kOnLinePeriodMs = 500;
inline constexpr int kFetchDelayMs = 100;     // Timer1
inline constexpr int kReplyTimeOutMs = 1000;  // TimerED
inline constexpr int kIntroDelayMs = 200;     // TimerIntr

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

// The one-shot on-line timer; 0 when none was started.
inline TimerId TimerONLINE = 0;

// The window's place, or all zeros while there is no window.
inline Place Bounds() { return hooks.Bounds ? hooks.Bounds() : Place{}; }
// Brings the main editor window to the front; nothing while there is none.
inline void ShowEditor() {
    if (hooks.Show) hooks.Show();
}

// When the on-line timer fires: the lamp repaints.
void TimerONLINE_Action();

// Requests the edit buffer of the current mode (program or combo; nothing in
// multi mode or for an unknown layer). No purpose is set: the reply only
// fills and shows the edit buffer, and serves whatever is pending.
void Timer1_Action();
// The reply time-out of the purpose requests.
void TimerED_Action();

// The splash, a moment after the window first shows.
inline void TimerIntr_Action() {
    if (hooks.ShowIntro) hooks.ShowIntro();
}

// Started after a mode switch that told the instrument and on each activation.
inline Timer Timer1{kFetchDelayMs, [] { Timer1_Action(); }};
// Started (again) by every purpose request.
inline Timer TimerED{kReplyTimeOutMs, [] { TimerED_Action(); }};
// Started by the window's open event.
inline Timer TimerIntr{kIntroDelayMs, [] { TimerIntr_Action(); }};

// Links (on) or unlinks voice 0-3 and shows it on the sync LED of the first
// panel of the current mode; another voice changes nothing.
void SyncMode(int voice, bool on);

// Toggles between the voice panels and the sequencer panel.
void SwitchPanels();

// The window opens, its panels registered: builds the ten panels (PEA 0-1,
// CEA 0-3, MEA 0-3), switches to program mode with the instrument told,
// shows the window and starts the splash timer.
void Event_Open();
// The window came to the front: fetch the sound the instrument plays. A
// restart of the running timer restarts its period, so a burst of
// activations asks once.
inline void Event_Activate() { Timer1.single(); }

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
    Timer1.off();
    TimerED.off();
    TimerIntr.off();
    panels = Panels{};
}

}  // namespace vx::EditX
