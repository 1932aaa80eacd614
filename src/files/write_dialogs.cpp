/*
 * Supplies the write dialogs' list layouts and rows and their two actions. The instrument write
 * renames and recategorises the edit buffer and transmits it to a bank and slot, while the phantom
 * store hands the name and category to the collection's EXE_AddCurrentProg. The collection's
 * WRITE_TYPE selects between the two, and oks_Action runs the store with the collection's ACTIVE
 * forced true, restoring it afterwards. installTargets makes the transmit support's
 * showWriteDialog callbacks post a notification carrying 0 for programs and 1 for combos.
 */
#include "files/write_dialogs.h"

#include <algorithm>

#include "base/services.h"
#include "librarian/more_fun_module.h"
#include "params/edit_state.h"
#include "params/program_module.h"
#include "phantom/phantom_collection.h"
#include "records/module_gensupport.h"
#include "transfer/transmit_support.h"

namespace vx {
namespace WritePages {
namespace {

// The slot list fills the page below slotTop less a 6-pixel margin, plus 2 for its frame. Example:
// page 488, slotTop 100, row 16 give (488 − 100 − 6) / 16 = 23 rows and a height of 370. A row
// height of zero or less leaves the layout unchanged.
WritePageLayout slotsFrom(WritePageLayout l, int pageHeight, int rowHeight) {
    if (rowHeight <= 0) return l;
    l.rows = std::max(0, (pageHeight - l.slotTop - 6) / rowHeight);
    l.slotHeight = l.rows * rowHeight + 2;
    return l;
}

template <class Record>
std::array<std::string, 3> slotRow(const std::string& label, const Record* r) {
    // A damaged slot shows its label alone.
    const bool whole = r && r->Data && r->Data->size() == Record::kBlockSize;
    // A whole record shows its name and category beside the label.
    return {label, whole ? r->Name() : std::string(), whole ? r->Category() : std::string()};
}

}  // namespace

WritePageLayout layoutUnderBanks(int pageHeight, int rowHeight) {
    WritePageLayout l;
    l.bankTop = kBankListTop;
    // The bank list is four rows tall plus a 2-pixel frame, and the slot list starts right under
    // it.
    l.bankHeight = 4 * rowHeight + 2;
    l.slotTop = l.bankTop + l.bankHeight;
    return slotsFrom(l, pageHeight, rowHeight);
}

WritePageLayout layoutSlotsOnly(int pageHeight, int rowHeight) {
    WritePageLayout l;
    l.slotTop = kComboSlotTop;
    return slotsFrom(l, pageHeight, rowHeight);
}

std::vector<std::array<std::string, 2>> bankRows() {
    std::vector<std::array<std::string, 2>> out;
    // Rows numbered "1" to "4", each beside the bank's formatted name.
    for (long long b = 0; b < 4; ++b) out.push_back({std::to_string(b + 1), "BANK " + more_fun_Module::FormatBank(b)});
    return out;
}

std::vector<std::array<std::string, 3>> programSlotRows(long long bank) {
    std::vector<std::array<std::string, 3>> out;
    // A bank outside 0 to 3 gives no rows.
    if (bank < 0 || bank > 3) return out;
    for (long long i = 0; i < 128; ++i)
        out.push_back(slotRow(Module_GenSupport::FormatPrg(bank, i), Declaration_Module::bankProgram(bank, i)));
    return out;
}

std::vector<std::array<std::string, 3>> comboSlotRows() {
    std::vector<std::array<std::string, 3>> out;
    for (long long i = 0; i < 128; ++i)
        out.push_back(slotRow(Module_GenSupport::FormatCmb(i), Declaration_Module::bankCombo(i)));
    return out;
}

}  // namespace WritePages

namespace {

template <class Record>
bool renameAndRecategorise(Record* edit, const std::string& name, long long category) {
    // An edit buffer that is not a whole record is neither renamed nor sent.
    if (!edit || !edit->Data || edit->Data->size() != Record::kBlockSize) return false;
    edit->SetName(name);
    edit->SetCat(category);
    return true;
}

}  // namespace

bool write_p::Action(const std::string& name, long long category, long long bank, long long slot) {
    // A cleared list hands on -1: nothing may be renamed or sent then.
    if (bank < 0 || bank > 3 || slot < 0 || slot > 127) return false;
    T4_Program* edit = Declaration_Module::editProgram(Program_Module::CUR_CHANNEL);
    if (!renameAndRecategorise(edit, name, category)) return false;
    // Sent only after the new name and category are in the buffer.
    edit->transmit(bank, slot);
    return true;
}

bool write_c::Action(const std::string& name, long long category, long long combo) {
    if (combo < 0 || combo > 127) return false;
    T4_Combo* edit = &Declaration_Module::T4_CMBE;
    if (!renameAndRecategorise(edit, name, category)) return false;
    edit->transmit(combo);
    return true;
}

bool write_p::action(const std::string& name, long long category) {
    // False when no collection exists or the collection stored nothing.
    return FileH::Ph_P && FileH::Ph_P->EXE_AddCurrentProg(name, category, false);
}

bool write_c::action(const std::string& name, long long category) {
    return FileH::Ph_C && FileH::Ph_C->EXE_AddCurrentProg(name, category, false);
}

namespace {

template <class Collection>
bool phantomShownIn(const Collection* c) {
    return c && c->WRITE_TYPE;
}

template <class Collection>
void setTypeIn(Collection* c, bool phantom) {
    if (c) c->WRITE_TYPE = phantom;
}

template <class Collection>
bool oksIn(Collection* c, const std::function<bool()>& write, const std::function<bool()>& store) {
    // Without the phantom view the instrument write runs; an empty callback counts as failure.
    if (!phantomShownIn(c)) return write && write();
    // Puts the view back however the store ends.
    struct KeepView {
        Collection& c;
        bool kept;
        ~KeepView() { c.ACTIVE = kept; }
    } keep{*c, c->ACTIVE};
    // The collection is active for the store alone; KeepView's destructor puts back the saved
    // state.
    c->ACTIVE = true;
    return store && store();
}

}  // namespace

bool write_p::phantomShown() { return phantomShownIn(FileH::Ph_P.get()); }
void write_p::set_Type(bool phantom) { setTypeIn(FileH::Ph_P.get(), phantom); }
bool write_p::oks_Action(const std::function<bool()>& write, const std::function<bool()>& store) {
    return oksIn(FileH::Ph_P.get(), write, store);
}

bool write_c::phantomShown() { return phantomShownIn(FileH::Ph_C.get()); }
void write_c::set_Type(bool phantom) { setTypeIn(FileH::Ph_C.get(), phantom); }
bool write_c::oks_Action(const std::function<bool()>& write, const std::function<bool()>& store) {
    return oksIn(FileH::Ph_C.get(), write, store);
}

void WriteDialogs::installTargets() {
    // The notification's value tells the dialog which kind to show: 0 for programs, 1 for combos.
    Transmit_Support::programTargets.showWriteDialog = [] { notifier().notify(kShowTopic, 0); };
    Transmit_Support::comboTargets.showWriteDialog = [] { notifier().notify(kShowTopic, 1); };
}

}  // namespace vx
