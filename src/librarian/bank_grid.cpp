/*
 * Drives a 128-row owner-drawn bank list for programs (of the current program bank) or combos.
 * Each Kind twin holds static functions naming that kind's globals: record lookup, current slot,
 * selection, edit sending, rename, library, labels, paste, initialize and notice topics; BankGrid
 * writes everything else once for both. The grid is the list's input and follows notices to set
 * its selection, repaint or change row height. A selection change runs Action, which makes the row
 * current and either selects it or, in AUTO mode, sends it as an edit. The context menu and
 * getFunctionString share captions' four fixed positions (copy, paste, rename, initialize), and
 * blocked keeps selections the code makes from running Action.
 */
#include "librarian/bank_grid.h"

#include <algorithm>
#include <exception>

#include "base/dialog_service.h"
#include "base/services.h"
#include "librarian/module_list.h"
#include "librarian/new_library_module.h"
#include "librarian/record_rows.h"
#include "librarian/renwin.h"
#include "params/edit_state.h"
#include "params/program_module.h"
#include "records/module_gensupport.h"
#include "transfer/edit_send.h"
#include "transfer/list_module.h"

namespace vx {
namespace {

template <class T>
T ask(const std::function<T()>& event) {
    // With no handler the answer is T's default, so an unset isAUTO reads as false.
    return event ? event() : T{};
}

// Rows 0 to 127; every check of an incoming row goes through here.
bool inRows(long long row) { return row >= 0 && row < 128; }

}  // namespace

// --- the twins ---

T4_Program* ProgramBankGrid::record(long long row) {
    // Programs are looked up in the bank Cur_SBn names; the combo twin has a single bank.
    return Declaration_Module::bankProgram(Program_Module::Cur_SBn, row);
}
long long ProgramBankGrid::paintBank() { return Program_Module::Cur_SBn; }
long long ProgramBankGrid::rowsHeight() { return NewLibrary_Module::RowsHeight_P; }
// The current slot is kept as an int, narrowing the row.
void ProgramBankGrid::setCurrent(long long row) { Program_Module::Cur_SPr = static_cast<int>(row); }
long long ProgramBankGrid::current() { return Program_Module::Cur_SPr; }
void ProgramBankGrid::select(long long row) {
    List_Module::Select_Program(Program_Module::Cur_SBn, row, true, true, true);
}
// Through the latest-only slot: a key held on the grid never queues dumps.
void ProgramBankGrid::sendEdit(const T4_Program& record) { ZZZZZ::Send_Edit_Program_Latest(record); }
void ProgramBankGrid::rename() {
    const long long bank = Program_Module::Cur_SBn;
    const long long slot = Program_Module::Cur_SPr;
    // Nothing opens when the slot holds no record.
    if (const T4_Program* p = Declaration_Module::bankProgram(bank, slot)) renwin::Set_Rename(*p, bank, slot, "BN");
}
Library_pClass& ProgramBankGrid::library() { return Module_List::P_LIB; }
// Menu captions use label; getFunctionString's use storedLabel.
std::string ProgramBankGrid::label(long long slot) {
    return Module_List::Format_BankProg(Program_Module::Cur_SBn, slot);
}
std::string ProgramBankGrid::storedLabel(long long slot) {
    return Module_GenSupport::FormatPrg(Program_Module::Cur_SBn, slot);
}
std::string ProgramBankGrid::range(long long first, long long last) {
    const long long bank = Program_Module::Cur_SBn;
    return Module_List::String_Program_Range(bank, first, bank, last);
}
void ProgramBankGrid::paste(long long slot) { Module_List::P_LIB.copy_PasteToBank(Program_Module::Cur_SBn, slot); }
void ProgramBankGrid::initialize(const std::vector<long long>& slots) {
    const long long bank = Program_Module::Cur_SBn;
    // The question names the first and last slot as a range, so slots must not be empty;
    // EXE_InitializeInBank checks that.
    const auto q = Module_List::Question_WriteProgram(bank, slots.front(), slots.back());
    Module_List::EXE_InitializePrograms_In_Bank(bank, q.title, q.text, slots);
}
const char* ProgramBankGrid::selectTopic() { return List_Module::kSelectProgramTopic; }
bool ProgramBankGrid::repaintsOn(const Notice& notice) {
    // A program display notice repaints only for the bank shown; whole-set and bank-change notices
    // always repaint.
    if (notice.topic == List_Module::kDisplayPrgTopic) return notice.index == Program_Module::Cur_SBn;
    return notice.topic == List_Module::kDisplayPrgAllTopic || notice.topic == List_Module::kBankChangedTopic;
}

T4_Combo* ComboBankGrid::record(long long row) { return Declaration_Module::bankCombo(row); }
long long ComboBankGrid::rowsHeight() { return NewLibrary_Module::RowsHeight_C; }
void ComboBankGrid::setCurrent(long long row) { Program_Module::Cur_CPr = static_cast<int>(row); }
long long ComboBankGrid::current() { return Program_Module::Cur_CPr; }
void ComboBankGrid::select(long long row) { List_Module::Select_Combo(row, true, true, true); }
void ComboBankGrid::sendEdit(const T4_Combo& record) { ZZZZZ::Send_Edit_Combo_Latest(record); }
void ComboBankGrid::rename() {
    const long long slot = Program_Module::Cur_CPr;
    // Combos have no bank, so 0 goes in the bank's place.
    if (const T4_Combo* c = Declaration_Module::bankCombo(slot)) renwin::Set_RenameC(*c, 0, slot, "CN");
}
Library_cClass& ComboBankGrid::library() { return Module_List::C_LIB; }
std::string ComboBankGrid::label(long long slot) { return Module_GenSupport::RowNumber(slot); }
std::string ComboBankGrid::storedLabel(long long slot) { return Module_GenSupport::FormatCmb(slot); }
std::string ComboBankGrid::range(long long first, long long last) {
    return Module_List::String_Combo_Range(first, last);
}
void ComboBankGrid::paste(long long slot) { Module_List::C_LIB.copy_PasteToBank(slot); }
void ComboBankGrid::initialize(const std::vector<long long>& slots) {
    const auto q = Module_List::Question_WriteCombo(slots.front(), slots.back());
    Module_List::EXE_InitializeCombos_In_Bank(q.title, q.text, slots);
}
const char* ComboBankGrid::selectTopic() { return List_Module::kSelectComboTopic; }
bool ComboBankGrid::repaintsOn(const Notice& notice) { return notice.topic == List_Module::kDisplayCmbTopic; }

// --- the grid ---

template <class Kind>
BankGrid<Kind>::BankGrid(OwnerDrawnList& list) : list_(list) {
    // The subscription is made only when a notifier exists, and the destructor drops it under the
    // same check before detaching from the list.
    list_.setInput(this);
    if (services().notifier) subscription_ = notifier().subscribe([this](const Notice& n) { follow(n); });
}

template <class Kind>
BankGrid<Kind>::~BankGrid() {
    if (services().notifier && subscription_) notifier().unsubscribe(subscription_);
    list_.setInput(nullptr);
}

template <class Kind>
void BankGrid<Kind>::follow(const Notice& notice) {
    // The first topic that matches wins; a view-mode notice counts only for this kind's lists
    // index and carries the new row height in value.
    if (notice.topic == Kind::selectTopic())
        setListindex(notice.value);
    else if (Kind::repaintsOn(notice))
        RefreshMe();
    else if (notice.topic == NewLibrary_Module::kViewModeTopic && notice.index == Kind::kViewLists)
        list_.setRowHeight(notice.value);
}

template <class Kind>
void BankGrid<Kind>::Event_Open() {
    // OpenMe is raised before the row height is read, and the count drops to zero first so setting
    // kRows is a change even when it already was.
    list_.acceptOwnDrops(true);
    if (events.OpenMe) events.OpenMe();
    list_.setRowHeight(Kind::rowsHeight());
    list_.setRowCount(0);
    list_.setRowCount(kRows);
}

template <class Kind>
void BankGrid<Kind>::Event_Change() {
    // While blocked is set, a change the grid made itself never reaches Action.
    if (!blocked && assert_()) Action(list_.listIndex());
}

template <class Kind>
bool BankGrid<Kind>::Event_MouseDown(int x, int y, bool contextual) {
    return contextual ? PopUp(x, y) : false;
}

template <class Kind>
void BankGrid<Kind>::EXE_RenameProgram() {
    const long long index = list_.listIndex();
    if (list_.rowCount() == 0 || index < 0) return;
    // The list's row is made current first, so the rename acts on the row the user sees.
    if (index != Kind::current()) Action(index);
    Kind::rename();
}

template <class Kind>
std::vector<long long> BankGrid<Kind>::get_Selected() const {
    // Empty with no list index or no rows, even if the list still reports selected rows.
    if (list_.listIndex() < 0 || list_.rowCount() == 0) return {};
    return list_.selectedRows();
}

template <class Kind>
void BankGrid<Kind>::Action(long long row) {
    // An unset isAUTO takes the select path; with AUTO the row still becomes current but only a
    // record whose OK() holds is sent as an edit.
    if (row < 0 || list_.rowCount() == 0) return;
    Kind::setCurrent(row);
    if (!ask(events.isAUTO)) {
        Kind::select(row);
        return;
    }
    Record* record = Kind::record(row);
    if (record && record->OK()) Kind::sendEdit(*record);
}

template <class Kind>
std::vector<std::string> BankGrid<Kind>::captions(bool storedNames) {
    // Four slots always; a blank one is a command not offered.
    std::vector<std::string> items(4);
    const auto rows = get_Selected();
    if (rows.empty()) return items;
    auto& lib = Kind::library();
    if (rows.size() == 1) {
        // The caption uses the current slot, not the row, so callers make the list's row current
        // first, as PopUp and getFunctionString do.
        const long long slot = Kind::current();
        Record* r = Kind::record(slot);
        // NameCL blanks the control bytes in the stored name too.
        const std::string name = !r || !r->Data ? std::string() : storedNames ? r->Name() : r->NameCL();
        const std::string subject = (storedNames ? Kind::storedLabel(slot) : Kind::label(slot)) + "  " + name;
        items[0] = "Copy: " + subject;
        // Paste is offered only while the library holds copies.
        if (lib.COPY_COUNT > 0) items[1] = "Paste: " + lib.Copy_RangeString(true);
        items[2] = "Rename: " + subject;
        items[3] = "Initialize: " + subject;
    } else {
        // Several rows offer only copy and initialize, named by the first and last selected row:
        // rows 3 to 5 give range(3, 5).
        const std::string subject = Kind::range(rows.front(), rows.back());
        items[0] = "Copy: " + subject;
        items[3] = "Initialize: " + subject;
    }
    return items;
}

template <class Kind>
bool BankGrid<Kind>::PopUp(int, int) {
    // False only when assert_ fails; a menu shown but dismissed still answers true.
    if (!assert_()) return false;
    if (list_.listIndex() != Kind::current()) Action(list_.listIndex());
    const auto texts = captions(false);
    // Commands not offered are absent, so the others keep their positions.
    std::vector<MenuItem> items;
    for (const auto& t : texts)
        items.push_back(t.empty() ? MenuItem{MenuItem::Kind::Absent, {}, {}, {}} : MenuItem::section(t));
    // The menu opens at the pointer, which is where the click was.
    const auto chosen = dialogs().popupItems(items);
    // A choice outside 0 to 3, or onto a blank caption, runs nothing.
    if (!chosen || *chosen < 0 || *chosen > 3 || texts[static_cast<std::size_t>(*chosen)].empty()) return true;
    switch (*chosen) {
        case 0:
            EXE_CopyFromBank();
            break;
        case 1:
            EXE_PasteToBank();
            break;
        case 2:
            EXE_RenameProgram();
            break;
        case 3:
            EXE_InitializeInBank();
            break;
    }
    return true;
}

template <class Kind>
void BankGrid<Kind>::EXE_CopyFromBank() {
    // Records are copied by value from the selected rows, slots with no record skipped; the
    // library's count is reset before adding, so a copy replaces the earlier one.
    std::vector<Record> records;
    for (long long row : get_Selected())
        if (const Record* r = Kind::record(row)) records.push_back(*r);
    auto& lib = Kind::library();
    lib.COPY_COUNT = 0;
    lib.copy_Add_Programs(records, true);
}

template <class Kind>
void BankGrid<Kind>::EXE_InitializeInBank() {
    const auto rows = get_Selected();
    if (!rows.empty()) Kind::initialize(rows);
}

template <class Kind>
void BankGrid<Kind>::EXE_PasteToBank() {
    // Pastes at the list's row only when there is something to paste.
    if (!assert_() || Kind::library().COPY_COUNT == 0) return;
    Kind::paste(list_.listIndex());
}

template <class Kind>
std::string BankGrid<Kind>::getFunctionString(long long item) {
    if (item < 0 || item > 3 || !assert_()) return {};
    if (list_.listIndex() != Kind::current()) Action(list_.listIndex());
    // Built from stored names. An item not offered gives just the question mark: item 1 with an
    // empty clipboard answers "?".
    return captions(true)[static_cast<std::size_t>(item)] + "?";
}

template <class Kind>
void BankGrid<Kind>::RefreshMe() {
    list_.repaintRows();
}

template <class Kind>
void BankGrid<Kind>::setListindex(long long row) {
    // Takes -1, which clears the selection, or a row in range; anything else is ignored.
    if (row != -1 && !inRows(row)) return;
    // blocked covers the selection change so Event_Change does not run Action for it.
    blocked = true;
    // A row that already is the list index keeps the rows selected with it.
    if (row != list_.listIndex()) list_.selectRows(row < 0 ? std::vector<long long>{} : std::vector<long long>{row});
    blocked = false;
    RefreshMe();
}

template <class Kind>
void BankGrid<Kind>::set_Selected(const std::vector<long long>& rows) {
    std::vector<long long> valid;
    // Out-of-range rows are dropped first: {-2, 5, 9} leaves {5, 9}, row 5 becomes the list index
    // and then both rows are selected.
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(valid), inRows);
    if (valid.empty()) return;
    setListindex(valid.front());
    list_.selectRows(valid);
}

