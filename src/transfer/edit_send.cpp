/*
 * Carries out the editor's side of single-record dumps. sendEdit builds the edit-buffer dump and
 * stores it in MIDIOutXBuffer. It then updates the editor's edit buffer or only the shown name,
 * and sends the dump directly or through the record kind's latest-only slot. Overloads on the
 * record type pick the edit buffer, the name display and the slot.
 */
#include "transfer/edit_send.h"

#include "base/services.h"
#include "midi/midi_output.h"
#include "params/declaration_module.h"
#include "params/edit_state.h"
#include "params/overview_views.h"
#include "params/program_module.h"

namespace vx::ZZZZZ {
namespace {

// The program edit buffer is the current channel's and may be null, in which case toEdit updates
// nothing; the combo edit buffer is always present.
T4_Program* editBufferFor(const T4_Program&) { return Declaration_Module::editProgram(Program_Module::CUR_CHANNEL); }
T4_Combo* editBufferFor(const T4_Combo&) { return &Declaration_Module::T4_CMBE; }

void showNameOnly(const T4_Program& program) {
    if (auto* prx = TMAIN::PRX()) prx->LCD_P_Set_Prg(program.Name());
}
void showNameOnly(const T4_Combo& combo) {
    if (auto* crx = TMAIN::CRX()) crx->LCD_C_Set_Prg(combo.Name());
}

MIDI_Module::LatestSlot slotFor(const T4_Program&) { return MIDI_Module::LatestSlot::Program; }
MIDI_Module::LatestSlot slotFor(const T4_Combo&) { return MIDI_Module::LatestSlot::Combo; }

template <class Record>
void sendEdit(const Record& record, bool toEdit, bool latest) {
    // An empty dump returns before anything changes, so a block of the wrong size leaves the
    // buffer, the editor and the output alone.
    const Bytes message = Sysex::recordEditDump(record);
    if (message.empty()) return;
    Declaration_Module::MIDIOutXBuffer = message;
    if (toEdit) {
        if (Record* edit = editBufferFor(record)) {
            edit->CopyFrom(record);
            edit->Display();
        }
    } else {
        showNameOnly(record);
    }
    // The message built here, whatever was built in the meantime.
    if (latest)
        MIDI_Module::Send_sysex_Latest(slotFor(record), message);
    else
        MIDI_Module::Send_sysex(true, message);
}

}  // namespace

void Send_Edit_Program(const T4_Program& program, bool toEdit) { sendEdit(program, toEdit, false); }

void Send_Edit_Combo(const T4_Combo& combo, bool toEdit) { sendEdit(combo, toEdit, false); }

void Send_Edit_Program_Latest(const T4_Program& program) { sendEdit(program, true, true); }

void Send_Edit_Combo_Latest(const T4_Combo& combo) { sendEdit(combo, true, true); }

void PUSHpr(const T4_Program&, long long, long long) {}

void PUSHcb(const T4_Combo& combo, long long, long long number) {
    // bankCombo gives null for a number outside the bank.
    T4_Combo* slot = Declaration_Module::bankCombo(number);
    if (!slot) return;
    // Copied before the slot is replaced: the combo may be the slot itself.
    T4_Combo fresh;
    fresh.CopyFrom(combo);
    *slot = std::move(fresh);
}

void MOKBox(const std::string& text) {
    // Any answer outside 0-2, such as a box closed without a button, is stored as 0.
    const int pressed = dialogs().ask(text, {kCancelButton, kOKButton, kNOButton}, AskStyle::ThreeAnswers);
    Declaration_Module::OKSelect = pressed >= 0 && pressed <= 2 ? pressed : 0;
}

}  // namespace vx::ZZZZZ
