#pragma once
// The application's default menu bar, the one the platform shows while no
// window of the editor is in front: Edit > Voice, which brings the main editor
// back. Items carry no shortcut. Until the general bar model exists: windows
// with a small bar of their own (the Patch View) describe it with the same
// two structs.
#include <string>
#include <vector>

namespace vx::MenuBarApp {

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

inline const std::vector<Menu>& menus() {
    static const std::vector<Menu> bar{{"EditMenu", "Edit", {{"VoiceMenu", "Voice"}}}};
    return bar;
}

}  // namespace vx::MenuBarApp
