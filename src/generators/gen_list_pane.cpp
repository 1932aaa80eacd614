/*
 * Answers a generator list box's questions for one of three roles; the constructor wires each
 * answer into the box's event hooks. A source row takes its bank and number from the box's BANK
 * and PROG arrays. Offspring and top rows use a fixed bank for the record kind. recordOf turns a
 * row into a stored record for painting, and drags go to the kind's drag coordinator.
 */
#include "generators/gen_list_pane.h"

#include "librarian/record_rows.h"

namespace vx {

template <class Record>
GenListPane<Record>::GenListPane(Box& box, GenListRole role) : box_(box), role_(role) {
    GridListEvents& e = box_.events;
    // Only the top list accepts drops of its own rows, and only the top list gets a DropObject
    // hook.
    e.OpenMe = [this] {
        if (role_ == GenListRole::Top) box_.list().acceptOwnDrops(true);
        box_.list().setRowHeight(rowHeight());
    };
    e.get_BankNo = [this](long long row) { return get_BankNo(row); };
    e.get_ProgNo = [this](long long row) { return get_ProgNo(row); };
    e.CellPaint = [this](DrawSurface& g, long long row, bool selected) { CellPaint(g, row, selected); };
    e.DragRow = [this](DragItem& item, long long row) { return DragRow(item, row); };
    if (role_ == GenListRole::Top) e.DropObject = [this](const DragItem& item, int) { DropObject(item); };
}

template <class Record>
bool GenListPane<Record>::listed(long long row) const {
    // A row must index both BANK and PROG, because recordOf and CellPaint read PROG[row] in every
    // role.
    return row >= 0 && static_cast<std::size_t>(row) < box_.BANK.size() &&
           static_cast<std::size_t>(row) < box_.PROG.size();
}

template <class Record>
long long GenListPane<Record>::get_BankNo(long long row) const {
    switch (role_) {
        case GenListRole::Offspring:
            return Kind::kOffspringBank;
        case GenListRole::Top:
            return Kind::kTopBank;
        case GenListRole::Source:
            break;
    }
    // For example, in a program pane the offspring list answers bank 4 and the top list bank 5 for
    // any row. Source row 7 answers BANK[7], or 0 when the row is past the arrays.
    return listed(row) ? box_.BANK[static_cast<std::size_t>(row)] : 0;
}

template <class Record>
long long GenListPane<Record>::get_ProgNo(long long row) const {
    // Offspring and top lists answer the row itself as the number.
    if (role_ != GenListRole::Source) return row;
    return listed(row) ? box_.PROG[static_cast<std::size_t>(row)] : 0;
}

template <class Record>
const Record* GenListPane<Record>::recordOf(long long row) const {
    if (!listed(row)) return nullptr;
    const long long bank = role_ == GenListRole::Source ? box_.BANK[static_cast<std::size_t>(row)] : get_BankNo(row);
    const Record* record = Kind::Drag::listed(bank, box_.PROG[static_cast<std::size_t>(row)]);
    // A record whose block is absent or not exactly Record::kBlockSize bytes counts as missing, so
    // painting never sees a partial block.
    if (!record || !record->Data || record->Data->size() != Record::kBlockSize) return nullptr;
    return record;
}

template <class Record>
void GenListPane<Record>::CellPaint(DrawSurface& g, long long row, bool selected) const {
    const Record* record = recordOf(row);
    if (!record) {
        g.fill({0, 0, static_cast<int>(g.width()), static_cast<int>(g.height())}, Rgb{0, 0, 0});
        return;
    }
    const long long bank = role_ == GenListRole::Source ? box_.BANK[static_cast<std::size_t>(row)] : get_BankNo(row);
    // The drawing style follows the list's row height: 32 for source lists, 20 for the others.
    paintRow(*record, listRowKind(box_.list().rowHeight()), selected, bank, box_.PROG[static_cast<std::size_t>(row)],
             g);
}

template <class Record>
bool GenListPane<Record>::DragRow(DragItem& item, long long row) {
    auto* drag = Kind::coordinator();
    // No drag starts without a coordinator. Source drags also hand over the BANK and PROG arrays.
    if (!drag) return false;
    switch (role_) {
        case GenListRole::Offspring:
            return drag->drag_row_KIDS(box_.list(), item, row);
        case GenListRole::Top:
            return drag->drag_row_TOPKIDS(box_.list(), item, row);
        case GenListRole::Source:
            break;
    }
    return drag->drag_row_GEN(box_.list(), item, row, box_.BANK, box_.PROG);
}

template <class Record>
void GenListPane<Record>::DropObject(const DragItem& item) {
    if (auto* drag = Kind::coordinator(); drag && role_ == GenListRole::Top) drag->drop_toTopKids(item);
}

// Only the program and combo kinds are built, matching the extern declarations.
template class GenListPane<T4_Program>;
template class GenListPane<T4_Combo>;

}  // namespace vx
