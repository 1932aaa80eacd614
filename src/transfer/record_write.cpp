// Writing a program or combo to a slot of the instrument while keeping the
// editor's bank copy, lists and edit buffer in step. The editor's side is
// updated first, then the message this call built goes out, then the slot is
// selected when asked.
// The records' transmit, pWrite and cWrite live here, beside the transfers.
#include "midi/midi_output.h"
#include "midi/vuv_midi_module.h"
#include "params/declaration_module.h"
#include "params/edit_state.h"
#include "records/t4_combo.h"
#include "records/t4_program.h"
#include "sysex/dump_message.h"
#include "transfer/edit_send.h"
#include "transfer/list_module.h"

namespace vx {
namespace {

// transmit: the bank transmissions' write; slot write: pWrite / cWrite.
enum class Write { Transmit, Slot };

template <class Record>
struct Bank;

template <>
struct Bank<T4_Program> {
    static T4_Program* slot(long long bank, long long number) { return Declaration_Module::bankProgram(bank, number); }
    // The dump loops back through the dispatcher into the slot and the edit
    // buffer; a slot write then gives the slot the whole written block,
    // taken before the loop-back in case the record is one of those two.
    static void takeUp(T4_Program& record, T4_Program& slot, const Bytes& message, long long bank, long long number,
                       Write write) {
        const Bytes written = write == Write::Slot ? record.GetData() : Bytes{};
        VUV_MIDI_Module::LoopBack(message);
        if (write == Write::Transmit)
            ZZZZZ::PUSHpr(record, bank, number);
        else
            slot.SetData(written);
    }
    static void refresh(long long bank) { List_Module::DisplayPRG(bank); }
    static void select(long long bank, long long number) {
        List_Module::Select_Program(bank, number, true, true, false);
    }
};

template <>
struct Bank<T4_Combo> {
    static T4_Combo* slot(long long, long long number) { return Declaration_Module::bankCombo(number); }
    // No loop-back: the bank takes the combo directly.
    static void takeUp(T4_Combo& record, T4_Combo& slot, const Bytes&, long long bank, long long number, Write write) {
        if (write == Write::Transmit)
            ZZZZZ::PUSHcb(record, bank, number);
        else
            slot.CopyFrom(record);
    }
    static void refresh(long long) { List_Module::DisplayCMB(); }
    static void select(long long, long long number) { List_Module::Select_Combo(number, true, true, false); }
};

// False when nothing was written: a slot outside the bank, or a record whose
// dump cannot be built.
template <class Record>
bool writeToSlot(Record& record, long long bank, long long number, Write write, bool select) {
    Record* slot = Bank<Record>::slot(bank, number);
    if (!slot) return false;
    const Bytes message = Sysex::recordDump(record, bank, number, true);
    if (message.empty()) return false;
    Declaration_Module::MIDIOutXBuffer = message;
    Bank<Record>::takeUp(record, *slot, message, bank, number, write);
    Bank<Record>::refresh(bank);
    // The message built here: the loop-back may have built others meanwhile.
    MIDI_Module::Send_sysex(true, message);
    if (select) Bank<Record>::select(bank, number);
    return true;
}

}  // namespace

std::string T4_Program::transmit(long long bank, long long number) {
    if (!writeToSlot(*this, bank, number, Write::Transmit, false)) return {};
    return trimName();
}

void T4_Program::pWrite(long long bank, long long number, bool select) {
    writeToSlot(*this, bank, number, Write::Slot, select);
}

std::string T4_Combo::transmit(long long number) {
    if (!writeToSlot(*this, 0, number, Write::Transmit, false)) return {};
    return trimName();
}

void T4_Combo::cWrite(long long bank, long long number, bool select) {
    writeToSlot(*this, bank, number, Write::Slot, select);
}

}  // namespace vx
