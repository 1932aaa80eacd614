#pragma once
// Notices that an edit buffer changed outside the window that shows it.
namespace vx {

// Raised by Program_Module::SEQ_Parameter after it stores a step: index the
// block base, value the step 0-63.
inline constexpr const char* kSeqStepTopic = "seq.step";
// Raised by T4_Program::Display and T4_Combo::Display (src/editor/record_display.cpp)
// whenever an edit buffer is shown whole: index 0 program, 1 combo.
inline constexpr const char* kEditShownTopic = "edit.shown";

}  // namespace vx
