#pragma once
// The phantom bank windows' menu bars: File, Edit and MIDI, the same items in
// both, except that each numbered family (load from, export to and dump to an
// instrument bank) has four members, banks A-D, on the program bar and one,
// the combo bank, on the combo bar. Every item reaches the window's handler
// of its name, which runs the collection's routine (phantom_commands.h).
#include <functional>
#include <vector>

#include "widgets/menu_bar.h"

namespace vx::Menu_Phantom_P {

std::vector<MenuBar::Item> table();
// The one bar, built on first use; a build that fails keeps nothing.
MenuBar::Bar& Menu_Phantom_P();

}  // namespace vx::Menu_Phantom_P

namespace vx::Menu_PhantomC {

std::vector<MenuBar::Item> table();
MenuBar::Bar& Menu_PhantomC();

}  // namespace vx::Menu_PhantomC

namespace vx::PhantomMenus {

// The bar of the program (combo false) or the combo window.
MenuBar::Bar& barOf(bool combo);

// Registers the window's handler for every item of its bar (the window is a
// key only): each runs the routine of its item on the window's collection,
// FileH::Ph_P or FileH::Ph_C, a family member passing its index, and answers
// false while the collection does not exist. Close calls hide.
void AddMenuHandlers(const void* window, bool combo, std::function<void()> hide);

// The window's list switch: the items that only the phantom view offers show
// while it is shown (active, the collection's ACTIVE) and hide in the factory
// view, the "Load Banks From" submenu with all of its items.
void ShowView(bool combo, bool active);

}  // namespace vx::PhantomMenus
