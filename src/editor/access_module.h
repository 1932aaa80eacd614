#pragma once
// The editor's one command entry: menus, toolbar, keys and windows pass a
// command code (editor/commands.h) here. Every caller reaches it through
// MIDI_Module::hooks.Access, which points at it. It keeps nothing between
// calls, and a failure inside a command passes to the caller.
namespace vx::Access_Module {

// Runs the command of the code for the current mode, with its parameter (a
// bank, layer or voice for the few codes that read one); the third argument
// is never read. Any other code, and any parameter out of its range, does
// nothing.
void Access(long long code, long long param, long long unused);

// The sound-generator window of the mode (combo in combo mode, program in
// every other) on its genetics (false) or morpher (true) page; the other
// mode's window is hidden first when it was ever opened.
void ShowGenerators(bool morpher);

}  // namespace vx::Access_Module
