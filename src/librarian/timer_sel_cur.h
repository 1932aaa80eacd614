#pragma once
// The librarian windows' one-shot re-select: armed when an initialise run
// into bank slots has ended (sent or cancelled); half a second later the
// current program, or combo, is selected on the instrument again.
namespace vx::TimerSelCur {

inline constexpr int kDelayMs = 500;

// Program: controller 0 = 0, controller 32 = the bank, then the program
// change, on the current part's channel. Re-arming restarts the delay.
void armProgram();
// Combo: the program change of the current combo.
void armCombo();
void reset();

}  // namespace vx::TimerSelCur
