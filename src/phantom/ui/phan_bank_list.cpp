/*
 * Implements the bank list's in-place renaming. A double-click opens the selected row's name for
 * editing. Each typed change is written into the row, and the collection then renames the bank
 * from it. Closing the editor makes the cell plain again.
 */
#include "phantom/ui/phan_bank_list.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <type_traits>

#include "librarian/ui/qt_draw_surface.h"
#include "widgets/ui/list_box_rows.h"
#include "widgets/ui/name_bytes.h"

namespace vx {
namespace {

template <class Collection>
Collection* collectionOf() {
    // Picks the global collection at compile time; it is null while that window's collection does
    // not exist.
    if constexpr (std::is_same_v<Collection, Phantom_P_Class>)
        return FileH::Ph_P.get();
    else
        return FileH::Ph_C.get();
}

}  // namespace

template <class Collection>
Phan_BankListClass<Collection>::Phan_BankListClass(QWidget* parent)
    : List_BoxClass(parent), rows_(new ListBoxRows(this, {"No.", "Bank"})) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Only a double-click on the selected row edits, never a single click.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    horizontalHeader()->setSectionsClickable(false);  // a header press never sorts
    setSelectedFill(QColor(0, 128, 192));
    setTypedKeysPassOn(true);
    connect(this, &List_BoxClass::cellTextEdited, this, [this](int, int column) { nameEdited(column); });
    connect(this, &List_BoxClass::cellEditorClosed, this,
            [this](int, int column) { rows_->setCellEditable(Lastrow, column, false); });
}

template <class Collection>
void Phan_BankListClass<Collection>::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    // Edits the selected row, which need not be the one under the pointer. The event is accepted
    // and never passed on, so the base class starts no edit of its own.
    const long long row = rows_->selectedIndex();
    if (row < 0) return;
    Lastrow = row;
    rows_->setCellEditable(row, 1, true);
    edit(model()->index(static_cast<int>(row), 1));
}

template <class Collection>
void Phan_BankListClass<Collection>::nameEdited(int column) {
    // Only column 1 holds a name; edits reported for any other column are ignored.
    if (column != 1) return;
    // The cell holds what is typed before the collection reads it back.
    rows_->setCell(Lastrow, 1, NameBytes::bytes(editedText()));
    if (Collection* c = collectionOf<Collection>()) c->EXE_renamePhantomBank(Lastrow);
}

template class Phan_BankListClass<Phantom_P_Class>;
template class Phan_BankListClass<Phantom_C_Class>;

}  // namespace vx
