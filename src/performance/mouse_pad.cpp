#include "performance/mouse_pad.h"

#include <stdexcept>
#include <string>

#include "base/app_module.h"
#include "base/file_helpers.h"
#include "params/parameter_module.h"

namespace vx::MousePad {
namespace {

std::unique_ptr<PadControl>& made() {
    static std::unique_ptr<PadControl> control;
    return control;
}

// A damaged file that could not be moved aside stays as it is.
bool& keepFile() {
    static bool keep = false;
    return keep;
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
    App_Module::SetAside aside;
    const auto data = App_Module::Settings_File_Load_Bin(kFile, PadPresetClass::kRecordSize, &aside);
    keepFile() = aside.unreadable && aside.movedTo.empty();
    if (!data) return false;
    GF_PADSET.assign(data->begin(), data->begin() + PadPresetClass::kRecordSize);
    return true;
}

void File_Save_Pad() {
    if (!Parameter_Module::MousePad_ON || !made() || keepFile()) return;
    GF_PADSET = made()->SavePad();
    std::string why;
    if (App_Module::Preference_File_Save_Bin(kFile, GF_PADSET, &why)) return;
    throw std::runtime_error(couldNotSave(App_Module::dataFilePath(kFile), why));
}

void reset() {
    made().reset();
    keepFile() = false;
    GF_PADSET.clear();
}

}  // namespace vx::MousePad
