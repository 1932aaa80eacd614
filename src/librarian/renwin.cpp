#include "librarian/renwin.h"

#include "librarian/module_list.h"
#include "snapshots/q_snap_shots.h"
#include "snapshots/snap_window.h"

namespace vx::renwin {
namespace {

template <class Record>
void open(const Record& record, long long bank, long long slot, const std::string& kind) {
    KIND = kind;
    BANK = bank;
    SLOT = slot;
    categX = record.Cat();
    Categ = record.Category();
    NameField = record.NameTrim();
    CategoryShown = true;
    if (show) show();
}

template <class Library>
void openLibrary(Library& library, long long category, long long index, const std::string& kind) {
    KIND = kind;
    CATEGORY = category;
    INDEX = index;
    NameField = trimText(library.get_Name(category, index));
    CategoryShown = false;
    if (show) show();
}

template <class Record>
void renameSnapshot(SnapWindow<Record>& window, const std::string& name) {
    Record* r = QSnapShots::at<Record>(SLOT);
    if (!r || !r->OK()) return;
    r->SetName(name);
    r->SetCat(categX);
    window.SnapList(SLOT);
}

}  // namespace

void Set_Rename(const T4_Program& program, long long bank, long long slot, const std::string& kind) {
    open(program, bank, slot, kind);
}

void Set_RenameP(const T4_Program& program, long long bank, long long slot, const std::string& kind) {
    open(program, bank, slot, kind);
}

void Set_RenameC(const T4_Combo& combo, long long bank, long long slot, const std::string& kind) {
    open(combo, bank, slot, kind);
}

void Set_RenameLib_P(long long category, long long index, const std::string& kind) {
    openLibrary(Module_List::P_LIB, category, index, kind);
}

void Set_RenameLib_C(long long category, long long index, const std::string& kind) {
    openLibrary(Module_List::C_LIB, category, index, kind);
}

void OK_Action(const std::string& name) {
    if (KIND == "SNP") renameSnapshot(SNAP_P, name);
    if (KIND == "SNC") renameSnapshot(SNAP_C, name);
}

}  // namespace vx::renwin
