#include "base/quit_request.h"

#include "base/atomic_file.h"
#include "base/kept_files.h"
#include "base/services.h"

namespace vx {

bool Additions_Module::QuitApp() {
    if (QUITED) return false;
    if (dialogs().ask(kQuitQuestion, {"Yes", "No"}, AskStyle::Question) != 0) return true;
    return !QuitConfirmed();
}

bool Additions_Module::QuitConfirmed(bool ask, std::vector<std::string>* failures) {
    if (QUITED) return true;  // saved once per run
    QUITED = true;
    std::vector<std::string> failed;
    {
        // Files another program is saving hold the quit this long at most in all.
        ChangedReadBudget changing(kChangedReadsInAllMs);
        failed = runEachStep(QuitSteps);
    }
    for (std::string& kept : KeptFiles::unsavedChanges()) failed.push_back(std::move(kept));
    // Nothing was lost there: every version was saved, and the quit says where.
    std::vector<std::string> setAside = KeptFiles::takeSetAside();
    if (failures) {
        *failures = setAside;
        failures->insert(failures->end(), failed.begin(), failed.end());
    }
    if (!setAside.empty() && ask) {
        std::string text;
        for (const std::string& line : setAside) text += (text.empty() ? "" : "\n") + line;
        dialogs().message(text);
    }
    if (!failed.empty() && ask) {
        std::string text = "Not everything could be saved:";
        for (const std::string& f : failed) text += "\n" + f;
        text += "\n\n";
        text += kQuitAnyway;
        if (dialogs().ask(text, {"Quit", "Cancel"}, AskStyle::Plain) != 0) {
            QUITED = false;
            return false;
        }
    }
    runEachStep(QuitCloseSteps);
    return true;
}

void App::requestQuit() {
    if (Additions_Module::QuitApp()) return;
    if (hooks.Quit) hooks.Quit();
}

}  // namespace vx
