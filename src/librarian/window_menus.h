#pragma once
// Window commands the librarian windows share.
namespace vx::Window_Menus {

// Asks the bank overview for its program panel.
inline constexpr const char* kShowBankTopic = "overview.MenuShowBank";

// Makes the overview's program panel visible; the window's own visibility
// and the combo panel stay as they are.
void MenuShowBank();

}  // namespace vx::Window_Menus
