#pragma once
// The application's menu handlers: one per item name, each making its fixed
// call and answering its fixed result. They are registered once at start-up,
// before the open event, and reached through MenuHandlers::Dispatch.
#include <functional>
#include <string>
#include <vector>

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
MenuCallees defaultMenuCallees();
inline MenuCallees menuCallees = defaultMenuCallees();

// The item names of the handler table, in the table's order.
std::vector<std::string> menuHandlerNames();

// Registers every handler of the table with the application's registry.
void _ApplicationAddMenuHandlers();

// The quit item: asks first, and unless the answer is No requests the quit.
// Answers true whatever the answer.
bool FileQuit();

inline void resetMenuCallees() { menuCallees = defaultMenuCallees(); }

}  // namespace vx::App
