#include "base/quit_request.h"

#include <cstdio>

#include "base/atomic_file.h"
#include "base/kept_files.h"
#include "base/services.h"

namespace vx {
namespace {

// A confirmed quit between its first save and its last close step.
bool quitUnderWay = false;

// What a box cut short by the system's end would have told.
void tellOnTerminal(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) std::fprintf(stderr, "vexaloom: %s\n", line.c_str());
}

}  // namespace

bool Additions_Module::QuitApp() {
    if (QUITED) return false;
    // The system's end may have quit while the question was open.
    if (dialogs().ask(kQuitQuestion, {"Yes", "No"}, AskStyle::Question) != 0) return !QUITED;
    return !QuitConfirmed();
}

bool Additions_Module::QuitConfirmed(bool ask, std::vector<std::string>* failures) {
    if (QUITED) return true;  // saved once per run
    QUITED = true;
    quitUnderWay = true;
    struct Over {
        ~Over() { quitUnderWay = false; }
    } over;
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
    // Once the system asked for the end, nobody answers a box. What a box
    // would have told, or one the end cut short did, goes to the terminal.
    const auto asking = [&] { return ask && !ENDING; };
    const auto tellIfEnding = [&](const std::vector<std::string>& lines) {
        if (ask && ENDING) tellOnTerminal(lines);
    };
    if (!setAside.empty()) {
        if (asking()) {
            std::string text;
            for (const std::string& line : setAside) text += (text.empty() ? "" : "\n") + line;
            dialogs().message(text);
        }
        tellIfEnding(setAside);
    }
    if (!failed.empty()) {
        bool quit = true;
        if (asking()) {
            std::string text = "Not everything could be saved:";
            for (const std::string& f : failed) text += "\n" + f;
            text += "\n\n";
            text += kQuitAnyway;
            quit = dialogs().ask(text, {"Quit", "Cancel"}, AskStyle::Plain) == 0;
        }
        tellIfEnding(failed);
        if (!quit && !ENDING) {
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

std::vector<std::string> App::endAsked() {
    Additions_Module::ENDING = true;
    std::vector<std::string> told;
    if (!quitUnderWay) Additions_Module::QuitConfirmed(false, &told);
    return told;
}

}  // namespace vx
