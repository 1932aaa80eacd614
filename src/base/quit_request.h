#pragma once
// The application's quit request and its closing confirmation, and the hooks
// through which the core reaches the shell.
#include <functional>
#include <string>
#include <vector>

#include "base/steps.h"

namespace vx {

namespace Additions_Module {

inline constexpr const char* kQuitQuestion = "Are you sure you want to exit?";
// Asked after the failed saves are named, with the buttons Quit and Cancel.
inline constexpr const char* kQuitAnyway = "Quit anyway?";

// Set once the user has confirmed; later requests pass without asking.
inline bool QUITED = false;
// Set once the system asked the editor to end (App::endAsked): nothing is
// asked from then on, and a quit under way goes on whatever its box answered.
inline bool ENDING = false;

// What a confirmed quit writes, in order, and then what it closes. The open
// event installs them with the objects they save; before it there is nothing
// to save. A save that fails throws with the message naming the file and why.
inline std::vector<Step> QuitSteps;
inline std::vector<Step> QuitCloseSteps;

// Asks the closing question once per run. True refuses the quit (any answer
// but Yes, or Cancel after a failed save), false lets it go on, after
// QuitConfirmed.
bool QuitApp();

// The quit as confirmed: sets QUITED, then runs every save step, each under
// its own catch, so a failing save never keeps the others from running, all
// within one ChangedReadBudget. When any failed, or this run's changes to a
// kept file could not be saved beside it (KeptFiles), one message names each
// and asks kQuitAnyway: Cancel clears QUITED and closes nothing, so everything
// stays in memory and the user can quit again; Quit goes on. Before it, one
// message names each other program's version that a save kept aside, each file
// a save wrote again from the run's copy, and each copy of the run's saved
// beside a kept file (KeptFiles::takeSetAside). Then the close steps run; they
// save nothing. Answers whether the quit goes on (true once QUITED was set).
// With ask false (a quit nobody is there to answer), failures are answered
// Quit, and they are returned in `failures` after the lines of the versions
// kept aside. What a box of the quit told, or would have, is written on
// standard error when the system's end closed it or kept it from opening.
bool QuitConfirmed(bool ask = true, std::vector<std::string>* failures = nullptr);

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

// An end the system asks for (a shutdown, a logout, a terminal closing, a
// signal), or one nobody is there to answer: the quit as confirmed, asking
// nothing. A quit already under way (its box open) is not run twice: it goes
// on as answered Quit. Returns what its boxes would have told; the shell then
// ends the run, whatever boxes are open.
std::vector<std::string> endAsked();

inline void reset() {
    hooks = Hooks{};
    Additions_Module::QUITED = false;
    Additions_Module::ENDING = false;
    Additions_Module::QuitSteps.clear();
    Additions_Module::QuitCloseSteps.clear();
}

}  // namespace App
}  // namespace vx
