#include "app/window_stand_ins.h"

namespace vx {
namespace {

void record(std::string call) { StandIns::calls.push_back(std::move(call)); }
std::string flag(bool b) { return b ? "true" : "false"; }

}  // namespace

void M_TRAN::ShowMe_P(long long bank, bool fromPhantom) {
    record("M_TRAN.ShowMe_P " + std::to_string(bank) + " " + flag(fromPhantom));
}
void M_TRAN::ShowMe_C(bool fromPhantom) { record("M_TRAN.ShowMe_C " + flag(fromPhantom)); }
void ModPop::ProgramListMenu(int action, long long bank, long long slot) {
    record("ModPop.ProgramListMenu " + std::to_string(action) + " " + std::to_string(bank) + " " +
           std::to_string(slot));
}
void ModPop::ComboListMenu(int action, long long slot) {
    record("ModPop.ComboListMenu " + std::to_string(action) + " " + std::to_string(slot));
}
void PatchView::ShowMe() { record("PatchView.ShowMe"); }
void VMixer::ShowMe() { record("VMixer.ShowMe"); }
void EditX::SwitchPanels() { record("EditX.SwitchPanels"); }
void VUV_FileL_Module::OSUPDATER() { record("VUV_FileL_Module.OSUPDATER"); }

}  // namespace vx
