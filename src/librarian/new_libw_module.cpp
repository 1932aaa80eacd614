/*
 * Connects the librarian's bank buttons to Files_Module and Access_Module using the current
 * program bank, and drives the category and context menus of one bank entry. A context menu is
 * built from the library's copy buffer and shown through dialogs().popupItems. The chosen item's
 * tag is translated into a ModPop action number, which ProgramListMenu or ComboListMenu then runs.
 * Category menus take the library's pop_Category result and pass it to
 * Program_Module::SetEntryCategory.
 */
#include "librarian/new_libw_module.h"

#include <vector>

#include "base/commands.h"
#include "base/services.h"
#include "files/files_module.h"
#include "librarian/mod_pop.h"
#include "librarian/module_list.h"
#include "librarian/pop_menus.h"
#include "params/declaration_module.h"
#include "params/edit_state.h"
#include "params/editor_links.h"
#include "params/program_module.h"

namespace vx::New_LIBW_Module {
namespace {

bool isBank(long long bank) { return bank >= 0 && bank <= 3; }
// Called only after isBank has passed, so the letter is always A to D.
std::string letter(long long bank) { return std::string(1, static_cast<char>('A' + bank)); }

// Tags of the context menu's items.
constexpr std::int64_t kCopyTag = 1;
constexpr std::int64_t kPasteTag = 2;
constexpr std::int64_t kRenameTag = 4;
constexpr std::int64_t kSaveTag = 5;
constexpr std::int64_t kLoadTag = 6;
constexpr std::int64_t kInitializeTag = 7;

// An unknown tag maps to 0, and callers treat 0 as no choice.
int actionOf(std::int64_t tag) {
    switch (tag) {
        case kCopyTag:
            return ModPop::kCopy;
        case kPasteTag:
            return ModPop::kPaste;
        case kRenameTag:
            return ModPop::kRename;
        case kSaveTag:
            return ModPop::kSave;
        case kLoadTag:
            return ModPop::kLoad;
        case kInitializeTag:
            return ModPop::kInitialize;
        default:
            return 0;
    }
}

template <class Library>
std::vector<MenuItem> entryMenu(const Library& library, const std::string& name, const char* load) {
    const MenuItem separator{MenuItem::Kind::Separator, "-", std::nullopt, {}};
    // Order: Copy, Paste when offered, Rename, a separator, Save, the load item, a separator,
    // Initialize.
    std::vector<MenuItem> items{MenuItem::value("Copy " + name, kCopyTag)};
    // Offered only when the buffer's first name is not blank.
    if (!library.Copy_RangeString(false).empty())
        items.push_back(MenuItem::value("Paste " + library.Copy_RangeString(true), kPasteTag));
    items.push_back(MenuItem::value("Rename " + name, kRenameTag));
    items.push_back(separator);
    items.push_back(MenuItem::value("Save " + name, kSaveTag));
    items.push_back(MenuItem::value(load, kLoadTag));
    items.push_back(separator);
    items.push_back(MenuItem::value("Initialize ", kInitializeTag));
    return items;
}

// A dismissed popup gives 0, so the if-with-initialiser in each menu routine runs nothing.
int chosenAction(const std::vector<MenuItem>& items) {
    const auto chosen = dialogs().popupItems(items);
    return chosen ? actionOf(*chosen) : 0;
}

}  // namespace

std::string Bank_Name_Long(long long bank) { return isBank(bank) ? "Bank " + letter(bank) + " " : std::string(); }
std::string Bank_Name_Short(long long bank) { return isBank(bank) ? letter(bank) + " " : std::string(); }

// The bank argument is ignored; Program_Module::Cur_SBn is always used.
void Prog_Lib_Load_Bank(long long) { Files_Module::F_LOAD(Files_Module::kProgramBank, "", Program_Module::Cur_SBn, 0); }
bool Prog_Lib_Save_Bank(long long) {
    return Files_Module::F_SAVE(Files_Module::kProgramBank, "", Program_Module::Cur_SBn, {});
}
void Prog_Lib_Receive_Bank(long long) { Access_Module::dispatch(Cmd::ReceiveProgramBank, Program_Module::Cur_SBn, 0); }
void Comb_Lib_Load_Bank() { Files_Module::F_LOAD(Files_Module::kComboBank, "", 0, 0); }
bool Comb_Lib_Save_Bank() { return Files_Module::F_SAVE(Files_Module::kComboBank, "", 0, {}); }
void Comb_Lib_Receive_Bank() { Access_Module::dispatch(Cmd::ReceiveComboBank, 0, 0); }
void ProgLib_Load_ALL_Data() { Files_Module::F_LOAD(Files_Module::kAllData, "", 0, 0); }
void ProgLib_Save_All_Data() { Files_Module::F_SAVE(Files_Module::kAllData, "", 0, {}); }
void Prog_Lib_Load_Factory_Presets() {}
void Comb_Lib_Load_Factory_Presets() {}

void PopCatMenu_P(const std::string& kind, long long bank, long long slot) {
    // The menu appears only for kind "BN" and an entry that exists; a negative result means it was
    // dismissed.
    if (!Declaration_Module::bankProgram(bank, slot) || kind != "BN") return;
    const long long category = Module_List::P_LIB.pop_Category();
    if (category >= 0) Program_Module::SetEntryCategory("BN", bank, slot, category);
}

void PopCatMenu_C(const std::string& kind, long long, long long slot) {
    if (!Declaration_Module::bankCombo(slot) || kind != "BN") return;
    const long long category = Module_List::C_LIB.pop_Category();
    // The kind "BN" check above admits the combo menu, but the write uses target "CN", the one
    // SetEntryCategory applies to combos. Bank 0 is passed.
    if (category >= 0) Program_Module::SetEntryCategory("CN", 0, slot, category);
}

void ProgBankMenu_P(const std::string& name, long long bank, long long slot) {
    // With no entry at (bank, slot), no menu is shown.
    if (!Declaration_Module::bankProgram(bank, slot)) return;
    if (const int action = chosenAction(entryMenu(Module_List::P_LIB, name, "Load Program")))
        ModPop::ProgramListMenu(action, bank, slot);
}

void ProgBankMenu_C(const std::string& name, long long, long long slot) {
    if (!Declaration_Module::bankCombo(slot)) return;
    if (const int action = chosenAction(entryMenu(Module_List::C_LIB, name, "Load Combo")))
        ModPop::ComboListMenu(action, slot);
}

}  // namespace vx::New_LIBW_Module
