#include "editor/module_conf.h"

#include "editor/editx.h"
#include "editor/menu_edit_x.h"
#include "librarian/overview_views.h"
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
    if (mode == Program_Module::kProgramMode) Mode_Prog();
    if (mode == Program_Module::kComboMode) Mode_Comb();
    if (mode == Program_Module::kMultiMode) Mode_Mult();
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

// Until the main editor's side of the modes exists: only the bank overview.
void Mode_Prog() {
    if (auto* w = TMAIN::panels.window) w->ShowMode(Program_Module::kProgramMode);
}
void Mode_Comb() {
    if (auto* w = TMAIN::panels.window) w->ShowMode(Program_Module::kComboMode);
}
void Mode_Mult() {
    if (auto* w = TMAIN::panels.window) w->ShowMode(Program_Module::kMultiMode);
}

}  // namespace vx::Module_Conf
