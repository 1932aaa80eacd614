#pragma once
// What the synthesizer sends: every packet of the synthesizer input port is
// classified by its first byte. SysEx is collected across packets and handed
// over whole, NRPN changes are queued for the received-change timer, bank
// select and program change pick the current program or combo, notes are
// mirrored, and the MIDI-in lamp is lit.
#include <vector>

#include "base/midi_backend.h"

namespace vx::MIDI_Module {

// Routes the back end's packet lists: synthesizer port to SynthRead, keyboard
// port to hooks.KbdRead.
void installIntake();

// The synthesizer port's read event: each packet through SysexFilter, with a
// yield between packets. A failure while one packet is handled drops the rest
// of the list and goes no further.
void SynthRead(const std::vector<Bytes>& packets);

// Both input ports' read loop: each packet to handle, a yield between packets.
// A failure drops the rest of the list (the next read event starts afresh);
// returns false then.
bool ReadPacketList(const std::vector<Bytes>& packets, void (*handle)(const Bytes&));

void SysexFilter(const Bytes& packet);
// A controller packet of more than 3 bytes: consecutive 3-byte controller messages.
void SepMess(const Bytes& packet);

// True when a note with this status is mirrored on the on-screen keyboard:
// the keyboard has been opened and the channel is the current part's.
bool OnScreenKeyboardShows(int status);

// (Re)starts the 1 ms single-shot received-change timer.
void startPArMIDITimer();

// The connection check: marks the setup window off line, then requests the
// instrument's global parameters.
void Poll();

}  // namespace vx::MIDI_Module
