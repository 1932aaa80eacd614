#pragma once
// What the bank overview window does, apart from its controls: the mode,
// LIBRARIAN and PHANTOM buttons, the View items, the window's menu bars and
// how each mode lays the window out. The window hands its events here.

namespace vx::TMAIN {

inline constexpr const char* kMultiMessage =
    "Editing programs in the MULTI mode is not fully implemented in the current Doviz Operating System.";

// The mode buttons: 0 program, 1 combo, 2 multi (after its message); each
// switches the mode and tells the instrument. Other indexes do nothing.
void ButtM_Click(int index);
// The current mode's librarian window or phantom-banks window; nothing in
// multi mode or for any other mode code.
void ButtLIB_Click();
void ButtPH_Click();

// The View items' list view modes.
inline constexpr long long kViewExpanded = 0;
inline constexpr long long kViewNameOnly = 1;
inline constexpr long long kViewNamesAndCategories = 2;
// Gives the view to the lists of each panel that is visible. Answers true.
bool ViewChange(long long mode, bool programPanelVisible, bool comboPanelVisible);

// How a mode shows in the window.
struct ModeLayout {
    bool buttM[3];    // the mode buttons' latched values
    const char* bar;  // "MenuProg" or "MenuCombo"
    int prxLeft;
    bool prxVisible;
    int crxLeft;
    bool crxVisible;
};
// Program and multi show the program panel, combo the combo panel; any other
// code lays nothing out (false).
bool layoutOf(int mode, ModeLayout& layout);

// The window's two bars (editor/overview_menus.h), known by these names.
inline constexpr const char* kMenuProg = "MenuProg";
inline constexpr const char* kMenuCombo = "MenuCombo";

}  // namespace vx::TMAIN
