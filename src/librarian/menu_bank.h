#pragma once
// The menu bar of the two librarian windows and the one command table behind
// it. Both windows show the same items; what an item does differs between
// them only by data of the window's kind (bank or combo routines, the view
// setter, the New Bank question, editing from the bank).
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "librarian/librarian_window.h"
#include "widgets/menu_bar.h"

namespace vx::Menu_Bank {

using Builder = std::function<MenuBar::Item()>;

// The top menus' builders in bar order: File, Bank, Librarian, MIDI, Sound
// Generators, Options, View, Help.
const std::vector<Builder>& builders();

// The bar held in slot. With none held, builds one from the builders in
// order; it is kept only once every builder has finished, so a failed build
// leaves the slot empty for the next call.
MenuBar::Bar& shared(std::unique_ptr<MenuBar::Bar>& slot, const std::string& name, const std::vector<Builder>& build);

// The bar of a kind's window.
template <class Kind>
MenuBar::Bar& barOf();

// "User Guide" and "Editor Home Page".
std::string userGuidePage();
std::string homePage();

using Handlers = std::vector<std::pair<std::string, std::function<bool()>>>;

// The window's handlers by item name: the window logic's one table, a
// handler per command item and one for LibrarianLoadSysexFile, which no item
// carries.
template <class Kind>
Handlers handlers(LibrarianWindowLogic<Kind>& window);

// Registers the handlers for the window (a key only).
template <class Kind>
void AddMenuHandlers(const void* window, LibrarianWindowLogic<Kind>& logic);

}  // namespace vx::Menu_Bank

namespace vx::Menu_Bank_P {
MenuBar::Bar& Menu_Bank_P();
}  // namespace vx::Menu_Bank_P

namespace vx::Menu_Bank_C {
MenuBar::Bar& Menu_Bank_C();
}  // namespace vx::Menu_Bank_C
