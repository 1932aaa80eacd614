#pragma once
// Requests and mode messages to the instrument.
namespace vx::VUV_MIDI_Module {

// Request codes: the command byte of the message sent.
inline constexpr int kRequestProgram = 5;       // first: bank, second: program
inline constexpr int kRequestProgramEdit = 6;
inline constexpr int kRequestGlobals = 14;
inline constexpr int kRequestCombo = 33;        // second: combo; first ignored
inline constexpr int kProgramMode = 48;
inline constexpr int kComboMode = 49;
inline constexpr int kRequestComboEdit = 56;
inline constexpr int kMultiMode = 100;          // has no message: sends nothing

// Builds the request, keeps it in Declaration_Module::MIDIOutXBuffer, starts
// the on-line test, lights the MIDI-out lamp and sends it. Multi mode, a code
// outside the table or a number that does not fit in 7 bits does nothing at all.
void Dump_Request(long long code, long long first, long long second);

}  // namespace vx::VUV_MIDI_Module
