#pragma once
// Every change of an edit-buffer parameter, from a control, a dialog, a menu
// command or the instrument, enters here: it is stored in the edit buffer the
// current mode edits, shown on the views, and, unless the busy flag is set,
// sent to the instrument as an NRPN. A change that names no part, no byte of
// the current mode's buffer or no byte value (0-255) is refused whole:
// nothing is stored, shown or sent.
namespace vx::Program_Module {

// part 0-3 (the edit buffer in program and multi mode; handed to the views
// in every mode), n a parameter number, value 0-255.
void PRG_Parameter(long long part, long long n, long long value);
// One sequencer step: base one of the six block bases, step 0-63
// (16 x track + step), value 0-255. Steps go out under their own number.
void SEQ_Parameter(long long base, long long step, long long value);

// Points the parameter controls' reports at PRG_Parameter (start-up).
void installRouting();

}  // namespace vx::Program_Module
