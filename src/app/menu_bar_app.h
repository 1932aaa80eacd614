#pragma once
// The application's default menu bar, the one the platform shows while no
// window of the editor is in front: Edit > Voice, which brings the main editor
// back through the application's handler "VoiceMenu". Items carry no
// shortcut. Windows with a small bar of their own (the Patch View) still
// describe it with the two structs below.
#include <string>
#include <vector>

#include "editor/menu_bar.h"

namespace vx::MenuBarApp {

std::vector<MenuBar::Item> table();
// The one bar, built on first use; a build that fails keeps nothing.
MenuBar::Bar& MenuBarApp();

struct Item {
    std::string name;     // the handler's name
    std::string caption;  // "-" for a separator
    // As written in the tables, "Cmd+Shift+Option+C"; empty for none.
    std::string shortcut = {};
};
struct Menu {
    std::string name;
    std::string caption;
    std::vector<Item> items;
};

}  // namespace vx::MenuBarApp
