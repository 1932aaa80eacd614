#pragma once
// The phantom bank windows' menu commands: each item name of the program and
// combo windows' bars, the one collection routine it reaches and whether the
// factory view hides it. A window runs its items through Run with its own
// collection; Close hides the window and is the window's own.
#include <functional>
#include <string>
#include <vector>

#include "phantom/phantom_collection.h"

namespace vx::PhantomCommands {

struct Command {
    const char* name;
    bool indexed;      // one of a group of items told apart by their index
    bool phantomOnly;  // hidden while the factory view is shown
};

// Every item that carries a command, in bar order.
const std::vector<Command>& Commands();

// Whether the item named shows in the view given (active: the phantom view).
// The ten items hidden in the factory view include a separator of each
// menu and the "Load Banks From" submenu title, which takes its items along.
bool Visible(const std::string& name, bool active);

// Runs item `name` on the collection: index is the chosen item of an indexed
// group (program banks 0-3; the combo window's groups hold 0 alone). True
// once the routine has returned. An unknown name, an index the group does
// not hold, or an item the shown view hides (so also its shortcut) does
// nothing and answers false. "FileClose" calls hide.
template <class Collection>
bool Run(Collection& collection, const std::string& name, long long index = 0, const std::function<void()>& hide = {});

// The same on the window's collection, FileH::Ph_P or FileH::Ph_C; false
// while it does not exist.
bool RunProgram(const std::string& name, long long index = 0, const std::function<void()>& hide = {});
bool RunCombo(const std::string& name, long long index = 0, const std::function<void()>& hide = {});

}  // namespace vx::PhantomCommands
