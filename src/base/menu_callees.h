#pragma once
// What the menu handlers of every floor call besides the command dispatcher:
// windows and routines of the floors above them, set at start-up.
#include <functional>
#include <string>

namespace vx::App {

// What the handlers call besides the command dispatcher (which they reach
// through MIDI_Module::hooks.Access). The defaults are the routines and
// stand-ins of the core; the shell sets the windows it owns.
struct MenuCallees {
    std::function<void()> PrefWin;  // shows the preferences window
    std::function<void()> EditX;    // shows the main editor
    std::function<void()> TMAIN;    // shows the bank overview window
    std::function<void()> SwitchPanels;
    std::function<void()> About;      // shows the About box
    std::function<void()> PatchView;  // shows the Patch View
    std::function<void()> VMixer;
    std::function<void()> OSUPDATER;
    std::function<void(long long bank, bool fromPhantom)> ShowMe_P;
    std::function<void(bool fromPhantom)> ShowMe_C;
    std::function<void(int action, long long bank, long long slot)> ProgramListMenu;
    std::function<void(int action, long long slot)> ComboListMenu;
    std::function<void(long long bank, bool refresh)> initial_PRG_bank;
    std::function<void(long long bank, bool refresh)> initial_CMB_bank;
    std::function<void(const std::string& content)> PreLoad_App;
    std::function<void()> DisplayAll;
    std::function<void()> requestQuit;
    std::function<void(const std::string& url)> openUrl;
};
// Empty until start-up sets the core's routines (app/app_menu_handlers.h's
// defaultMenuCallees, installed by installLinks); an empty callee does nothing.
inline MenuCallees menuCallees;

// The quit item: asks first, and unless the answer is No requests the quit
// (menuCallees.requestQuit). Answers true whatever the answer.
bool FileQuit();

}  // namespace vx::App
