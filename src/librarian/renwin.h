#pragma once
// The rename dialog's category, as the category menu sets it.
#include <functional>
#include <string>

#include "records/t4_combo.h"
#include "records/t4_program.h"

namespace vx::renwin {

inline int categX = 0;     // the category applied when the dialog is confirmed
inline std::string Categ;  // caption of the label that shows the category

// Until the rename dialog exists: what Set_RenameP / Set_RenameC remember,
// and the dialog's opener, which the dialog sets; without it nothing opens.
inline std::string KIND;
inline long long BANK = 0;
inline long long SLOT = 0;
inline std::string NameField;  // the trimmed name the dialog opens with
inline std::function<void()> show;

void Set_RenameP(const T4_Program& program, long long bank, long long slot, const std::string& kind);
void Set_RenameC(const T4_Combo& combo, long long bank, long long slot, const std::string& kind);
// The confirm button. For the snapshot kinds "SNP" / "SNC": the snapshot at
// SLOT takes the name and categX, and its list row is written anew.
void OK_Action(const std::string& name);
// Until the rename dialog exists: shows nothing and changes nothing, as the
// dialog applies nothing to a phantom entry.
inline void Set_RenamePhan(long long entry) { (void)entry; }

inline void reset() {
    categX = 0;
    Categ.clear();
    KIND.clear();
    BANK = 0;
    SLOT = 0;
    NameField.clear();
    show = nullptr;
}

}  // namespace vx::renwin
