#pragma once
// The program and combo librarian windows as the core reaches them.
//
// Hooks that a librarian window's logic sets while it exists; an empty hook
// does nothing.
#include <functional>

namespace vx {

namespace P_BANK {
struct Hooks {
    // Shows the current category again: library grid, its label and the tiles.
    std::function<void()> DISPLAY_CATS;
    // Repaints the library grid, keeping its selection.
    std::function<void()> LibGrid_RefreshMe;
};
inline Hooks hooks;
inline void DISPLAY_CATS() {
    if (hooks.DISPLAY_CATS) hooks.DISPLAY_CATS();
}
inline void LibGrid_RefreshMe() {
    if (hooks.LibGrid_RefreshMe) hooks.LibGrid_RefreshMe();
}
}  // namespace P_BANK

namespace C_BANK {
using Hooks = P_BANK::Hooks;
inline Hooks hooks;
inline void DISPLAY_CATS() {
    if (hooks.DISPLAY_CATS) hooks.DISPLAY_CATS();
}
inline void LibGrid_RefreshMe() {
    if (hooks.LibGrid_RefreshMe) hooks.LibGrid_RefreshMe();
}
}  // namespace C_BANK

inline void resetLibrarianWindows() {
    P_BANK::hooks = {};
    C_BANK::hooks = {};
}

}  // namespace vx
