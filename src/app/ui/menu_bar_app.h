#pragma once
// The application's default menu bar as a parentless QMenuBar (the bar macOS
// shows while no window is in front; elsewhere it stays unseen).
#include <memory>
#include <vector>

#include "app/menu_bar_app.h"

class QMenuBar;

namespace vx {

// Adds the menus of a bar table to a bar, each menu and action named after
// its entry, every action with no menu role. Connecting them is the caller's.
void addMenus(QMenuBar* bar, const std::vector<MenuBarApp::Menu>& menus);

// Each chosen item dispatches its name with no window in front.
std::unique_ptr<QMenuBar> buildMenuBarApp();

}  // namespace vx
