#include "base/quit_request.h"

#include "base/services.h"

namespace vx {

bool Additions_Module::QuitApp() {
    if (QUITED) return false;
    if (dialogs().ask(kQuitQuestion, {"Yes", "No"}, AskStyle::Question) != 0) return true;
    QuitConfirmed();
    return false;
}

std::vector<std::string> Additions_Module::QuitConfirmed() {
    if (QUITED) return {};  // saved once per run
    QUITED = true;
    return runEachStep(QuitSteps);
}

void App::requestQuit() {
    if (Additions_Module::QuitApp()) return;
    if (hooks.Quit) hooks.Quit();
}

}  // namespace vx
