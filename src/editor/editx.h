#pragma once
// The main editor window as the core reaches it: its timers and events. Its
// hooks and panels are params/view_registry.h, the on-line timer
// midi/on_line_module.h, the reply timer transfer/transmit_support.h. The
// window sets the hooks as it builds itself. The timers are one-shots: each action tests what
// it acts on when it fires.
#include <array>
#include <functional>

#include "base/scheduler.h"
#include "base/timer.h"
#include "midi/on_line_module.h"
#include "params/view_registry.h"
#include "transfer/transmit_support.h"

namespace vx::EditX {

inline constexpr int kFetchDelayMs = 100;  // Timer1
inline constexpr int kIntroDelayMs = 200;  // TimerIntr

// Requests the edit buffer of the current mode (program or combo; nothing in
// multi mode or for an unknown layer). No purpose is set: the reply only
// fills and shows the edit buffer, and serves whatever is pending.
void Timer1_Action();

// The splash, a moment after the window first shows.
inline void TimerIntr_Action() {
    if (hooks.ShowIntro) hooks.ShowIntro();
}

// Started after a mode switch that told the instrument and on each activation.
inline Timer Timer1{kFetchDelayMs, [] { Timer1_Action(); }};
// Started by the window's open event.
inline Timer TimerIntr{kIntroDelayMs, [] { TimerIntr_Action(); }};

// Links (on) or unlinks voice 0-3 and shows it on the sync LED of the first
// panel of the current mode and on the sequencer panel's; another voice
// changes nothing.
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

inline void reset() {
    hooks = Hooks{};
    TimerONLINE = 0;
    Timer1.off();
    TimerED.off();
    TimerIntr.off();
    panels = Panels{};
}

}  // namespace vx::EditX
