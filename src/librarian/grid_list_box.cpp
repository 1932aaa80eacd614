/*
 * Lists of stored program or combo records, where each row names a record by bank and number and
 * the host paints it and answers every question through the events table. ProgramGridList and
 * ComboGridList give each kind's stores, category menu and offspring slots; GridListBox fills its
 * BANK and PROG rows from them. It turns list clicks and selection changes into ACTION, menu and
 * report events, and hands drags to ListDrag. The blocked and CellClicked flags keep a selection
 * the code makes itself from raising ACTION again.
 */
#include "librarian/grid_list_box.h"

#include <exception>
#include <utility>

#include "librarian/module_list.h"
#include "librarian/new_library_module.h"
#include "params/declaration_module.h"
#include "params/edit_state.h"
#include "params/module_gen_support.h"

namespace vx {

// Program kind: four banks of 128 programs, offspring shown as bank 4.
struct ProgramGridList {
    static constexpr bool kProgram = true;
    static constexpr DragKind kDragKind = DragKind::Program;
    static long long rowsHeight() { return NewLibrary_Module::RowsHeight_P; }
    // Bank-major order, 512 entries: index n is bank n / 128, number n % 128. A null record stays
    // in the list and counts toward n.
    static std::vector<std::pair<long long, const T4_Program*>> stored() {
        std::vector<std::pair<long long, const T4_Program*>> out;
        for (long long bank = 0; bank < 4; ++bank)
            for (long long n = 0; n < 128; ++n) out.emplace_back(bank, Declaration_Module::bankProgram(bank, n));
        return out;
    }
    static long long popCategory() { return Module_List::P_LIB.pop_Category(); }
    static constexpr long long kKidsBank = 4;
    static auto& kids() { return Module_GenSupport::MW_Kid_P; }
    static T4_Program* kidsSlot(long long i) { return Declaration_Module::offspringProgram(i); }
};

// Combo kind: one bank of 128 combos (bank 0), offspring shown as bank 1.
struct ComboGridList {
    static constexpr bool kProgram = false;
    static constexpr DragKind kDragKind = DragKind::Combo;
    static long long rowsHeight() { return NewLibrary_Module::RowsHeight_C; }
    static std::vector<std::pair<long long, const T4_Combo*>> stored() {
        std::vector<std::pair<long long, const T4_Combo*>> out;
        for (long long n = 0; n < 128; ++n) out.emplace_back(0, Declaration_Module::bankCombo(n));
        return out;
    }
    static long long popCategory() { return Module_List::C_LIB.pop_Category(); }
    static constexpr long long kKidsBank = 1;
    static auto& kids() { return Module_GenSupport::MW_Kid_C; }
    static T4_Combo* kidsSlot(long long i) { return Declaration_Module::offspringCombo(i); }
};

namespace {

// A record read by a fill: a slot without a whole block matches nothing.
template <class Record, class Test>
bool holds(const Record* record, Test test) {
    // A null record or one without a block is treated as not matching.
    if (!record || !record->Data) return false;
    // A test that throws a std::exception counts as no match, so one bad record cannot stop a
    // whole fill.
    try {
        return test(*record);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

template <class Kind>
GridListBox<Kind>::GridListBox(OwnerDrawnList& list) : list_(list) {
    // Registers this box as the list's input handler; the destructor unregisters it, so the list
    // never calls into a destroyed box.
    list_.setInput(this);
}

template <class Kind>
GridListBox<Kind>::~GridListBox() {
    list_.setInput(nullptr);
}

template <class Kind>
long long GridListBox<Kind>::bankOf(long long row) const {
    // Row bank and number come from the host's get_BankNo and get_ProgNo, not from BANK and PROG;
    // without the hook every row reads as 0.
    return events.get_BankNo ? events.get_BankNo(row) : 0;
}

template <class Kind>
long long GridListBox<Kind>::numberOf(long long row) const {
    return events.get_ProgNo ? events.get_ProgNo(row) : 0;
}

template <class Kind>
void GridListBox<Kind>::Event_Open() {
    list_.setRowHeight(Kind::rowsHeight());
    if (events.OpenMe) events.OpenMe();
}

template <class Kind>
void GridListBox<Kind>::Event_Change() {
    // A selection made by setListindex raises nothing.
    if (blocked) return;
    const long long row = list_.listIndex();
    // Also skips a change that leaves no row selected.
    if (row < 0 || list_.rowCount() == 0) return;
    const long long bank = bankOf(row);
    const long long number = numberOf(row);
    if constexpr (Kind::kProgram) {
        if (events.report) events.report("Change " + std::to_string(bank) + " " + std::to_string(number));
        // The click that chose this row has already raised ACTION, so the change it causes is
        // swallowed once.
        if (CellClicked) {
            CellClicked = false;
            return;
        }
    }
    if (events.ACTION) events.ACTION(bank, number);
}

template <class Kind>
bool GridListBox<Kind>::Event_CellClick(long long row, long long, long long x, long long y, bool contextual) {
    // Clicks outside the rows are ignored.
    if (row < 0 || row >= list_.rowCount()) return false;
    const long long bank = bankOf(row);
    const long long number = numberOf(row);
    // A click on a row that is already selected changes nothing and raises no ACTION.
    if (row != list_.listIndex()) {
        if constexpr (Kind::kProgram) {
            CellClicked = true;
            // setListindex selects with blocked set. CellClicked stays set until the click ends,
            // so the change this click causes cannot raise ACTION a second time.
            setListindex(row);
            if (events.ACTION) events.ACTION(bank, number);
        } else {
            // Unguarded: the change itself raises ACTION.
            list_.selectRows({row});
        }
    }
    if constexpr (Kind::kProgram)
        if (events.report) events.report("CellClick " + std::to_string(bank) + " " + std::to_string(number));
    if (contextual) {
        if (events.Pop_Menu) events.Pop_Menu(bank, number, x, y);
    } else if (x > list_.listWidth() - 70 && y > 20) {
        if (events.Pop_Cat) events.Pop_Cat(bank, number, x, y);
    }
    return false;
}

template <class Kind>
bool GridListBox<Kind>::Event_MouseDown(long long, long long) {
    if constexpr (Kind::kProgram)
        if (events.report) events.report("MouseDown + " + std::to_string(list_.listIndex()));
    return false;
}

template <class Kind>
bool GridListBox<Kind>::mousePressed(const ListClick& click) {
    // MouseDown runs first, so the report shows the row that was selected before this click.
    Event_MouseDown(click.x, click.y);
    return Event_CellClick(click.row, 0, click.cellX, click.cellY, click.contextual);
}

template <class Kind>
void GridListBox<Kind>::setListindex(long long row) {
    // Select quietly: Event_Change returns at once while blocked is set.
    blocked = true;
    // A negative row clears the selection.
    list_.selectRows(row < 0 ? std::vector<long long>{} : std::vector<long long>{row});
    blocked = false;
    RefreshMe();
}

template <class Kind>
void GridListBox<Kind>::Change_View(long long mode) {
    // Row heights per mode are given by NewLibrary_Module::rowsHeightOf.
    list_.setRowHeight(NewLibrary_Module::rowsHeightOf(mode));
    RefreshMe();
}

template <class Kind>
void GridListBox<Kind>::Add_Row(long long bank, long long number) {
    BANK.push_back(bank);
    PROG.push_back(number);
    // Each added row resets the list's row count to match BANK.
    list_.setRowCount(static_cast<long long>(BANK.size()));
}

template <class Kind>
void GridListBox<Kind>::fill(std::vector<long long> banks, std::vector<long long> numbers) {
    // One change of the list for the whole fill: nothing runs against half-built rows.
    list_.setRowCount(0);
    // BANK and PROG are replaced while the list has zero rows and stay the same length.
    BANK = std::move(banks);
    PROG = std::move(numbers);
    list_.setRowCount(static_cast<long long>(BANK.size()));
}

template <class Kind>
void GridListBox<Kind>::Populate_Bank(long long bank) {
    // 128 rows of one bank, numbers 0 to 127.
    std::vector<long long> banks(128, bank), numbers(128);
    for (long long n = 0; n < 128; ++n) numbers[static_cast<std::size_t>(n)] = n;
    fill(std::move(banks), std::move(numbers));
}

template <class Kind>
void GridListBox<Kind>::Populate_Cat(long long category) {
    std::vector<long long> banks, numbers;
    long long n = 0;
    // Example: the 131st stored program (n = 130) in category 5 becomes a row with bank 1 and
    // number 2.
    for (const auto& [bank, record] : Kind::stored()) {
        if (holds(record, [&](const auto& r) { return r.Cat() == category; })) {
            banks.push_back(bank);
            numbers.push_back(n % 128);
        }
        ++n;
    }
    fill(std::move(banks), std::move(numbers));
}

template <class Kind>
void GridListBox<Kind>::Populate_Arp() {
    // On a combo list this does nothing: the rows stay as they were.
    if constexpr (Kind::kProgram) {
        std::vector<long long> banks, numbers;
        long long n = 0;
        for (const auto& [bank, record] : Kind::stored()) {
            if (holds(record, [](const auto& r) { return r.Arp_ON(); })) {
                banks.push_back(bank);
                numbers.push_back(n % 128);
            }
            ++n;
        }
        fill(std::move(banks), std::move(numbers));
    }
}

template <class Kind>
void GridListBox<Kind>::Populate_Cat_Menu() {
    const long long chosen = Kind::popCategory();
    // A negative answer from the category menu leaves the rows as they are.
    if (chosen >= 0) Populate_Cat(chosen);
}

template <class Kind>
void GridListBox<Kind>::Populate_FromKids() {
    auto& kids = Kind::kids();
    // With no first offspring, the slots and the rows stay as they were.
    if (!kids[0].Data || kids[0].Data->empty()) return;
    for (long long i = 0; i < 128; ++i) {
        auto* slot = Kind::kidsSlot(i);
        // A null offspring slot is skipped and keeps its old record.
        if (!slot) continue;
        const auto& kid = kids[static_cast<std::size_t>(i)];
        // A fresh default record, so a slot never keeps an old record's data.
        std::remove_reference_t<decltype(*slot)> fresh;
        // A missing offspring leaves its slot empty; the row paints as empty.
        if (kid.Data) fresh.CopyFrom(kid);
        *slot = std::move(fresh);
    }
    // Then show the offspring bank: 4 for programs, 1 for combos.
    Populate_Bank(Kind::kKidsBank);
}

template <class Kind>
void GridListBox<Kind>::paintCell(long long row, bool selected, DrawSurface& g) {
    // Without CellPaint the row is not painted at all.
    if (events.CellPaint) events.CellPaint(g, row, selected);
}

template <class Kind>
std::optional<DragItem> GridListBox<Kind>::dragRow(long long row) {
    // ListDrag decides whether a drag of this kind starts, using the host's DragRow.
    return ListDrag::start(Kind::kDragKind, events, row);
}

template <class Kind>
bool GridListBox<Kind>::acceptsDrop(const DragItem& item) {
    return ListDrag::takes(Kind::kDragKind, item);
}

template <class Kind>
bool GridListBox<Kind>::dragOver(int x, int y, const DragItem& item, int action) {
    return ListDrag::over(Kind::kDragKind, events, x, y, item, action);
}

template <class Kind>
void GridListBox<Kind>::drop(const DragItem& item, int action) {
    ListDrag::drop(Kind::kDragKind, events, item, action);
}

// Explicit instantiations matching the header's extern template declarations; only these two kinds
// exist.
template class GridListBox<ProgramGridList>;
template class GridListBox<ComboGridList>;

}  // namespace vx