template <class Kind>
void BankGrid<Kind>::paintCell(long long row, bool selected, DrawSurface& g) {
    // A slot with no record paints nothing, leaving the row as the list drew it.
    const Record* record = Kind::record(row);
    if (!record) return;
    try {
        // The row's look follows the list's row height through listRowKind.
        paintRow(*record, listRowKind(list_.rowHeight()), selected, Kind::paintBank(), row, g);
    } catch (const std::exception&) {
        // A slot without a whole block (a damaged file) shows as an empty row.
        g.fill({0, 0, static_cast<int>(g.width()), static_cast<int>(g.height())}, Rgb{0, 0, 0});
    }
}

template <class Kind>
std::optional<DragItem> BankGrid<Kind>::dragRow(long long row) {
    // Dragging and dropping go to ListDrag with this kind's drag kind, so a program grid and a
    // combo grid tell their rows apart.
    return ListDrag::start(Kind::kDragKind, events, row);
}

template <class Kind>
void BankGrid<Kind>::dragEnded(const DragItem& item) {
    ListDrag::end(item);
}

template <class Kind>
bool BankGrid<Kind>::acceptsDrop(const DragItem& item) {
    return ListDrag::takes(Kind::kDragKind, item);
}

template <class Kind>
bool BankGrid<Kind>::dragOver(int x, int y, const DragItem& item, int action) {
    return ListDrag::over(Kind::kDragKind, events, x, y, item, action);
}

template <class Kind>
void BankGrid<Kind>::drop(const DragItem& item, int action) {
    ListDrag::drop(Kind::kDragKind, events, item, action);
}

// BankGrid is compiled for these two twins only.
template class BankGrid<ProgramBankGrid>;
template class BankGrid<ComboBankGrid>;

}  // namespace vx
