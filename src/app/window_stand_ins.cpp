#include "app/window_stand_ins.h"

#include "app/windows.h"
#include "librarian/module_list.h"
#include "params/declaration_module.h"
#include "params/edit_state.h"
#include "params/program_module.h"
#include "transfer/edit_send.h"

namespace vx {
namespace {

void record(std::string call) { StandIns::calls.push_back(std::move(call)); }

constexpr int kInitializeEdit = 8;

}  // namespace

long long ModPop::SetCategory() { return Module_List::P_LIB.pop_Category(); }

// Until the librarian's entry actions exist: action 8 puts a fresh initial
// sound into the edit buffer and sends it; every call is recorded.

void ModPop::ProgramListMenu(int action, long long bank, long long slot) {
    if (action == kInitializeEdit) {
        T4_Program fresh;
        fresh.INITIALIZE();
        ZZZZZ::Send_Edit_Program(fresh, true);
    }
    record("ModPop.ProgramListMenu " + std::to_string(action) + " " + std::to_string(bank) + " " +
           std::to_string(slot));
}
void ModPop::ComboListMenu(int action, long long slot) {
    if (action == kInitializeEdit) {
        T4_Combo fresh;
        fresh.INITIALIZE();
        ZZZZZ::Send_Edit_Combo(fresh, true);
    }
    record("ModPop.ComboListMenu " + std::to_string(action) + " " + std::to_string(slot));
}
void New_LIBW_Module::ProgBankMenu_P(const std::string& name, long long bank, long long slot) {
    record("New_LIBW_Module.ProgBankMenu_P " + name + " " + std::to_string(bank) + " " + std::to_string(slot));
}
void New_LIBW_Module::ProgBankMenu_C(const std::string& name, long long bank, long long slot) {
    record("New_LIBW_Module.ProgBankMenu_C " + name + " " + std::to_string(bank) + " " + std::to_string(slot));
}
void New_LIBW_Module::PopCatMenu_P(const std::string& kind, long long bank, long long slot) {
    record("New_LIBW_Module.PopCatMenu_P " + kind + " " + std::to_string(bank) + " " + std::to_string(slot));
}
void New_LIBW_Module::PopCatMenu_C(const std::string& kind, long long bank, long long slot) {
    record("New_LIBW_Module.PopCatMenu_C " + kind + " " + std::to_string(bank) + " " + std::to_string(slot));
}
void Phan_PRG::ShowMe() { record("Phan_PRG.ShowMe"); }
void Phan_CMB::ShowMe() { record("Phan_CMB.ShowMe"); }
void VMixer::ShowMe() { Windows::show(Windows::Id::VMixer); }

}  // namespace vx
