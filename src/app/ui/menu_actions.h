#pragma once
// Menu actions as dispatches of their item names through the menu-handler
// registry, with the action's window as the front window.
#include <string>

class QAction;
class QMenuBar;
class QWidget;

namespace vx {

// A triggered action dispatches name with window in front (null: no window, as
// for the application's own bar), and index for a family's member. A failing
// handler stops at the boundary.
void connectMenuAction(QAction* action, const std::string& name, const QWidget* window, long long index = 0);

// Connects every action of the bar, its menus and submenus, each dispatching
// its object name; separators and submenu titles are left alone. Then no
// shortcut stands on two actions: the first in the bar keeps it and later
// ones lose it (Qt would fire neither).
void installBarActions(QMenuBar* bar, const QWidget* window);

// Only the shortcut rule, for a bar whose actions are connected otherwise.
void dropRepeatedShortcuts(QMenuBar* bar);

}  // namespace vx
