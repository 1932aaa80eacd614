#pragma once
// Did the instrument answer the last request within 500 ms? Each request
// clears the flag and starts the test; each message of the instrument sets
// it; when the test ends, the toolbar's lamp shows the flag.
#include "base/scheduler.h"

namespace vx::EditX {

inline constexpr int kOnLinePeriodMs = 500;

// The one-shot on-line timer; 0 when none was started.
inline TimerId TimerONLINE = 0;

// When the on-line timer fires: the toolbar's lamp repaints, and the setup
// window's line follows it.
void TimerONLINE_Action();

}  // namespace vx::EditX

namespace vx::on_line_module {

inline bool ON_LINE = false;

// Clears the flag and (re)starts the 500 ms one-shot test: a request made
// while a test runs gives the instrument the full 500 ms again.
void OnLine_test();

// What the on-line lamp paints.
inline const char* LampText() { return ON_LINE ? "ON-LINE" : "OFF-LINE"; }

inline void reset() { ON_LINE = false; }

}  // namespace vx::on_line_module
