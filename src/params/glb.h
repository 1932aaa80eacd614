#pragma once
// The global settings window as the core holds it: what its controls do. The
// Qt window (params/ui/glb_window.h) builds the controls, registers itself as
// PGlobals_Module::view while it exists and hands every event here; tests
// drive the same handlers. Nothing here acts while the busy flag is set, so
// what the store writes into the controls is never sent back.
#include <string>

namespace vx::Glb {

inline constexpr const char* kTitle = "Global Settings";
inline constexpr int kWidth = 590;
inline constexpr int kHeight = 372;
inline constexpr const char* kGet = "Get";
inline constexpr const char* kGetTip = "Request Global Settings";
inline constexpr const char* kOk = "OK";

// The question before a switch that cuts the editor off: its buttons say
// what they do, and only an explicit "Switch Off" switches off.
inline constexpr const char* kKeepOn = "Keep On";
inline constexpr const char* kSwitchOff = "Switch Off";
std::string offQuestion(const std::string& caption);

// The window has opened: Win_Main 1 and every control shows the store.
void Event_Open();
// The window became the active window, or "Get" was pressed: the globals are
// requested from the instrument.
void Event_Activate();
void PushButton2_Action();
// The window is going away (OK, its close box, the application's end):
// Win_Main 0 and the store writes into it no more.
void Event_Close();

// A slider of slot 0, 1 or 30-33 reported a value.
void VS_ValueChanged(int slot, int value);
// A pop-up's row was chosen; -1: none.
void qSc_Change(int slot, int row);
// A check box was ticked or unticked; caption is its text for the question.
void qSk_Action(int slot, bool ticked, const std::string& caption);

}  // namespace vx::Glb
