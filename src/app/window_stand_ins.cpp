#include "app/window_stand_ins.h"

#include "librarian/module_list.h"

namespace vx {
namespace {

void record(std::string call) { StandIns::calls.push_back(std::move(call)); }

}  // namespace

long long ModPop::SetCategory() { return Module_List::P_LIB.pop_Category(); }

void ModPop::ProgramListMenu(int action, long long bank, long long slot) {
    record("ModPop.ProgramListMenu " + std::to_string(action) + " " + std::to_string(bank) + " " +
           std::to_string(slot));
}
void ModPop::ComboListMenu(int action, long long slot) {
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
void VMixer::ShowMe() { record("VMixer.ShowMe"); }

}  // namespace vx
