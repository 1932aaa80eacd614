/*
 * Routes the bank overview window's buttons and View items by the mode held in
 * Program_Module::Doviz_Mode. The mode buttons switch the mode. LIBRARIAN dispatches the librarian
 * command, and PHANTOM shows the mode's phantom-banks window. View hands a list view mode to the
 * lists of the visible panels. layoutOf gives each mode its button latches, its menu bar and where
 * each panel sits.
 */
#include "librarian/bank_overview.h"

#include "base/commands.h"
#include "base/dialog_service.h"
#include "base/services.h"
#include "base/windows.h"
#include "librarian/librarian_windows.h"
#include "librarian/new_library_module.h"
#include "params/editor_links.h"
#include "params/program_module.h"

namespace vx::TMAIN {

namespace PM = Program_Module;

void ButtM_Click(int index) {
    switch (index) {
        case 0:
            Module_Conf::switchMode(PM::kProgramMode, true);
            break;
        case 1:
            Module_Conf::switchMode(PM::kComboMode, true);
            break;
        case 2:
            // Informational only: the switch follows whatever the answer.
            dialogs().message(kMultiMessage);
            Module_Conf::switchMode(PM::kMultiMode, true);
            break;
        default:
            break;
    }
}

// The librarian of the mode, as the File menu's item opens it.
void ButtLIB_Click() {
    if (PM::Doviz_Mode == PM::kProgramMode || PM::Doviz_Mode == PM::kComboMode)
        Access_Module::dispatch(Cmd::ShowLibrarian, 0, 0);
}

void ButtPH_Click() {
    if (PM::Doviz_Mode == PM::kProgramMode) Windows::show(Windows::Id::Phan_PRG);
    if (PM::Doviz_Mode == PM::kComboMode) Windows::show(Windows::Id::Phan_CMB);
}

bool ViewChange(long long mode, bool programPanelVisible, bool comboPanelVisible) {
    if (programPanelVisible) NewLibrary_Module::Change_List_View_Mode_P(mode);
    if (comboPanelVisible) NewLibrary_Module::Change_List_View_Mode_C(mode);
    return true;
}

bool layoutOf(int mode, ModeLayout& layout) {
    switch (mode) {
        case PM::kProgramMode:
            // Program mode places the program panel at left 5 and moves the combo panel to left
            // -3000, hidden. Combo mode mirrors this, sending the program panel to -4000.
            layout = {{true, false, false}, kMenuProg, 5, true, -3000, false};
            return true;
        case PM::kComboMode:
            layout = {{false, true, false}, kMenuCombo, -4000, false, 5, true};
            return true;
        case PM::kMultiMode:
            // Multi mode latches the third button but keeps the program panel and the program bar.
            layout = {{false, false, true}, kMenuProg, 5, true, -3000, false};
            return true;
        default:
            return false;
    }
}

}  // namespace vx::TMAIN
