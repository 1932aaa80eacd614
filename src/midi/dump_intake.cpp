#include "midi/dump_intake.h"

#include <string>

#include "midi/vuv_midi_module.h"
#include "params/declaration_module.h"
#include "params/edit_state.h"
#include "params/program_module.h"
#include "records/module_gensupport.h"
#include "sysex/sysex_catalogue.h"
#include "transfer/list_module.h"
#include "transfer/m_rec.h"
#include "transfer/transmit_support.h"

namespace vx::Program_Module {
namespace {

constexpr std::size_t kBankPos = 4;  // Program Data: bank, then program
constexpr std::size_t kProgramPos = 5;
constexpr std::size_t kComboPos = 4;  // Combo Data: combo
constexpr int kLastBank = 3;

template <class Record>
void recEditBuffer(const Bytes& m, std::size_t length) {
    if (m.size() != length) return;
    Record* buffer = Transmit_Support::editBuffer<Record>();
    if (!buffer) return;
    buffer->UnPackE(m);
    buffer->Display();
    Transmit_Support::serveArrived(*buffer);
}

// Outside a bulk reception: the slot takes the dump and the edit buffer its
// own copy of it, so editing never rewrites the bank.
template <class Record>
void intoSlotAndEditBuffer(Record& slot, Record& editBuffer, const Bytes& m) {
    slot.UnPackR(m);
    editBuffer.CopyFrom(slot);
}

}  // namespace

void Rec_Sound_Dump(const Bytes& m) {
    if (m.size() != Sysex::kProgramDataLength) return;
    const int bank = m[kBankPos];
    const int program = m[kProgramPos];
    // Rows above the banks hold the genetics lists: a bank byte beyond D is refused.
    T4_Program* slot = Declaration_Module::bankProgram(bank, program);
    T4_Program* edit = Declaration_Module::editProgram(CUR_CHANNEL);
    if (!slot || !edit) return;
    if (!Receive_ON) {
        intoSlotAndEditBuffer(*slot, *edit, m);
        List_Module::DisplayPRG(bank);
        edit->Display();
        return;
    }
    // During a reception every dump is stored, but only the record the
    // series waits for moves it on: a stray dump must not end it early.
    slot->UnPackR(m);
    const bool awaited = M_REC::Expects(VUV_MIDI_Module::kRequestProgram, bank, program);
    if (awaited) {
        M_REC::SetPBar(program + 1);
        M_REC::SetStat("Receiving Program " + Module_GenSupport::FormatPrg(bank, program) + " " + slot->trimName());
    }
    List_Module::DisplayPRG(bank);
    if (awaited) M_REC::Advance();
}

void Rec_Combo_Dump(const Bytes& m) {
    if (m.size() != Sysex::kComboDataLength) return;
    const int combo = m[kComboPos];
    T4_Combo* slot = Declaration_Module::bankCombo(combo);
    if (!slot) return;
    if (!Receive_ON) {
        intoSlotAndEditBuffer(*slot, Declaration_Module::T4_CMBE, m);
        List_Module::DisplayCMB();
        Declaration_Module::T4_CMBE.Display();
        return;
    }
    slot->UnPackR(m);
    const bool awaited = M_REC::Expects(VUV_MIDI_Module::kRequestCombo, 0, combo);
    if (awaited) M_REC::SetPBar(combo + 1);
    List_Module::DisplayCMB();
    if (!awaited) return;
    M_REC::SetStat("Receiving Combo  : " + std::to_string(combo + 1) + " " + slot->Name());
    M_REC::Advance();
}

void Rec_SPanel_Dump(const Bytes& m) { recEditBuffer<T4_Program>(m, Sysex::kProgramEditDataLength); }
void Rec_CPanel_Dump(const Bytes& m) { recEditBuffer<T4_Combo>(m, Sysex::kComboEditDataLength); }

namespace {

// 128 copies of one initialised record, each with its own block. No yield:
// the copies take no time, and a dump arriving mid-way must not interleave.
template <class Record, class Slots>
void initialiseBank(Slots& slots) {
    Record init;
    init.INITIALIZE();
    for (std::size_t slot = 0; slot < Declaration_Module::kBankSlots; ++slot) {
        slots[slot] = Record{};
        slots[slot].CopyFrom(init);
    }
}

}  // namespace

void initial_PRG_bank(long long bank, bool refresh) {
    if (bank < 0 || bank > kLastBank) return;
    initialiseBank<T4_Program>(Declaration_Module::T4_PROG[static_cast<std::size_t>(bank)]);
    if (refresh) List_Module::DisplayPRG(bank);
}

void initial_CMB_bank(long long, bool refresh) {
    initialiseBank<T4_Combo>(Declaration_Module::T4_COMB[0]);
    if (refresh) List_Module::DisplayCMB();
}

}  // namespace vx::Program_Module
