#pragma once
// The menu bar of the two librarian windows: the program and the combo
// window show the same items. Each item reaches the handler of its name on
// the window that shows the bar.
#include <vector>

#include "app/menu_bar_app.h"

namespace vx::Menu_Bank_P {

const std::vector<MenuBarApp::Menu>& menus();

}  // namespace vx::Menu_Bank_P

namespace vx::Menu_Bank_C {

inline const std::vector<MenuBarApp::Menu>& menus() { return Menu_Bank_P::menus(); }

}  // namespace vx::Menu_Bank_C
