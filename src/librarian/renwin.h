#pragma once
// The rename dialog's category, as the category menu sets it.
#include <functional>
#include <string>

#include "records/t4_combo.h"
#include "records/t4_program.h"

namespace vx::renwin {

inline int categX = 0;     // the category applied when the dialog is confirmed
inline std::string Categ;  // caption of the label that shows the category

// Until the rename dialog exists: what the Set_Rename calls remember, and
// the dialog's opener, which the dialog sets; without it nothing opens.
inline std::string KIND;
inline long long BANK = 0;
inline long long SLOT = 0;
inline long long CATEGORY = 0;     // a library record's category (the library kinds)
inline long long INDEX = 0;        // its index in the category
inline std::string NameField;      // the trimmed name the dialog opens with
inline bool CategoryShown = true;  // the library kinds hide the category
inline std::function<void()> show;

// A bank slot's or snapshot's record: kind, bank, slot and its category kept,
// its trimmed name in the text field.
void Set_Rename(const T4_Program& program, long long bank, long long slot, const std::string& kind);
void Set_RenameP(const T4_Program& program, long long bank, long long slot, const std::string& kind);
void Set_RenameC(const T4_Combo& combo, long long bank, long long slot, const std::string& kind);
// Record index of a library category: only its name is offered.
void Set_RenameLib_P(long long category, long long index, const std::string& kind);
void Set_RenameLib_C(long long category, long long index, const std::string& kind);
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
    CATEGORY = 0;
    INDEX = 0;
    NameField.clear();
    CategoryShown = true;
    show = nullptr;
}

}  // namespace vx::renwin
