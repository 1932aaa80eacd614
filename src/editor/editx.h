#pragma once
// The main editor window as the core reaches it: its on-line timer and the
// toolbar's on-line lamp. The window sets the hook when it builds its toolbar.
#include <functional>

#include "app/scheduler.h"

namespace vx::EditX {

inline constexpr int kOnLinePeriodMs = 500;

struct Hooks {
    // The toolbar's on-line lamp repaints from on_line_module::ON_LINE.
    std::function<void()> STAT_OnLine_Status;
};
inline Hooks hooks;

// The one-shot on-line timer; 0 when none was started.
inline TimerId TimerONLINE = 0;

// When the on-line timer fires: the lamp repaints.
void TimerONLINE_Action();

inline void reset() {
    hooks = Hooks{};
    TimerONLINE = 0;
}

}  // namespace vx::EditX
