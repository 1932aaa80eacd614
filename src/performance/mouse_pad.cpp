#include "performance/mouse_pad.h"

#include "base/app_module.h"
#include "base/file_helpers.h"
#include "params/parameter_module.h"

namespace vx::MousePad {
namespace {

std::unique_ptr<PadControl>& made() {
    static std::unique_ptr<PadControl> control;
    return control;
}

}  // namespace

PadControl* pad() { return made().get(); }

PadControl& Event_Open() {
    if (!made()) {
        made() = std::make_unique<PadControl>();
        made()->Open();
        Parameter_Module::MousePad_ON = true;
        if (File_Load_Pad()) made()->LoadPad(GF_PADSET);
    }
    return *made();
}

bool File_Load_Pad() {
    const auto data = App_Module::Preference_File_Load_Bin(kFile);
    if (!data || data->empty()) return false;
    if (data->size() < PadPresetClass::kRecordSize) {
        // A damaged automatic file is kept aside, never overwritten at quit.
        try {
            moveAsideUnreadable(App_Module::dataFile(kFile));
        } catch (...) {
        }
        return false;
    }
    GF_PADSET.assign(data->begin(), data->begin() + PadPresetClass::kRecordSize);
    return true;
}

void File_Save_Pad() {
    if (!Parameter_Module::MousePad_ON || !made()) return;
    GF_PADSET = made()->SavePad();
    App_Module::Preference_File_Save_Bin(kFile, GF_PADSET);
}

void reset() {
    made().reset();
    GF_PADSET.clear();
}

}  // namespace vx::MousePad
