/*
 * Turns a request code into a request or mode message and sends it. requestMessage picks the
 * catalogue command and its data bytes. Dump_Request then keeps the message in
 * Declaration_Module::MIDIOutXBuffer, runs the on-line test, fires the MIDI-out hook if one is
 * set, and sends the buffer.
 */
#include "sysex/vuv_midi_module.h"

#include <optional>

#include "midi/midi_module.h"
#include "midi/midi_output.h"
#include "params/declaration_module.h"
#include "sysex/dump_message.h"
#include "sysex/on_line_module.h"
#include "sysex/sysex_catalogue.h"

namespace vx::VUV_MIDI_Module {
namespace {

// Only the program request carries both arguments; the combo request carries the second alone, and
// the edit and mode messages carry none. For example, code 33 with first 2 and second 17 builds
// the combo request with the data bytes {17}.
std::optional<Bytes> requestMessage(long long code, long long first, long long second) {
    switch (code) {
        case kRequestProgram: return Sysex::buildMessage(Sysex::kRequestProgram, {first, second});
        case kRequestProgramEdit: return Sysex::buildMessage(Sysex::kRequestProgramEdit, {});
        case kRequestGlobals: return Sysex::buildMessage(Sysex::kRequestGlobals, {});
        case kRequestCombo: return Sysex::buildMessage(Sysex::kRequestCombo, {second});
        case kProgramMode: return Sysex::buildMessage(Sysex::kProgramMode, {});
        case kComboMode: return Sysex::buildMessage(Sysex::kComboMode, {});
        case kRequestComboEdit: return Sysex::buildMessage(Sysex::kRequestComboEdit, {});
        default: return std::nullopt;  // multi mode, or no such request
    }
}

}  // namespace

// When requestMessage gives no message, this returns before the buffer, the on-line test, the hook
// or the output are touched.
void Dump_Request(long long code, long long first, long long second) {
    auto message = requestMessage(code, first, second);
    if (!message) return;
    Declaration_Module::MIDIOutXBuffer = std::move(*message);
    on_line_module::OnLine_test();
    if (MIDI_Module::hooks.Trigger_OUT) MIDI_Module::hooks.Trigger_OUT();
    MIDI_Module::Send_sysex(true, Declaration_Module::MIDIOutXBuffer);
}

}  // namespace vx::VUV_MIDI_Module
