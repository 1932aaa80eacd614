#pragma once
// Showing one parameter's new value on the panels. The panels listen for these
// notices: P_/C_ for the classic layout, PS_/CS_ for the alternative one, of
// the program and the combo panels. The notice carries the voice in `part`,
// the parameter number in `index` and the value in `value`.
namespace vx::Program_Module {

inline constexpr const char* kPParameterTopic = "view.P_Parameter";
inline constexpr const char* kPSParameterTopic = "view.PS_Parameter";
inline constexpr const char* kCParameterTopic = "view.C_Parameter";
inline constexpr const char* kCSParameterTopic = "view.CS_Parameter";

void P_Parameter(int voice, int number, int value, bool flag);
void PS_Parameter(int voice, int number, int value, bool flag);
void C_Parameter(int voice, int number, int value, bool flag);
void CS_Parameter(int voice, int number, int value, bool flag);

}  // namespace vx::Program_Module
