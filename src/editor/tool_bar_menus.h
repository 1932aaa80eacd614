#pragma once
// The command menus of the toolbar's seven menu buttons: each click builds
// its menu from the edit state of that moment (which side the layer base
// belongs to, what is copied, which panel is shown), pops it up below the
// button and runs the chosen row's tag. Nothing is kept between clicks.
#include <string>
#include <vector>

#include "editor/tool_bar.h"

namespace vx::ToolBarClass {

// A row: "-" with no tag is a separator; an empty caption and tag a blank
// row, which does nothing when chosen.
struct MenuRow {
    std::string caption;
    std::string tag;
    bool operator==(const MenuRow&) const = default;
};

// Buttons 0-6: File, Edit, Snap, Sound Generators, View, Templates, MIDI.
inline constexpr int kMenuButtons = 7;

// The rows of a button's menu as the edit state stands; none for any other index.
std::vector<MenuRow> MBarMenu(int button);
// What a row's tag does; an unknown or empty tag does nothing.
void MBarAction(const std::string& tag);
// A click on menu button `button`: its menu pops up with its top-left at the
// screen point (x, y), the button's bottom-left; a dismissed menu does nothing.
void MBar_Click(int button, int x, int y);

}  // namespace vx::ToolBarClass
