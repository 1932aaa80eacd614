/*
 * Shows popup menus and applies a chosen category to the target a caller names. Targets are the
 * rename dialog, both write pages for programs or combos, the current channel's program or combo
 * edit buffer, or a bank entry. Labels come from P_LIB's Cat_Label for every target, combos
 * included. Edit-buffer changes also send the new category through PRG_Parameter with the matching
 * parameter number.
 */
#include "librarian/pop_menus.h"

#include "base/services.h"
#include "files/write_dialogs.h"
#include "librarian/module_list.h"
#include "librarian/renwin.h"
#include "params/declaration_module.h"
#include "params/edit_state.h"
#include "params/parameter_routing.h"
#include "params/program_module.h"

namespace vx::Program_Module {
namespace {

constexpr int kProgramCategory = 117;
constexpr int kComboCategory = 629;

// refresh is optional and is called only when set.
void setPage(WritePage& page, int category, const std::string& label) {
    page.categX = category;
    page.Categ = label;
    if (page.refresh) page.refresh();
}

}  // namespace

int PopMenu(const std::vector<std::string>& items, int x, int y) {
    const int chosen = dialogs().popupMenu(items, x, y);
    // Only an entry counts: a separator or an index outside the list is no choice.
    if (chosen < 0 || chosen >= static_cast<int>(items.size()) || items[static_cast<std::size_t>(chosen)] == "-")
        return -1;
    return chosen;
}

void CategoryPop(const std::string& target, long long bank, long long program) {
    const long long chosen = Module_List::P_LIB.pop_Category();
    // A negative result means the menu was dismissed, and no target changes.
    if (chosen < 0) return;
    const int c = static_cast<int>(chosen);
    const std::string& label = Module_List::P_LIB.Cat_Label[static_cast<std::size_t>(c)];

    if (target == "RN") {
        renwin::categX = c;
        renwin::Categ = label;
    } else if (target == "WRP") {
        setPage(write_p::WriteProg, c, label);
        setPage(write_p::WritePhan, c, label);
    } else if (target == "WRC") {
        setPage(write_c::WriteProg, c, label);
        setPage(write_c::WritePhan, c, label);
    } else if (target == "ED") {
        T4_Program* edit = Declaration_Module::editProgram(CUR_CHANNEL);
        // Without a current edit record and its data, nothing is set or sent.
        if (!edit || !edit->Data) return;
        edit->SetCat(c);
        PRG_Parameter(CUR_CHANNEL, kProgramCategory, c);
    } else if (target == "CD") {
        if (!Declaration_Module::T4_CMBE.Data) return;
        Declaration_Module::T4_CMBE.SetCat(c);
        PRG_Parameter(CUR_CHANNEL, kComboCategory, c);
    } else {
        // "BN", "CN" and any other target go here; targets SetEntryCategory does not know change
        // nothing.
        SetEntryCategory(target, bank, program, c);
    }
}

void SetEntryCategory(const std::string& target, long long bank, long long program, long long category) {
    if (target == "BN") {
        T4_Program* stored = Declaration_Module::bankProgram(bank, program);
        if (!stored || !stored->Data) return;
        // The stored record is changed first, then written out for its bank and slot.
        stored->SetCat(category);
        stored->pWrite(bank, program, true);
    } else if (target == "CN") {
        T4_Combo* stored = Declaration_Module::bankCombo(program);
        if (!stored || !stored->Data) return;
        stored->SetCat(category);
        stored->cWrite(bank, program, true);
    }
}

}  // namespace vx::Program_Module
