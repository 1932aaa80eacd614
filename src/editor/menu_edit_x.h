#pragma once
// The main editor's menu bar: its table, the window's handlers for its items
// and the captions that follow the mode.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "widgets/menu_bar.h"

namespace vx::Menu_Edit_X {

// The bar's table as written: menus, items, captions, shortcut texts, kinds.
std::vector<MenuBar::Item> table();
// The bar's single instance, built on first use.
MenuBar::Bar& Menu_Edit_X();

// The names of the items that have a handler, in registration order.
const std::vector<std::string>& handlerNames();
// The bound handlers, by item name.
const std::vector<std::pair<std::string, std::function<bool()>>>& handlers();

}  // namespace vx::Menu_Edit_X

namespace vx::EditX {

// Binds the bar's 31 handlers to their item names for the window (a key only).
void AddMenuHandlers(const void* window);
// The eight captions of the mode: program or combo; multi mode changes none.
void set_Menus();

}  // namespace vx::EditX
