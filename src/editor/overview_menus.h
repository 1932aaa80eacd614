#pragma once
// The bank overview window's two menu bars: MenuProg while the editor is in
// program or multi mode, MenuCombo in combo mode. Close and the View items
// reach the window's own handlers; every other item the application's
// handler of its name. Items with an empty caption close each submenu and
// have no handler.
#include <vector>

#include "widgets/menu_bar.h"

namespace vx::MenuProg {

// The table as written, repeated shortcuts included.
std::vector<MenuBar::Item> table();
// The one bar, built on first use; a build that fails keeps nothing.
MenuBar::Bar& MenuProg();

}  // namespace vx::MenuProg

namespace vx::MenuCombo {

std::vector<MenuBar::Item> table();
MenuBar::Bar& MenuCombo();

}  // namespace vx::MenuCombo
