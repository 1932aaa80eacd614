#pragma once
// Builds a window's QMenuBar from a menu-bar model: menus and actions in table
// order, separators, submenus, key sequences and menu roles. A chosen action
// passes its item's name to the menu-handler registry with the window in
// front; caption changes of the model are followed.
#include <QKeySequence>
#include <string>

#include "editor/menu_bar.h"

class QMenuBar;
class QWidget;

namespace vx {

// "Cmd" is Ctrl (Command on macOS), "Option" Alt; empty for no shortcut.
// A malformed text is a fault of the table and also gives an empty sequence.
QKeySequence keySequenceOf(const std::string& shortcut);

// Fills the (empty) bar from the model; window is the handlers' key.
void renderMenuBar(QMenuBar* bar, const MenuBar::Bar& model, const QWidget* window);

// The main editor's bar on its window, with the window's handlers.
void installMenu_Edit_X(QMenuBar* bar, const QWidget* window);

}  // namespace vx
