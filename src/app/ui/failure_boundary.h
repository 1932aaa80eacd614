#pragma once
// Where the editor's code is called from Qt's event loop (event delivery,
// timers, queued calls), a failure stops: it is told on stderr and the loop
// runs on. Nothing may unwind through Qt.
#include <functional>

namespace vx {

void atBoundary(const std::function<void()>& fn);

}  // namespace vx
