/*
 * Routes the rename dialog. Each entry routine records a kind code and a position with place,
 * fills the name and category the field opens with, sets the labels' visibility and opens the
 * window through show. PushButton2_Action looks the record up again by that code and position,
 * writes name and category, and tells the instrument or the views. Both buttons end in fresh, so
 * the shared state never outlives one opening. Stored slots go back through pWrite/cWrite, and the
 * edit buffers go back as parameter changes on the current part's channel.
 */
#include "librarian/renwin.h"

#include "librarian/librarian_windows.h"
#include "librarian/module_list.h"
#include "params/declaration_module.h"
#include "params/edit_state.h"
#include "params/overview_views.h"
#include "params/parameter_routing.h"
#include "params/program_module.h"
#include "params/view_registry.h"
#include "snapshots/q_snap_shots.h"
#include "snapshots/snap_window.h"

namespace vx::renwin {
namespace {

// Each name byte takes the next parameter number after its first, so a 16-byte program name covers
// 184-199.
constexpr int kProgramNameParameter = 184;
constexpr int kProgramCategoryParameter = 117;
constexpr int kComboNameParameter = 696;
constexpr int kComboCategoryParameter = 629;

void place(const std::string& kind, long long bank, long long slot) {
    KIND = kind;
    BANK = bank;
    SLOT = slot;
}

// Blocking entry routines end here: the dialog takes the focus, its field
// all selected, and the caller waits until it closed.
void FOCUSME() {
    // Set before show, so the window sees a modal opening; openLibrary clears it instead.
    Blocking = true;
    if (show) show();
}

template <class Record>
void fill(const Record& record, long long bank, long long slot, const std::string& kind) {
    place(kind, bank, slot);
    categX = record.Cat();
    NameField = record.NameTrim();
    Categ = record.Category();
}

template <class Library>
void openLibrary(Library& library, long long category, long long row, const std::string& kind) {
    // For a library row BANK holds the category and SLOT the row, which the "LL"/"LC" branch of OK
    // hands back to set_Name.
    place(kind, category, row);
    categX = category;
    NameField = trimText(library.get_Name(category, row));
    CategShown = Categ1Shown = false;
    Blocking = false;
    if (show) show();
}

template <class Record>
void renameSnapshot(SnapWindow<Record>& window, const std::string& name) {
    // The snapshot is fetched again at OK by SLOT, so a row without a record, or one whose OK()
    // fails, is left alone and the list is not redrawn.
    Record* r = QSnapShots::at<Record>(SLOT);
    if (!r || !r->OK()) return;
    r->SetName(name);
    r->SetCat(categX);
    window.SnapList(SLOT);
}

void renameProgramSlot(const std::string& name) {
    T4_Program* stored = Declaration_Module::bankProgram(BANK, SLOT);
    if (!stored || !stored->OK()) return;
    stored->SetName(name);
    stored->SetCat(categX);
    // pWrite gets the same bank and slot the record was looked up by.
    stored->pWrite(BANK, SLOT, true);
}

void renameComboSlot(const std::string& name) {
    T4_Combo* stored = Declaration_Module::bankCombo(SLOT);
    if (!stored || !stored->OK()) return;
    stored->SetName(name);
    stored->SetCat(categX);
    // Combo slots carry no bank here: bankCombo takes only the slot, and cWrite gets bank 0.
    stored->cWrite(0, SLOT, true);
}

// The 16 name bytes as parameter changes, from the first number on.
void sendName(const std::string& stored, int first) {
    const long long part = Program_Module::CUR_CHANNEL;
    // Each character goes out as its unsigned byte value, so a byte above 127 stays positive; byte
    // i goes to parameter first + i.
    for (std::size_t i = 0; i < stored.size(); ++i)
        Program_Module::PRG_Parameter(part, first + static_cast<long long>(i), static_cast<unsigned char>(stored[i]));
}

void renameProgramEdit(const std::string& name) {
    T4_Program* edit = Declaration_Module::editProgram(Program_Module::CUR_CHANNEL);
    if (!edit || !edit->OK()) return;
    edit->SetName(name);
    edit->SetCat(categX);
    // The bytes sent are the record's stored form after SetName, not the typed text, so the
    // instrument gets exactly what the edit buffer holds.
    sendName(edit->Name(), kProgramNameParameter);
    Program_Module::PRG_Parameter(Program_Module::CUR_CHANNEL, kProgramCategoryParameter, categX);
    if (VoicePanelView* first = EditX::PEA(0)) first->LCD_M_Set_Names("*", edit->Name(), edit->Category(), true);
    // Views are updated only when they exist; a missing overview or panel is skipped without
    // error.
    if (ProgramOverviewView* prx = TMAIN::PRX()) {
        prx->LCD_P_Set_Prg(edit->Name());
        prx->LCD_P_Set_Cat(edit->Category());
    }
}

void renameComboEdit(const std::string& name) {
    T4_Combo& edit = Declaration_Module::T4_CMBE;
    if (!edit.OK()) return;
    edit.SetName(name);
    edit.SetCat(categX);
    sendName(edit.Name(), kComboNameParameter);
    Program_Module::PRG_Parameter(Program_Module::CUR_CHANNEL, kComboCategoryParameter, categX);
    if (VoicePanelView* first = EditX::CEA(0)) first->LCD_M_Set_Names("*", edit.Name(), edit.Category(), true);
    if (ComboOverviewView* crx = TMAIN::CRX()) {
        crx->LCD_C_Set_Prg(edit.Name());
        crx->LCD_C_Set_Cat(edit.Category());
    }
}

// Voices 2-4 sit 256, 512 and 768 parameters after voice 1; any other base
// names voice 1, whose name is the combo's own.
long long voiceOffset(long long base) {
    // Example: base 1024 gives 512, so that voice's name goes to 696 + 512 = 1208 onward; a base
    // of 0 or 512 falls to the default and writes at 696, like the combo's own name.
    switch (base) {
        case 768:
            return 256;
        case 1024:
            return 512;
        case 1280:
            return 768;
        default:
            return 0;
    }
}

void renameComboVoice(const std::string& name) {
    T4_Combo& edit = Declaration_Module::T4_CMBE;
    if (!edit.OK()) return;
    const int base = static_cast<int>(VC);
    edit.SetVoiceName(base, name);
    // A base that names no voice has no name to read back: voice 1's goes
    // out unchanged, so the instrument keeps what the editor holds.
    std::string stored = edit.VoiceName(base);
    if (stored.size() != kNameLength) stored = edit.Name();
    sendName(stored, kComboNameParameter + static_cast<int>(voiceOffset(VC)));
    edit.Display();
}

}  // namespace

void Set_RenameP(const T4_Program& program, long long bank, long long slot, const std::string& kind) {
    fill(program, bank, slot, kind);
    CategShown = Categ1Shown = kind != "LL";
    // The label flags are set after fill, and FOCUSME comes last, so show always sees the complete
    // state for this opening.
    FOCUSME();
}

void Set_RenameC(const T4_Combo& combo, long long bank, long long slot, const std::string& kind) {
    fill(combo, bank, slot, kind);
    CategShown = Categ1Shown = kind != "LC";
    FOCUSME();
}

void Set_Rename(const T4_Program& program, long long bank, long long slot, const std::string& kind) {
    fill(program, bank, slot, kind);
    CategShown = kind != "LL";
    FOCUSME();
}

void Set_RenameVC(const T4_Combo& combo, long long bank, long long slot, long long voiceBase, const std::string& kind) {
    place(kind, bank, slot);
    VC = voiceBase;
    categX = combo.Cat();
    // The field opens with the chosen voice's name, while categX takes the combo's category, which
    // renameComboVoice never writes.
    NameField = trimText(combo.VoiceName(static_cast<int>(voiceBase)));
    CategShown = Categ1Shown = false;
    FOCUSME();
}

void Set_RenameLib_P(long long category, long long row, const std::string& kind) {
    openLibrary(Module_List::P_LIB, category, row, kind);
}

void Set_RenameLib_C(long long category, long long row, const std::string& kind) {
    openLibrary(Module_List::C_LIB, category, row, kind);
}

// Sets no kind: after a close KIND is empty, which no branch of OK matches.
void Set_RenamePhan(long long) { FOCUSME(); }

void PushButton2_Action(const std::string& name) {
    if (KIND == "SNP") {
        renameSnapshot(SNAP_P, name);
    } else if (KIND == "SNC") {
        renameSnapshot(SNAP_C, name);
    } else if (KIND == "BN") {
        renameProgramSlot(name);
    } else if (KIND == "CN") {
        renameComboSlot(name);
    } else if (KIND == "LL") {
        // A row gone since the dialog opened is refused by the library.
        if (Module_List::P_LIB.set_Name(BANK, SLOT, name)) P_BANK::DISPLAY_CATS();
    } else if (KIND == "LC") {
        // As with programs, the category display refreshes only when set_Name reports success.
        if (Module_List::C_LIB.set_Name(BANK, SLOT, name)) C_BANK::DISPLAY_CATS();
    } else if (KIND == "Ph_P" || KIND == "Ph_C") {
        // a phantom entry keeps its name
    } else if (KIND == "ED") {
        renameProgramEdit(name);
    } else if (KIND == "CD") {
        renameComboEdit(name);
    } else if (KIND == "VC") {
        renameComboVoice(name);
    }
    // Every kind, matched or not, ends here, so the next opening starts from the fresh state.
    fresh();
}

void PushButton1_Action() { fresh(); }

void reset() {
    fresh();
    show = nullptr;
}

void fresh() {
    KIND.clear();
    BANK = 0;
    SLOT = 0;
    categX = 0;
    VC = 0;
    NameField.clear();
    // The caption returns to its placeholder text rather than to an empty string.
    Categ = kFreshCategory;
    CategShown = true;
    Categ1Shown = true;
    Blocking = false;
}

}  // namespace vx::renwin
