#include "librarian/bank_grid.h"

#include <algorithm>
#include <exception>

#include "app/services.h"
#include "librarian/list_module.h"
#include "librarian/new_library_module.h"
#include "librarian/record_rows.h"
#include "librarian/renwin.h"
#include "params/edit_state.h"
#include "params/program_module.h"
#include "transfer/edit_send.h"

namespace vx {
namespace {

template <class T>
T ask(const std::function<T()>& event) {
    return event ? event() : T{};
}

bool inRows(long long row) { return row >= 0 && row < 128; }

}  // namespace

// --- the twins ---

T4_Program* ProgramBankGrid::record(long long row) {
    return Declaration_Module::bankProgram(Program_Module::Cur_SBn, row);
}
long long ProgramBankGrid::paintBank() { return Program_Module::Cur_SBn; }
long long ProgramBankGrid::rowsHeight() { return NewLibrary_Module::RowsHeight_P; }
void ProgramBankGrid::setCurrent(long long row) { Program_Module::Cur_SPr = static_cast<int>(row); }
long long ProgramBankGrid::current() { return Program_Module::Cur_SPr; }
void ProgramBankGrid::select(long long row) {
    List_Module::Select_Program(Program_Module::Cur_SBn, row, true, true, true);
}
void ProgramBankGrid::sendEdit(const T4_Program& record) { ZZZZZ::Send_Edit_Program(record, true); }
void ProgramBankGrid::rename() {
    const long long bank = Program_Module::Cur_SBn;
    const long long slot = Program_Module::Cur_SPr;
    if (const T4_Program* p = Declaration_Module::bankProgram(bank, slot)) renwin::Set_Rename(*p, bank, slot, "BN");
}
const char* ProgramBankGrid::selectTopic() { return List_Module::kSelectProgramTopic; }
bool ProgramBankGrid::repaintsOn(const Notice& notice) {
    if (notice.topic == List_Module::kDisplayPrgTopic) return notice.index == Program_Module::Cur_SBn;
    return notice.topic == List_Module::kDisplayPrgAllTopic || notice.topic == List_Module::kBankChangedTopic;
}

T4_Combo* ComboBankGrid::record(long long row) { return Declaration_Module::bankCombo(row); }
long long ComboBankGrid::rowsHeight() { return NewLibrary_Module::RowsHeight_C; }
void ComboBankGrid::setCurrent(long long row) { Program_Module::Cur_CPr = static_cast<int>(row); }
long long ComboBankGrid::current() { return Program_Module::Cur_CPr; }
void ComboBankGrid::select(long long row) { List_Module::Select_Combo(row, true, true, true); }
void ComboBankGrid::sendEdit(const T4_Combo& record) { ZZZZZ::Send_Edit_Combo(record, true); }
void ComboBankGrid::rename() {
    const long long slot = Program_Module::Cur_CPr;
    if (const T4_Combo* c = Declaration_Module::bankCombo(slot)) renwin::Set_RenameC(*c, 0, slot, "CN");
}
const char* ComboBankGrid::selectTopic() { return List_Module::kSelectComboTopic; }
bool ComboBankGrid::repaintsOn(const Notice& notice) { return notice.topic == List_Module::kDisplayCmbTopic; }

// --- the grid ---

template <class Kind>
BankGrid<Kind>::BankGrid(OwnerDrawnList& list) : list_(list) {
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
    if (notice.topic == Kind::selectTopic())
        setListindex(notice.value);
    else if (Kind::repaintsOn(notice))
        RefreshMe();
    else if (notice.topic == NewLibrary_Module::kViewModeTopic && notice.index == Kind::kViewLists)
        list_.setRowHeight(notice.value);
}

template <class Kind>
void BankGrid<Kind>::Event_Open() {
    list_.acceptOwnDrops(true);
    if (events.OpenMe) events.OpenMe();
    list_.setRowHeight(Kind::rowsHeight());
    list_.setRowCount(0);
    list_.setRowCount(kRows);
}

template <class Kind>
void BankGrid<Kind>::Event_Change() {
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
    if (index != Kind::current()) Action(index);
    Kind::rename();
}

template <class Kind>
std::vector<long long> BankGrid<Kind>::get_Selected() const {
    if (list_.listIndex() < 0 || list_.rowCount() == 0) return {};
    return list_.selectedRows();
}

template <class Kind>
void BankGrid<Kind>::Action(long long row) {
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
void BankGrid<Kind>::RefreshMe() {
    list_.repaintRows();
}

template <class Kind>
void BankGrid<Kind>::setListindex(long long row) {
    if (row != -1 && !inRows(row)) return;
    blocked = true;
    // A row that already is the list index keeps the rows selected with it.
    if (row != list_.listIndex()) list_.selectRows(row < 0 ? std::vector<long long>{} : std::vector<long long>{row});
    blocked = false;
    RefreshMe();
}

template <class Kind>
void BankGrid<Kind>::set_Selected(const std::vector<long long>& rows) {
    std::vector<long long> valid;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(valid), inRows);
    if (valid.empty()) return;
    setListindex(valid.front());
    list_.selectRows(valid);
}

template <class Kind>
void BankGrid<Kind>::paintCell(long long row, bool selected, DrawSurface& g) {
    const Record* record = Kind::record(row);
    if (!record) return;
    try {
        paintRow(*record, listRowKind(list_.rowHeight()), selected, Kind::paintBank(), row, g);
    } catch (const std::exception&) {
        // A slot without a whole block (a damaged file) shows as an empty row.
        g.fill({0, 0, static_cast<int>(g.width()), static_cast<int>(g.height())}, Rgb{0, 0, 0});
    }
}

template <class Kind>
std::optional<DragItem> BankGrid<Kind>::dragRow(long long row) {
    return ListDrags::start(Kind::kDragKind, events, row);
}

template <class Kind>
void BankGrid<Kind>::dragEnded(const DragItem& item) {
    ListDrags::end(item);
}

template <class Kind>
bool BankGrid<Kind>::acceptsDrop(const DragItem& item) {
    return ListDrags::accepts(Kind::kDragKind, item);
}

template <class Kind>
bool BankGrid<Kind>::dragOver(int x, int y, const DragItem& item, int action) {
    return ListDrags::over(Kind::kDragKind, events, x, y, item, action);
}

template <class Kind>
void BankGrid<Kind>::drop(const DragItem& item, int action) {
    ListDrags::drop(Kind::kDragKind, events, item, action);
}

template class BankGrid<ProgramBankGrid>;
template class BankGrid<ComboBankGrid>;

}  // namespace vx
