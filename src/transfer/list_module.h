#pragma once
// Keeping the bank views in step with the banks, and selecting a program or
// combo. Refreshes and selections are announced on the notifier; the bank
// overview and librarian windows that exist listen while they exist, redraw
// and move their row selection. Nothing here creates a window.
namespace vx::List_Module {

inline constexpr const char* kDisplayPrgTopic = "list.DisplayPRG";  // index: bank
inline constexpr const char* kDisplayPrgAllTopic = "list.DisplayPRG_All";
inline constexpr const char* kDisplayCmbTopic = "list.DisplayCMB";
inline constexpr const char* kSelectProgramTopic = "list.Select_Program";  // index: bank, value: program
inline constexpr const char* kSelectComboTopic = "list.Select_Combo";      // value: combo
// The current program bank moved; index: the bank now current.
inline constexpr const char* kBankChangedTopic = "list.Cur_SBn";

// Makes bank the current program bank; when it moved, announces it
// (kBankChangedTopic), so every view naming the bank follows. Banks
// outside 0-3 are ignored.
void setCurrentBank(long long bank);

// The views of one program bank (0-3) redraw from the data: the overview's
// grid of that bank, and the program librarian when it shows that bank.
void DisplayPRG(long long bank);
// The views of the combo bank redraw.
void DisplayCMB();
// One notice for the four program banks: the librarian redraws once, the
// overview its four grids.
void DisplayPRG_All();
// Every bank view redraws: program banks A-D, then the combo bank.
void DisplayAll();

// Makes (bank, program) the current selection and announces it (and a bank
// change, when the bank moved); with toEdit the current part's edit buffer
// takes a copy of a whole slot and shows it; with sendPC bank select
// (controller 32) and program change go out on the part's channel; with
// reqDump the slot's dump is requested. Program -1, or a slot outside the
// banks, changes and sends nothing.
void Select_Program(long long bank, long long program, bool toEdit, bool sendPC, bool reqDump);
// The combo twin: bank select is always 0.
void Select_Combo(long long combo, bool toEdit, bool sendPC, bool reqDump);

}  // namespace vx::List_Module
