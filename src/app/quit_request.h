#pragma once
// The application's quit request and its closing confirmation.
#include <functional>

namespace vx {

namespace Additions_Module {

inline constexpr const char* kQuitQuestion = "Are you sure you want to exit?";

// Set once the user has confirmed; later requests pass without asking.
inline bool QUITED = false;

// Asks the closing question once per run. True refuses the quit (any answer
// but Yes); false lets it go on.
bool QuitApp();

}  // namespace Additions_Module

namespace App {

struct Hooks {
    // Ends the run (the shell's event loop); set by the shell.
    std::function<void()> Quit;
};
inline Hooks hooks;

// Requests the quit: the closing confirmation runs, and the run ends unless
// the user declines.
void requestQuit();

inline void reset() {
    hooks = Hooks{};
    Additions_Module::QUITED = false;
}

}  // namespace App
}  // namespace vx
