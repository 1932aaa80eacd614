/*
 * Translates between the preference table and the preferences window's three boxes.
 */
#include "app/pref_choices.h"

#include "base/pref_module.h"

namespace vx::PrefChoices {

int ItemFor(int box) {
    using namespace Pref_Module;
    switch (box) {
        case 0:
            // Any wheel step other than 1 shows item 1.
            return Pref_Control[kWheelStep] == 1 ? 0 : 1;
        case 1:
            return static_cast<int>(Pref_Control[kKnobDrag]);
        case 2:
            return static_cast<int>(Pref_Control[kSeqControl]);
        default:
            return -1;
    }
}

void ECcom_Change(int box, int item) {
    if (item < 0 || box < 0 || box >= kBoxes) return;
    auto& entry = Pref_Module::Pref_Control[static_cast<std::size_t>(box)];
    entry = item;
    // For box 0 this overwrites the index just stored: item 0 stores 1, and item 1 (or any higher
    // item) stores -1.
    if (box == 0) entry = item == 0 ? 1 : -1;
}

}  // namespace vx::PrefChoices
