#pragma once
// The small rename dialog of the bank overview's current-sound field: it
// renames only the edit buffer, "PR" the current part's program or "CB" the
// combo, sends nothing and leaves the category alone. Its window
// (librarian/ui/rename_dialog.h) is a thin view of this state.
#include <functional>
#include <string>

namespace vx::renEV {

inline std::string typex;      // "PR", "CB"; empty in a fresh dialog
inline std::string NameField;  // the trimmed name the field opens with
// Shows the dialog (plainly: the caller does not wait); the window sets it.
inline std::function<void()> show;

void Set_Rename(const std::string& kind, const std::string& name);
// OK with the field's text as typed: the edit buffer keeps its 16-byte form,
// both displays get the text itself. Then the dialog closes.
void PushButton2_Action(const std::string& name);
void PushButton1_Action();

void fresh();
void reset();

}  // namespace vx::renEV
