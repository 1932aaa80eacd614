/*
 * Asks the quit question once per run, and ends the run through the shell's hook unless the user
 * declines.
 */
#include "app/quit_request.h"

#include "app/services.h"

namespace vx {

bool Additions_Module::QuitApp() {
    if (QUITED) return false;
    // Button 0 is Yes; -1, a box closed without an answer, also refuses.
    if (dialogs().ask(kQuitQuestion, {"Yes", "No"}) != 0) return true;
    QUITED = true;
    return false;
}

void App::requestQuit() {
    if (Additions_Module::QuitApp()) return;
    if (hooks.Quit) hooks.Quit();
}

}  // namespace vx
