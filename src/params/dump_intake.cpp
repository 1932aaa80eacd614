#include "params/dump_intake.h"

#include "librarian/list_module.h"
#include "params/declaration_module.h"
#include "params/edit_state.h"
#include "params/program_module.h"
#include "records/t4_program.h"

namespace vx::Program_Module {
namespace {
constexpr std::size_t kBankPos = 4;
constexpr std::size_t kNumberPos = 5;
}  // namespace

void Rec_Sound_Dump(const Bytes& m) {
    if (m.size() != ProgramKind::kDumpLength) return;
    const long long bank = m[kBankPos];
    T4_Program* slot = Declaration_Module::bankProgram(bank, m[kNumberPos]);
    if (!slot) return;
    slot->UnPackR(m);
    // A running bank reception takes it on from here.
    if (Receive_ON) return;
    T4_Program* edit = Declaration_Module::editProgram(CUR_CHANNEL);
    if (!edit) return;
    edit->Data = slot->Data;  // the very block of the slot
    List_Module::DisplayPRG(bank);
    edit->Display();
}

}  // namespace vx::Program_Module
