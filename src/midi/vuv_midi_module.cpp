/*
 * Sends request and mode messages to the instrument. Dump_Request builds the message from the
 * SysEx catalogue and keeps it as the last outgoing message. It then runs the on-line test, calls
 * the MIDI-out hook if one is set, and sends the kept buffer.
 */
#include "midi/vuv_midi_module.h"

#include "midi/midi_module.h"
#include "midi/midi_output.h"
#include "midi/on_line_module.h"
#include "params/declaration_module.h"
#include "sysex/dump_message.h"
#include "sysex/sysex_catalogue.h"

namespace vx::VUV_MIDI_Module {

// The request codes are the command bytes of the messages they send.
static_assert(kRequestProgram == Sysex::kRequestProgram && kRequestProgramEdit == Sysex::kRequestProgramEdit &&
              kRequestGlobals == Sysex::kRequestGlobals && kRequestCombo == Sysex::kRequestCombo &&
              kProgramMode == Sysex::kProgramMode && kComboMode == Sysex::kComboMode &&
              kRequestComboEdit == Sysex::kRequestComboEdit);

void Dump_Request(long long code, long long first, long long second) {
    auto message = Sysex::requestMessage(code, first, second);  // multi mode has none
    // When requestMessage yields nothing, the function returns before any state changes, so
    // MIDIOutXBuffer keeps the previous message and no test or lamp runs.
    if (!message) return;
    Declaration_Module::MIDIOutXBuffer = std::move(*message);
    on_line_module::OnLine_test();
    if (MIDI_Module::hooks.Trigger_OUT) MIDI_Module::hooks.Trigger_OUT();
    MIDI_Module::Send_sysex(true, Declaration_Module::MIDIOutXBuffer);
}

}  // namespace vx::VUV_MIDI_Module
