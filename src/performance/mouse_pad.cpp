/*
 * Owns the X-Y pad window's single pad in a function-local static, made on first use by
 * Event_Open. It moves the pad setting from the data-folder file into GF_PADSET and the pad, and
 * back again when saving.
 */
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

}  // namespace

PadControl* pad() { return made().get(); }

PadControl& Event_Open() {
    if (!made()) {
        made() = std::make_unique<PadControl>();
        made()->Open();
        Parameter_Module::MousePad_ON = true;
        // A record read from the file becomes the pad's loaded preset; otherwise the pad stays at
        // preset 0.
        if (File_Load_Pad()) made()->LoadPad(GF_PADSET);
        // What the run starts from: the quit saves only a pad moved since.
        App_Module::loadedAs(kFile, made()->SavePad());
    }
    return *made();
}

bool File_Load_Pad() {
    const auto data = App_Module::Settings_File_Load_Bin(kFile, "the X-Y pad setting", PadPresetClass::kRecordSize);
    if (!data) return false;
    GF_PADSET.assign(data->begin(), data->begin() + PadPresetClass::kRecordSize);
    return true;
}

void File_Save_Pad() {
    if (!Parameter_Module::MousePad_ON || !made()) return;
    GF_PADSET = made()->SavePad();
    std::string why;
    if (App_Module::Preference_File_Save_Bin(kFile, GF_PADSET, &why)) return;
    throw std::runtime_error(couldNotSave(App_Module::dataFilePath(kFile), why));
}

void reset() {
    made().reset();
    // GF_PADSET is cleared as well, so a later Event_Open starts from the file again.
    GF_PADSET.clear();
}

}  // namespace vx::MousePad
