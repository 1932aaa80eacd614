/*
 * Sends a picked key to the parameter the picker was opened for, and decides when a repeated
 * release closes the picker.
 */
#include "widgets/split_pick.h"

#include "params/declaration_module.h"
#include "params/parameter_routing.h"
#include "params/program_module.h"

namespace vx {

void SplitPick::KeyON(std::int64_t key) const {
    // Only the split point is capped: key 127 becomes 120 for parameter 99, and other parameters
    // get the key unchanged.
    const std::int64_t value = ParAdj == kSplitPoint && key > kHighestSplit ? kHighestSplit : key;
    Program_Module::PRG_Parameter(Program_Module::CUR_CHANNEL, ParAdj, value);
}

bool SplitPick::KeyOFF(std::int64_t key) {
    // The key is stored even when this release closes the picker.
    const bool close = key == mValue && Declaration_Module::Win_split == 1;
    mValue = key;
    return close;
}

}  // namespace vx
