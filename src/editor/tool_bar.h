#pragma once
// The main editor's toolbar as the switches reach it: the mode buttons, the
// view arrow and the scroll bar that slides the stacked strips. The state lives here; the Qt
// strip follows it on the notice kTopic and never decides anything itself.
#include <array>
#include <functional>
#include <string>

namespace vx::ToolBarClass {

inline constexpr const char* kTopic = "ToolBarClass";
inline constexpr int kLastView = 7;
// Where each scroll value puts the left edge of every stacked strip.
inline constexpr std::array<int, kLastView + 1> kStripLefts{0, -590, -1140, -1710, -2280, -2860, -3420, -3815};
inline constexpr const char* kArrowDown = "ButArrBlueDn.png";   // single view: stacking comes next
inline constexpr const char* kArrowRight = "ButArrBlueRt.png";  // stacked view

struct State {
    // The mode buttons' latched values: 0 "PROGRAM", 1 "COMBO", 2 "MULTI".
    std::array<bool, 3> ButtM{};
    bool SeeMoreVisible = false;
    int SeeMoreValue = 0;
    std::string TBarArrPicture = kArrowDown;
};
inline State state;

// Latches (true) or releases mode button 0-2; another index does nothing.
void ButtM_SetValue(int index, bool value);
// A mode button: the same as the bank overview's mode button of that index.
void ButtM_Click(int index);
// Shows or hides the scroll bar.
void SeeMore_Visible(bool visible);
// The view arrow: toggles the current mode's view; nothing while the
// sequencer panel is shown.
void TBarArr_Click();
// The scroll bar moved: slides the mode's strips, while the voice panels
// are shown in the stacked view. A value outside 0-7 counts as 0.
void SeeMore_Change(int value);

// The quick buttons "Receive", "Send", "Write", "Mixer", "Piano" and
// "X-Y Pad": their indices (the array has no 2, 5 or 6) and command codes.
struct QuickButton {
    int index;
    const char* caption;
    long long FUNCT;
};
inline constexpr std::array<QuickButton, 6> kQuickButtons{{{0, "Receive", 400},
                                                           {1, "Send", 600},
                                                           {3, "Write", 700},
                                                           {4, "Mixer", 950},
                                                           {7, "Piano", 504},
                                                           {8, "X-Y Pad", 1507}}};

// A quick button's command through the dispatcher; 400 goes as 402 (the
// current edit buffer). Nothing serves 600 and 700.
void TBar_Click(long long FUNCT);
// "BANKS": the bank overview window, shown and in front.
void MBarB_Click();

// The main editor window's keys, by the first byte of the key's text: 1
// Home, 4 End, 11 Page Up, 12 Page Down; any other key goes to the note
// player with repeat passed on. True when the key counts as used.
bool Event_KeyDown(const std::string& key, bool repeat = false);
inline constexpr char kPageUpKey = 11;

// The menu rows' way to the toolbar and the main editor window.
struct Hooks {
    // The arrangement arrow as the "HV" menu row reaches it; empty: the
    // arrow's own click, TBarArr_Click.
    std::function<void()> TBarArr_Click;
};
inline Hooks hooks;

inline void reset() {
    state = State{};
    hooks = Hooks{};
}

}  // namespace vx::ToolBarClass
