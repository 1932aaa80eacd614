/*
 * Keeps the small rename dialog's state between Set_Rename, which stores the kind and trimmed name
 * and then opens the window, and the OK and Cancel actions, which both end in fresh. OK renames
 * the matching edit buffer and updates the first voice panel and the overview's current-sound
 * text; an empty or unknown kind renames nothing.
 */
#include "librarian/ren_ev.h"

#include "params/declaration_module.h"
#include "params/edit_state.h"
#include "params/overview_views.h"
#include "params/program_module.h"
#include "params/view_registry.h"
#include "records/t4_record.h"

namespace vx::renEV {

void Set_Rename(const std::string& kind, const std::string& name) {
    typex = kind;
    NameField = trimText(name);
    if (show) show();
}

void PushButton2_Action(const std::string& name) {
    if (typex == "PR") {
        T4_Program* edit = Declaration_Module::editProgram(Program_Module::CUR_CHANNEL);
        if (edit && edit->OK()) {
            edit->SetName(name);
            if (VoicePanelView* first = EditX::PEA(0)) first->LCD_M_Set_Prg(name, true);
            if (ProgramOverviewView* prx = TMAIN::PRX()) prx->LCD_P_Set_Prg(name);
        }
    } else if (typex == "CB") {
        T4_Combo& edit = Declaration_Module::T4_CMBE;
        if (edit.OK()) {
            edit.SetName(name);
            if (VoicePanelView* first = EditX::CEA(0)) first->LCD_M_Set_Prg(name, true);
            if (ComboOverviewView* crx = TMAIN::CRX()) crx->LCD_C_Set_Prg(name);
        }
    }
    // Runs on every path, so kind and name are cleared whether or not a rename happened.
    fresh();
}

void PushButton1_Action() { fresh(); }

void fresh() {
    typex.clear();
    NameField.clear();
}

void reset() {
    fresh();
    show = nullptr;
}

}  // namespace vx::renEV
