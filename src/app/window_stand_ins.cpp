#include "app/window_stand_ins.h"

#include "app/windows.h"

namespace vx {
namespace {

void record(std::string call) { StandIns::calls.push_back(std::move(call)); }

}  // namespace

void Phan_PRG::ShowMe() { record("Phan_PRG.ShowMe"); }
void Phan_CMB::ShowMe() { record("Phan_CMB.ShowMe"); }
void VMixer::ShowMe() { Windows::show(Windows::Id::VMixer); }

}  // namespace vx
