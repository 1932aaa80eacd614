/*
 * Names the parameter groups and builds the control objects of every panel. Each voice panel's
 * controls go into its Par_Module::ZVKPAR row and controls 101-110 go into its ZVQPAR row, each
 * set up from a fixed row table. The voice controls are then lifted by kVoicePanelLift.
 */
#include "params/t4_module.h"

#include <memory>
#include <string>

#include "params/par_module.h"
#include "params/param_control_table.h"

namespace vx::T4_Module {
namespace {

// Entry 0 is empty, so a group number indexes this table directly.
constexpr std::array<const char*, kGroupCount + 1> kGroupNames{
    "",
    "AB Mode",          // 1
    "Arp",              // 2
    "Assign",           // 3
    "Clock",            // 4
    "Controls",         // 5
    "Envelope 3",       // 6
    "LFO",              // 7
    "Low Pass Filter",  // 8
    "Modulation",       // 9
    "Oscillators",      // 10
    "Push It!",         // 11
    "Sequencer Steps",  // 12
    "Seq. Modulation",  // 13
    "Seq. Settings",    // 14
    "Unison",           // 15
    "VCA",              // 16
    "Sequencer",        // 17
};

void setUp(ZvkCon& c, const ParamControlRow& row) {
    c.InitBounds(row.left, row.top, row.width, row.height, row.visible);
    c.InitParams(row.index, std::string(row.caption), row.min, row.max, row.kind, row.code, row.labelWidth, row.group);
}

std::shared_ptr<ZvkCon> newControl(int panel) {
    auto c = std::make_shared<ZvkCon>();
    c->Constructor(panel);
    return c;
}

void buildPanel(int panel) {
    auto& voice = Par_Module::ZVKPAR[panel];
    auto& seq = Par_Module::ZVQPAR[panel];
    for (int i = 0; i < kVoicePanelRowCount; ++i) voice[i] = newControl(panel);
    // 103 and 104 are created with the rest but never set up: the sequencer
    // panel shows no control for them.
    for (int i = 101; i <= 110; ++i) seq[i] = newControl(panel);

    // This must run after every control exists and before the lift below, since InitBounds sets
    // the Top that the lift starts from.
    for (const ParamControlRow& row : kVoicePanelControls) setUp(*voice[row.index], row);
    for (int i = 0; i < kVoicePanelRowCount; ++i) {
        ZvkCon& c = *voice[i];
        // Both mTop and Top get the lifted value. A control with no table row is lifted from
        // whatever Top its Constructor gave it.
        c.mTop = c.Top - kVoicePanelLift;
        c.Top = c.mTop;
    }
    for (const ParamControlRow& row : kSeqPanelControls) setUp(*seq[row.index], row);
}

}  // namespace

void InitializeParameters() {
    for (int g = 1; g <= kGroupCount; ++g) GrpName[g] = kGroupNames[g];
    for (int panel = 0; panel < Par_Module::kPanels; ++panel) {
        if (Par_Module::ZVKPAR[panel][0]) continue;  // built by an earlier call
        buildPanel(panel);
    }
}

const std::string& groupName(int group) {
    // A number out of range gets a reference to one static empty string, which stays valid for the
    // caller.
    static const std::string empty;
    if (group < 0 || group >= static_cast<int>(GrpName.size())) return empty;
    return GrpName[group];
}

}  // namespace vx::T4_Module
