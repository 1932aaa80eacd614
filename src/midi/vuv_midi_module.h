#pragma once
// Requests and mode messages to the instrument, and the road of every SysEx
// message that arrives from it.
#include "base/midi_backend.h"

namespace vx::VUV_MIDI_Module {

// Request codes: the command byte of the message sent.
inline constexpr int kRequestProgram = 5;  // first: bank, second: program
inline constexpr int kRequestProgramEdit = 6;
inline constexpr int kRequestGlobals = 14;
inline constexpr int kRequestCombo = 33;  // second: combo; first ignored
inline constexpr int kProgramMode = 48;
inline constexpr int kComboMode = 49;
inline constexpr int kRequestComboEdit = 56;
inline constexpr int kMultiMode = 100;  // has no message: sends nothing

// Builds the request, keeps it in Declaration_Module::MIDIOutXBuffer, starts
// the on-line test, lights the MIDI-out lamp and sends it. Multi mode, a code
// outside the table or a number that does not fit in 7 bits does nothing at all.
void Dump_Request(long long code, long long first, long long second);

// One whole received message, F0 through F7. With the busy flag set for the
// whole dispatch (and clear on every way out): an identity reply goes to
// DeviceInq; a message of the instrument (F0 01 26) marks it on-line and
// reaches the owner of its command. Anything else changes nothing. A handler's
// failure passes to the caller.
void MIDIExclRec(const Bytes& message);
// The editor's own message handed to its owner as if it had arrived (a
// written program loops back into its slot and the edit buffer). It says
// nothing of the instrument: the on-line flag stays as it was.
void LoopBack(const Bytes& message);

// A universal identity reply: names the instrument and its software version
// in the MIDI setup window's status label, and refuses the other instruments
// of the maker with a message (and, for all but one, a quit request). A reply
// too short for the bytes read is ignored.
void DeviceInq(const Bytes& message);

}  // namespace vx::VUV_MIDI_Module
