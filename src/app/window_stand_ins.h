#pragma once
// Windows and routines the menu commands reach that do not exist yet. Each
// keeps the shape of the real one and records its call, so the commands can be
// followed until the window arrives.
#include <cstdint>
#include <string>
#include <vector>

namespace vx {

namespace StandIns {
// Every call so far, "Module.Routine args", oldest first.
inline std::vector<std::string> calls;
inline void reset() { calls.clear(); }
}  // namespace StandIns

namespace ModPop {
// The category menu (program labels 0-23, also for combos) at the mouse:
// the chosen category, or -1 when dismissed.
long long SetCategory();
// The bank list's pop-up command: action 8 initialises the edit buffer, 9
// renames, 11 edits the slot.
void ProgramListMenu(int action, long long bank, long long slot);
void ComboListMenu(int action, long long slot);
}  // namespace ModPop

namespace New_LIBW_Module {
// The bank entry's context menu (name trimmed) and its category menu.
void ProgBankMenu_P(const std::string& name, long long bank, long long slot);
void ProgBankMenu_C(const std::string& name, long long bank, long long slot);
void PopCatMenu_P(const std::string& kind, long long bank, long long slot);
void PopCatMenu_C(const std::string& kind, long long bank, long long slot);
}  // namespace New_LIBW_Module

// The phantom-banks windows of each kind: shown and brought to the front.
namespace Phan_PRG {
void ShowMe();
}
namespace Phan_CMB {
void ShowMe();
}

namespace VMixer {
// Shows the mixer window.
void ShowMe();
}  // namespace VMixer

}  // namespace vx
