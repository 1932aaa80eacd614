#include "transfer/list_module.h"

#include <cstdint>

#include "base/services.h"
#include "midi/midi_output.h"
#include "midi/vuv_midi_module.h"
#include "params/declaration_module.h"
#include "params/edit_state.h"
#include "params/part_channels.h"
#include "params/program_module.h"

namespace vx::List_Module {
namespace {

constexpr std::int64_t kControlChange = 0xB0;
constexpr std::int64_t kProgramChange = 0xC0;
constexpr std::int64_t kBankSelect = 32;

// Bank select, then program change, on the current part's MIDI channel.
void sendSelection(long long bank, long long number) {
    const int ch = Key_Piano_Module::currentPartChannel();
    if (ch < 0) return;
    MIDI_Module::Send_CC(true, kControlChange + ch, kBankSelect, bank);
    MIDI_Module::Send_CC(true, kProgramChange + ch, number, number);
}

// The edit buffer takes its own copy of the slot and shows it. A slot that
// is not whole (a damaged file) is left out: the edit buffer could then
// neither be shown nor sent, and the instrument's reply repairs the slot.
template <class Record>
void loadIntoEdit(const Record& slot, Record* edit) {
    if (!edit || !slot.Data || slot.Data->size() != Record::kBlockSize) return;
    edit->CopyFrom(slot);
    edit->Display();
}

}  // namespace

void setCurrentBank(long long bank) {
    if (bank < 0 || bank > 3 || bank == Program_Module::Cur_SBn) return;
    Program_Module::Cur_SBn = static_cast<int>(bank);
    notifier().notify(kBankChangedTopic, static_cast<int>(bank));
}

void DisplayPRG(long long bank) { notifier().notify(kDisplayPrgTopic, static_cast<int>(bank)); }

void DisplayCMB() { notifier().notify(kDisplayCmbTopic); }

void DisplayPRG_All() { notifier().notify(kDisplayPrgAllTopic); }

void DisplayAll() {
    for (long long bank = 0; bank < 4; ++bank) DisplayPRG(bank);
    DisplayCMB();
}

void Select_Program(long long bank, long long program, bool toEdit, bool sendPC, bool reqDump) {
    const T4_Program* slot = Declaration_Module::bankProgram(bank, program);
    if (!slot) return;
    Program_Module::Cur_SPr = static_cast<int>(program);
    setCurrentBank(bank);
    notifier().notify(kSelectProgramTopic, static_cast<int>(bank), static_cast<int>(program));
    if (toEdit) loadIntoEdit(*slot, Declaration_Module::editProgram(Program_Module::CUR_CHANNEL));
    if (sendPC) sendSelection(bank, program);
    if (reqDump) VUV_MIDI_Module::Dump_Request(VUV_MIDI_Module::kRequestProgram, bank, program);
}

void Select_Combo(long long combo, bool toEdit, bool sendPC, bool reqDump) {
    const T4_Combo* slot = Declaration_Module::bankCombo(combo);
    if (!slot) return;
    Program_Module::Cur_CPr = static_cast<int>(combo);
    notifier().notify(kSelectComboTopic, -1, static_cast<int>(combo));
    if (toEdit) loadIntoEdit(*slot, &Declaration_Module::T4_CMBE);
    if (sendPC) sendSelection(0, combo);
    if (reqDump) VUV_MIDI_Module::Dump_Request(VUV_MIDI_Module::kRequestCombo, 0, combo);
}

}  // namespace vx::List_Module
