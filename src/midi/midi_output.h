#pragma once
// Everything the editor sends to the instrument: SysEx messages (long ones in
// paced pieces), channel messages, and parameter changes as NRPN.
//
// Sending is synchronous on the main thread. A long SysEx message yields
// between its pieces and waits for its paced time before its last piece;
// whatever is sent meanwhile (a knob turn, another timer's message) is held
// and goes out in call order right after the message's last piece, so
// nothing lands between the pieces on the wire.
#include <cstddef>
#include <cstdint>

#include "base/midi_backend.h"

namespace vx::MIDI_Module {

// Messages shorter than this leave whole, with no pause.
inline constexpr std::size_t kSysexOnePacketLimit = 50;
inline constexpr std::size_t kSysexPiece = 3;
inline constexpr std::size_t kSysexPieceLarge = 12;  // outputs whose name begins with "ds"
inline constexpr int kSysexPiecePauseMs = 1;         // paced time per piece
inline constexpr std::size_t kOsUpdatePiece = 256;

// The flag of the senders has no effect; callers pass either value.

// Sends one SysEx message. A message of 50 bytes or more goes out in pieces,
// a yield after each, and takes 1 ms per piece: its last piece leaves when
// that time has passed since its first (one pause, not one per piece).
// Returns after the last piece.
// The content is not checked: whatever is given goes out unchanged.
void Send_sysex(bool flag, const Bytes& message);
// Sends the operating-system update in 256-byte pieces, a yield after each,
// no pause (its caller waits for the line afterwards).
void Send_sysex_OS(bool flag, const Bytes& message);
// Sends one channel or system message with its own length: each value is
// taken as one byte. A status below 0x80, or one of no fixed length, sends nothing.
void Send_CC(bool flag, std::int64_t status, std::int64_t data1, std::int64_t data2);
// Sends a parameter change as controllers 99, 98, 6, 38 on the current part's
// channel. Numbers outside 0-1919 and values outside 0-511 send nothing.
void Send_NRPN(std::int64_t number, std::int64_t value);
// Every parameter change of the editor: writes the sent-status line, switches
// the block's sequencer off when its arpeggiator goes on (and the reverse),
// then sends the NRPN.
void Send_Command(std::int64_t number, std::int64_t value);

// Switch the sequencer or the arpeggiator of one block off in the edit
// buffer, on the panels and on the instrument. base: 0 or 200 for the program
// layers, 512, 768, 1024 or 1280 for the combo voices.
void TurnOFF_Seq_PRG(std::int64_t base);
void TurnOFF_Arp_PRG(std::int64_t base);
void TurnOFF_Seq_CMB(std::int64_t base);
void TurnOFF_Arp_CMB(std::int64_t base);

// Piece size of long SysEx messages for the output chosen now.
std::size_t SysexPieceSize();
// Bytes in the message that begins with this status; 0 for none.
std::size_t MessageLength(std::uint8_t status);
// True while a paced message is on its way and other sends are held.
bool OutputHeld();

// The wire clock: a byte takes 320 us on a MIDI line, so every message
// delivered keeps the line busy for its length from when it starts (now, or
// when the line frees). Senders at user speed ask before they send.
inline constexpr std::int64_t kWireByteUs = 320;
// True when nothing is held and the last delivered byte has left the line.
bool lineFree();
// Milliseconds until the line is free, at least 1 while it is not; 0 when it is.
int msUntilLineFree();
// The line and the latest-only slots as at start-up: a fresh clock, nothing pending.
void resetWireClock();

// The latest-only send of edit-buffer dumps at user speed (auditions, morph
// steps, assembled edit buffers): at most one dump on the wire and one
// pending per slot. A newer request replaces the pending one, so stepping
// through sounds builds no backlog and the final request always goes out.
enum class LatestSlot { Program, Combo };
// Makes the message the slot's pending dump. Never sends from inside the
// call: a flush runs on the scheduler once the line is free (at the next turn
// when it is free now). Any other send made while dumps are pending sends
// them first, in the order they were asked for. A pending dump equal to the
// slot's last sent one is dropped while nothing else has gone out since. A
// dump whose send fails is dropped; the failure goes no further.
void Send_sysex_Latest(LatestSlot slot, const Bytes& message);
// Sends the pending dumps now, before the output parts.
void FlushLatest();
bool LatestPending();

}  // namespace vx::MIDI_Module
