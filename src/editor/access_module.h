#pragma once
// The editor's one command entry: menus, toolbar and transport pass a command
// code here. Every caller reaches it, directly or through
// MIDI_Module::hooks.Access, which points at it.
namespace vx::Access_Module {

// The current sound fetched from the instrument for a purpose (program or
// combo by mode; nothing in multi mode), or plainly for the edit buffer.
inline constexpr int kSaveCurrentSound = 204;
// The bank receive window for all data (kind 7), the combo bank (9) or the
// program bank of the parameter (0-3: kind 1-4).
inline constexpr int kReceiveAll = 400;
inline constexpr int kReceiveComboBank = 401;
inline constexpr int kReceiveProgramBank = 403;
inline constexpr int kReceiveCurrentSound = 402;
inline constexpr int kWriteCurrentSound = 701;
inline constexpr int kSnapshotCurrentSound = 800;
inline constexpr int kCopyCurrentSound = 1100;
inline constexpr int kSaveAllData = 200;
inline constexpr int kSaveBank = 205;  // param: the bank
inline constexpr int kLoadAllData = 300;
inline constexpr int kLoadBank = 301;  // param: the bank
inline constexpr int kLoadSingle = 304;
inline constexpr int kRequestGlobals = 405;
inline constexpr int kShowMidiSetup = 502;
// The snapshot window of the mode (none in multi mode).
inline constexpr int kViewSnapshots = 506;
// A freshly initialised sound into the edit buffer of the mode (none in multi mode).
inline constexpr int kInitializeEditBuffer = 1300;
// The rename dialog for the edit buffer of the mode (none in multi mode).
inline constexpr int kRenameEditBuffer = 1400;

// Runs the command of the code with its parameter; the third argument is
// ignored. A code with no command yet does nothing.
void Access(int code, int param, int unused);

}  // namespace vx::Access_Module
