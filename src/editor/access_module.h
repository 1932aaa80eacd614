#pragma once
// The editor's one command entry: menus, toolbar and transport pass a command
// code here. Every caller reaches it, directly or through
// MIDI_Module::hooks.Access, which points at it.
namespace vx::Access_Module {

inline constexpr int kSaveAllData = 200;
inline constexpr int kSaveBank = 205;  // param: the bank
inline constexpr int kLoadAllData = 300;
inline constexpr int kLoadBank = 301;  // param: the bank
inline constexpr int kLoadSingle = 304;
inline constexpr int kRequestGlobals = 405;
inline constexpr int kShowMidiSetup = 502;

// Runs the command of the code with its parameter; the third argument is
// ignored. A code with no command yet does nothing.
void Access(int code, int param, int unused);

}  // namespace vx::Access_Module
