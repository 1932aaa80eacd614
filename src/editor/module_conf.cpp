#include "editor/module_conf.h"

#include <array>
#include <utility>

#include "base/commands.h"
#include "base/windows.h"
#include "editor/editx.h"
#include "editor/menu_edit_x.h"
#include "editor/tool_bar.h"
#include "editor/voice_panel.h"
#include "files/file_h.h"
#include "midi/midi_module.h"
#include "midi/vuv_midi_module.h"
#include "params/declaration_module.h"
#include "params/overview_views.h"
#include "params/pglobals_module.h"
#include "params/program_module.h"
#include "snapshots/snap_window.h"

namespace vx::Module_Conf {
namespace {

namespace PM = Program_Module;
namespace DM = Declaration_Module;
using Windows::Id;

bool isMode(int mode) { return mode == PM::kProgramMode || mode == PM::kComboMode || mode == PM::kMultiMode; }

void hide(VoicePanelView* view) {
    if (auto* p = dynamic_cast<Voice_Class*>(view)) p->HideMe();
}

// The bank overview lays itself out for the mode (mode buttons, bar, bank
// panel), then the toolbar's mode buttons are set in the order given.
void showModeOnBars(const std::array<std::pair<int, bool>, 3>& order) {
    if (auto* w = TMAIN::panels.window) w->ShowMode(PM::Doviz_Mode);
    for (const auto& [index, value] : order) ToolBarClass::ButtM_SetValue(index, value);
}

}  // namespace

void Switch_Mode(int mode, bool send) {
    // No caller passes another code; should one come, it is refused whole.
    if (!isMode(mode)) return;
    PM::Doviz_Mode = mode;
    PM::CUR_CHANNEL = 0;
    PM::SyncV = {};
    // A generator window is put away on every switch, even to the same mode.
    if (DM::Win_GENE_P) Windows::hide(Id::SndGen_P);
    if (DM::Win_GENE_C) Windows::hide(Id::SndGen_C);
    if (mode == PM::kProgramMode) Mode_Prog();
    if (mode == PM::kComboMode) Mode_Comb();
    if (mode == PM::kMultiMode) Mode_Mult();
    EditX::set_Menus();
    if (send) {
        VUV_MIDI_Module::Dump_Request(mode, 0, 0);
        EditX::Timer1.single();  // the edit buffer of the new mode, once it has switched
    }
}

void Mode_Prog() {
    PM::Layer_ID = 0;
    PGlobals_Module::MAIN_Parameter(PGlobals_Module::kMultiModeSlot, 0);
    showModeOnBars({{{0, true}, {1, false}, {2, false}}});
    if (DM::Win_C_Lib) Windows::hide(Id::C_BANK);
    SNAP_C.Hide();
    if (FileH::PHAN_WIN_C) Windows::close(Id::Phan_CMB);
    for (int i = 0; i < 4; ++i) {
        hide(EditX::CEA(i));
        hide(EditX::MEA(i));
    }
    Switch_Panels(0);
}

void Mode_Comb() {
    PM::Layer_ID = 512;
    PGlobals_Module::MAIN_Parameter(PGlobals_Module::kMultiModeSlot, 0);
    showModeOnBars({{{0, false}, {1, true}, {2, false}}});
    if (DM::Win_P_Lib) Windows::hide(Id::P_BANK);
    SNAP_P.Hide();
    if (FileH::PHAN_WIN_P) Windows::close(Id::Phan_PRG);
    for (int i = 0; i < 2; ++i) hide(EditX::PEA(i));
    for (int i = 0; i < 4; ++i) hide(EditX::MEA(i));
    Switch_Panels(0);
}

void Mode_Mult() {
    // The layer stays: multi mode has no layer of its own.
    PGlobals_Module::MAIN_Parameter(PGlobals_Module::kMultiModeSlot, 1);
    showModeOnBars({{{0, false}, {2, true}, {1, false}}});
    if (DM::Win_C_Lib) Windows::hide(Id::C_BANK);
    SNAP_C.Hide();
    if (MIDI_Module::hooks.Access) MIDI_Module::hooks.Access(Cmd::RequestGlobals, 0, 0);
    for (int i = 0; i < 2; ++i) hide(EditX::PEA(i));
    for (int i = 0; i < 4; ++i) hide(EditX::CEA(i));
    Switch_Panels(0);
}

}  // namespace vx::Module_Conf
