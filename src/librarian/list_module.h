#pragma once
// Keeping the bank views in step with the banks, and selecting a program or
// combo. Refreshes and selections are announced on the notifier; the bank
// overview and librarian windows redraw and move their row selection.
namespace vx::List_Module {

inline constexpr const char* kDisplayPrgTopic = "list.DisplayPRG";  // index: bank
inline constexpr const char* kDisplayCmbTopic = "list.DisplayCMB";
inline constexpr const char* kSelectProgramTopic = "list.Select_Program";  // index: bank, value: program
inline constexpr const char* kSelectComboTopic = "list.Select_Combo";      // value: combo

// The views of one program bank (0-3) redraw from the data.
void DisplayPRG(long long bank);
// The views of the combo bank redraw.
void DisplayCMB();
// The views of the four program banks redraw.
void DisplayPRG_All();
// Every bank view redraws: program banks A-D, then the combo bank.
void DisplayAll();

// Makes (bank, program) the current selection; with toEdit the current part's
// edit buffer takes a copy of the slot and shows it; with sendPC bank select
// (controller 32) and program change go out on the part's channel; with
// reqDump the slot's dump is requested. Program -1, or a slot outside the
// banks, changes and sends nothing.
void Select_Program(long long bank, long long program, bool toEdit, bool sendPC, bool reqDump);
// The combo twin: bank select is always 0.
void Select_Combo(long long combo, bool toEdit, bool sendPC, bool reqDump);

}  // namespace vx::List_Module
