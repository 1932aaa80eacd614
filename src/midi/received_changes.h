#pragma once
// Applying what the instrument sent: its knob moves (queued NRPN changes) and
// its program selections, served by the received-change timer. Nothing is
// echoed back to the instrument.
#include <cstdint>

namespace vx::MIDI_IO {

// The received-change timer's action: applies the queued changes oldest first
// under the busy flag (changes arriving meanwhile join the same run), and
// loads a selected program or combo at its place among them. Switches the
// timer off at the end.
void PArMIDITimer_Action();

// One received change: writes the received-status line, maps the number to
// the editor's and hands it to the routing. Name characters (offsets 184-199)
// are applied like parameters, except at base 200, where those numbers are
// also the instrument's global parameters. Numbers the current mode does not
// edit, offsets with no parameter and those name characters change only the
// status line.
void FirePar(std::int64_t number, std::int64_t value, std::int64_t channel);

}  // namespace vx::MIDI_IO
