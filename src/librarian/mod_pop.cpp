/*
 * Runs the bank list's pop-up menu actions on one bank slot. ProgramListMenu and ComboListMenu
 * drive one action switch through a side type: ProgramSide finds a program by bank and slot, while
 * ComboSide ignores the bank and works in the one combo bank. Each side binds the library
 * clipboard, the file code, the edit dump, the bank write, the edit send and the rename window for
 * its record type. SetCategory opens the program library's category menu.
 */
#include "librarian/mod_pop.h"

#include <string>

#include "files/files_module.h"
#include "librarian/module_list.h"
#include "librarian/renwin.h"
#include "params/declaration_module.h"
#include "params/edit_state.h"
#include "params/program_module.h"
#include "transfer/edit_send.h"

namespace vx::ModPop {
namespace {

// Program slots are addressed by (bank, slot); current reads the selected bank and program from
// Program_Module.
struct ProgramSide {
    using Record = T4_Program;
    static constexpr int kFileCode = Files_Module::kProgram;
    static Record* entry(long long bank, long long slot) { return Declaration_Module::bankProgram(bank, slot); }
    static Record* current() {
        return Declaration_Module::bankProgram(Program_Module::Cur_SBn, Program_Module::Cur_SPr);
    }
    static auto& library() { return Module_List::P_LIB; }
    static void paste(long long bank, long long slot) { Module_List::P_LIB.copy_PasteToBank(bank, slot); }
    static Bytes editDump(const Record& r) { return ZZZZZ::Format_Doviz_Program_Edit(r); }
    static void write(Record& r, long long bank, long long slot) { r.pWrite(bank, slot, true); }
    static void sendEdit(const Record& r) { ZZZZZ::Send_Edit_Program(r, true); }
    static void rename(const Record& r, long long bank, long long slot) { renwin::Set_RenameP(r, bank, slot, "BN"); }
};

// The bank argument is ignored throughout: lookups, pastes and writes go to the combo bank, with
// bank 0 where a call needs one.
struct ComboSide {
    using Record = T4_Combo;
    static constexpr int kFileCode = Files_Module::kCombo;
    static Record* entry(long long, long long slot) { return Declaration_Module::bankCombo(slot); }
    static Record* current() { return Declaration_Module::bankCombo(Program_Module::Cur_CPr); }
    static auto& library() { return Module_List::C_LIB; }
    static void paste(long long, long long slot) { Module_List::C_LIB.copy_PasteToBank(slot); }
    static Bytes editDump(const Record& r) { return ZZZZZ::Format_Doviz_Combo_Edit(r); }
    static void write(Record& r, long long, long long slot) { r.cWrite(0, slot, true); }
    static void sendEdit(const Record& r) { ZZZZZ::Send_Edit_Combo(r, true); }
    static void rename(const Record& r, long long, long long slot) { renwin::Set_RenameC(r, 0, slot, "CN"); }
};

// The name bytes as a file name to offer: control bytes (from a dump or a
// file) become blanks; the file service cleans the rest.
std::string offeredName(const std::string& name) {
    // For example, a name holding a tab byte (0x09) is offered with a blank in that place; DEL
    // (0x7F) is blanked too, and every other byte is kept.
    std::string out = name;
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return out;
}

template <class Side>
void run(int action, long long bank, long long slot) {
    using Record = typename Side::Record;
    Record* entry = Side::entry(bank, slot);
    // With no record at (bank, slot), every action is skipped, including load, initialize-edit and
    // edit-current, which never touch the entry.
    if (!entry) return;
    switch (action) {
        case kCopy:
            Side::library().copy_Add_OneProgram(*entry, true);
            break;
        case kPaste:
            Side::paste(bank, slot);
            break;
        case kSave:
            // A record of the wrong size builds no content, and so no file.
            Files_Module::F_SAVE(Side::kFileCode, offeredName(entry->Name()), 0, Side::editDump(*entry));
            break;
        case kLoad:
        case kLoadAlso:
            // Both load actions open the same file load for the side's record type; bank and slot
            // play no part.
            Files_Module::F_LOAD(Side::kFileCode);
            break;
        case kInitialize: {
            // A freshly initialized record is written over the slot through the side's write.
            Record fresh;
            fresh.INITIALIZE();
            Side::write(fresh, bank, slot);
            break;
        }
        case kInitializeEdit: {
            // The fresh record only goes out as the edit buffer; the bank slot is left as it was.
            Record fresh;
            fresh.INITIALIZE();
            Side::sendEdit(fresh);
            break;
        }
        case kRename:
            Side::rename(*entry, bank, slot);
            break;
        case kEditCurrent:
            // Sends the current selection's record, not the clicked entry; when no current record
            // is found, nothing is sent.
            if (const Record* current = Side::current()) Side::sendEdit(*current);
            break;
        // Any other action number does nothing.
        default:
            break;
    }
}

}  // namespace

// Answers the category chosen from labels 0-23 of the program library, or -1 when none is chosen.
long long SetCategory() { return Module_List::P_LIB.pop_Category(); }

void ProgramListMenu(int action, long long bank, long long slot) { run<ProgramSide>(action, bank, slot); }

// Combo slots have no bank, so 0 is passed and ComboSide ignores it.
void ComboListMenu(int action, long long slot) { run<ComboSide>(action, 0, slot); }

}  // namespace vx::ModPop
