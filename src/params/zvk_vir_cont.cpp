/*
 * Stores a virtual parameter's number, caption, range and group, and sets its value clamped to
 * that range, optionally passing it to panel 0's control of the same number through Par_Module.
 */
#include "params/zvk_vir_cont.h"

#include "params/par_module.h"

namespace vx {

void ZvKVirCont::InitializeMe(std::int64_t index, const std::string& name, std::int64_t min, std::int64_t max,
                              std::int64_t group) {
    xIndex = index;
    Caption = name;
    Min = min;
    Max = max;
    Group = group;
    xValue = -1;
}

void ZvKVirCont::setValue(std::int64_t value, bool notify) {
    if (value > Max) value = Max;
    if (value < Min) value = Min;
    xValue = value;
    if (!notify || Group == kNoDefinition) return;
    // A number with no control slot still keeps the clamped value; it just reports nothing.
    if (xIndex < 0 || xIndex >= Par_Module::kSlots) return;
    if (ZvkCon* control = Par_Module::control(Par_Module::ZVKPAR, 0, static_cast<int>(xIndex)))
        control->A_ValueChanged(static_cast<int>(value));
}

}  // namespace vx
