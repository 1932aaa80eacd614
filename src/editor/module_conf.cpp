#include "editor/module_conf.h"

#include "app/window_stand_ins.h"
#include "editor/editx.h"
#include "editor/menu_edit_x.h"
#include "midi/vuv_midi_module.h"
#include "params/program_module.h"
#include "snapshots/snap_window.h"

namespace vx::Module_Conf {

void Switch_Mode(int mode, bool send) {
    if (hooks.Switch_Mode) {
        hooks.Switch_Mode(mode, send);
        return;
    }
    if (mode != Program_Module::kProgramMode && mode != Program_Module::kComboMode &&
        mode != Program_Module::kMultiMode)
        return;
    Program_Module::Doviz_Mode = mode;
    Program_Module::CUR_CHANNEL = 0;
    Program_Module::SyncV = {};
    if (mode == Program_Module::kProgramMode) Program_Module::Layer_ID = 0;
    if (mode == Program_Module::kComboMode) Program_Module::Layer_ID = 512;
    EditX::set_Menus();
    // The other kind's snapshot window goes out of sight (hidden, not closed).
    if (mode == Program_Module::kComboMode)
        SNAP_P.Hide();
    else
        SNAP_C.Hide();
    if (send) {
        VUV_MIDI_Module::Dump_Request(mode, 0, 0);
        EditX::Timer1.single();  // the edit buffer of the new mode, once it has switched
    }
}

// Until the view switch exists: records the call and changes nothing.
void Switch_View(bool horizontal) {
    StandIns::calls.push_back(std::string("Module_Conf.Switch_View ") + (horizontal ? "1" : "0"));
}

// Until the layer switch exists: sets the layer base and records the call.
void Switch_Layers(int layerId) {
    Program_Module::Layer_ID = layerId;
    StandIns::calls.push_back("Module_Conf.Switch_Layers " + std::to_string(layerId));
}

}  // namespace vx::Module_Conf
