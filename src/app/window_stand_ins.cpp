#include "app/window_stand_ins.h"

namespace vx {
namespace {

void record(std::string call) { StandIns::calls.push_back(std::move(call)); }

}  // namespace

void VMixer::ShowMe() { record("VMixer.ShowMe"); }
void EditX::SwitchPanels() { record("EditX.SwitchPanels"); }

}  // namespace vx
