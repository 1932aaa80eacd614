#pragma once
// The application's default menu bar, the one the platform shows while no
// window of the editor is in front: Edit > Voice, which brings the main editor
// back through the application's handler "VoiceMenu". Items carry no
// shortcut.
#include <string>
#include <vector>

#include "widgets/menu_bar.h"

namespace vx::MenuBarApp {

std::vector<MenuBar::Item> table();
// The one bar, built on first use; a build that fails keeps nothing.
MenuBar::Bar& MenuBarApp();

}  // namespace vx::MenuBarApp
