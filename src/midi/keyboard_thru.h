#pragma once
// The controller keyboard's input: passed on to the instrument and mirrored
// on the on-screen keyboard.
#include <vector>

#include "base/midi_backend.h"

namespace vx::MIDI_Module {

// The keyboard port's read event. Each message of each packet is forwarded to
// the output with its own length and channel (system messages only while
// clock thru is on, SysEx never), then its note shown on the on-screen
// keyboard; the keyboard lamp is lit once at the end. A failure drops the
// rest of the list, and the lamp stays dark.
void KbdRead(const std::vector<Bytes>& packets);

}  // namespace vx::MIDI_Module
