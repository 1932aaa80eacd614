#pragma once
// The application's default menu bar as a parentless QMenuBar (the bar macOS
// shows while no window is in front; elsewhere it stays unseen).
#include <memory>

#include "app/menu_bar_app.h"

class QMenuBar;

namespace vx {

// Each chosen item dispatches its name with no window in front.
std::unique_ptr<QMenuBar> buildMenuBarApp();

}  // namespace vx
