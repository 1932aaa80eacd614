#pragma once
// Builds a window's QMenuBar from a menu-bar model: menus and actions in table
// order, separators, submenus, key sequences and menu roles. A chosen action
// passes its item's name to the menu-handler registry with the window in
// front; caption changes of the model are followed.
#include <QKeySequence>
#include <QList>
#include <string>

#include "widgets/menu_bar.h"

class QMenu;
class QMenuBar;
class QWidget;

namespace vx {

// "Cmd" is Ctrl (Command on macOS), "Option" Alt; empty for no shortcut.
// A malformed text is a fault of the table and also gives an empty sequence.
QKeySequence keySequenceOf(const std::string& shortcut);

// The model's top menus, children of parent, for a window that shows more
// than one bar in turn: built once, put on its bar by showMenus. Window is the
// handlers' key.
QList<QMenu*> renderMenus(const MenuBar::Bar& model, QWidget* parent, const QWidget* window);
// Puts menus on the bar in place of those it carries, closing any of theirs
// that is open. Menus taken off stay alive and their shortcuts stop answering.
void showMenus(QMenuBar* bar, const QList<QMenu*>& menus, const QWidget* window);

// Fills the (empty) bar from the model; window is the handlers' key.
void renderMenuBar(QMenuBar* bar, const MenuBar::Bar& model, const QWidget* window);

// The main editor's bar on its window, with the window's handlers.
void installMenu_Edit_X(QMenuBar* bar, const QWidget* window);

}  // namespace vx
