#pragma once
// The numbered actions on one entry of the editor's banks: a program at
// (bank, slot) or a combo at a slot of the combo bank. Menus, buttons and
// commands all reach an entry through these two routines.
namespace vx::ModPop {

inline constexpr int kCopy = 1;            // the entry alone into the copy buffer
inline constexpr int kPaste = 4;           // the copy buffer into the bank from the slot on
inline constexpr int kSave = 5;            // the entry as a single-record file
inline constexpr int kLoad = 6;            // a single-record file into the edit buffer
inline constexpr int kInitialize = 7;      // the entry initialised and written at once
inline constexpr int kInitializeEdit = 8;  // only the edit buffer initialised
inline constexpr int kRename = 9;          // the rename dialog on the entry
inline constexpr int kEditCurrent = 11;    // the current program or combo to the edit buffer
inline constexpr int kLoadAlso = 15;       // as kLoad

// The category menu (program labels 0-23, also for combos) at the mouse:
// the chosen category, or -1 when dismissed.
long long SetCategory();
// Any other action number, and an entry outside the banks (bank 0-3,
// slot 0-127), do nothing.
void ProgramListMenu(int action, long long bank, long long slot);
void ComboListMenu(int action, long long slot);

}  // namespace vx::ModPop
