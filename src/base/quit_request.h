#pragma once
// The application's quit request and its closing confirmation, and the hooks
// through which the core reaches the shell.
#include <functional>
#include <vector>

#include "base/steps.h"

namespace vx {

namespace Additions_Module {

inline constexpr const char* kQuitQuestion = "Are you sure you want to exit?";

// Set once the user has confirmed; later requests pass without asking.
inline bool QUITED = false;

// What a confirmed quit closes and writes, in order. The open event installs
// them with the objects they save; before it there is nothing to save.
inline std::vector<Step> QuitSteps;

// Asks the closing question once per run. True refuses the quit (any answer
// but Yes), and nothing is saved; false lets it go on, after QuitConfirmed.
bool QuitApp();

// The quit as confirmed: sets QUITED, then runs every quit step, each under
// its own catch, so a failing save never keeps the others from running.
// Answers the failures, as runEachStep does. Does nothing once QUITED is set.
std::vector<std::string> QuitConfirmed();

}  // namespace Additions_Module

namespace App {

struct Hooks {
    // Ends the run (the shell's event loop); set by the shell.
    std::function<void()> Quit;
    // Builds the pictures start-up needs; a step of the open event, set by the
    // shell since pictures are the UI's.
    std::function<void()> InitPic;
};
inline Hooks hooks;

// Requests the quit: the closing confirmation runs, and the run ends unless
// the user declines.
void requestQuit();

inline void reset() {
    hooks = Hooks{};
    Additions_Module::QUITED = false;
    Additions_Module::QuitSteps.clear();
}

}  // namespace App
}  // namespace vx
