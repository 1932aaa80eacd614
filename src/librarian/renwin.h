#pragma once
// The rename dialog's model: which record it renames (a kind code and a
// position, never the record itself), the name and category it shows, and
// what OK writes. The dialog (librarian/ui/rename_dialog.h) is a thin window
// over this state; a closed dialog is a fresh one.
//
// Kinds: "SNP" / "SNC" a snapshot row; "BN" a bank slot (bank, slot), "CN" a
// combo slot; "LL" / "LC" a library row (category, row); "ED" / "CD" the
// program (current part) or combo edit buffer; "VC" one voice name of the
// combo edit buffer; "Ph_P" / "Ph_C" a phantom entry, which OK leaves alone.
#include <functional>
#include <string>

#include "records/t4_combo.h"
#include "records/t4_program.h"

namespace vx::renwin {

inline constexpr const char* kFreshCategory = "Category";

inline std::string KIND;                    // the kind code; empty in a fresh dialog
inline long long BANK = 0;                  // bank of "BN", library category of "LL" / "LC"
inline long long SLOT = 0;                  // slot, snapshot row or library row
inline long long categX = 0;                // the category OK gives the record
inline long long VC = 0;                    // voice base of "VC"
inline std::string NameField;               // the trimmed name the field opens with
inline std::string Categ = kFreshCategory;  // the category label's caption
inline bool CategShown = true;              // the category's name label
inline bool Categ1Shown = true;             // its caption "Category:"
// True when the entry routine waits for the dialog to close (the modal
// show); the library routines leave the dialog open and return at once.
inline bool Blocking = false;
// Opens the dialog on this state; the window sets it. Without it nothing opens.
inline std::function<void()> show;

// A snapshot's, a bank slot's or the edit buffer's record: its category and
// trimmed name. The labels are hidden for "LL" ("LC" for combos).
void Set_RenameP(const T4_Program& program, long long bank, long long slot, const std::string& kind);
void Set_RenameC(const T4_Combo& combo, long long bank, long long slot, const std::string& kind);
// As Set_RenameP, but "LL" hides only the category's name and the caption
// keeps the visibility it had.
void Set_Rename(const T4_Program& program, long long bank, long long slot, const std::string& kind);
// One voice name of a combo; both labels hidden.
void Set_RenameVC(const T4_Combo& combo, long long bank, long long slot, long long voiceBase, const std::string& kind);
// A library row's name; both labels hidden; the dialog stays open and the
// call returns at once.
void Set_RenameLib_P(long long category, long long row, const std::string& kind);
void Set_RenameLib_C(long long category, long long row, const std::string& kind);
// A phantom entry: the dialog opens as it stands and OK changes nothing.
void Set_RenamePhan(long long entry);

// OK with the field's text as typed (bytes, one per character): writes the
// store the kind names, tells the instrument and the views, and closes.
void PushButton2_Action(const std::string& name);
// Cancel and the close button: nothing is written.
void PushButton1_Action();

// The state of a fresh dialog; every close returns to it.
void fresh();
// A fresh dialog and no window to open it.
void reset();

}  // namespace vx::renwin
