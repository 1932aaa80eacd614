/*
 * Implements the entry list of a phantom window for either collection type: painting, presses on
 * the name, category and Send columns, in-place renaming, and drag and drop. The list type selects
 * its collection, drag coordinator and drag kind at compile time. Drag events go through ListDrag
 * with drags_, whose callbacks forward to the coordinator. Presses, the entry menu and drags run
 * inside atBoundary. Lastrow links a double-click to the later text edits and the editor's close.
 */
#include "phantom/ui/phan_prog_list.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <type_traits>

#include "app/ui/failure_boundary.h"
#include "app/ui/skin_pictures.h"
#include "librarian/drag_coordinators.h"
#include "librarian/ui/drag_coordinator_picture.h"
#include "librarian/ui/drag_mime.h"
#include "librarian/ui/qt_draw_surface.h"
#include "params/declarations.h"
#include "performance/key_piano_module.h"
#include "widgets/ui/list_box_rows.h"
#include "widgets/ui/name_bytes.h"

namespace vx {
namespace {

template <class Collection>
constexpr bool kProgram = std::is_same_v<Collection, Phantom_P_Class>;

template <class Collection>
Collection* collectionOf() {
    if constexpr (kProgram<Collection>)
        return FileH::Ph_P.get();
    else
        return FileH::Ph_C.get();
}

// DRAG_P or DRAG_C may be null, and every caller below checks before use.
template <class Collection>
auto* coordinatorOf() {
    if constexpr (kProgram<Collection>)
        return New_LIBW_Module::DRAG_P.get();
    else
        return New_LIBW_Module::DRAG_C.get();
}

template <class Collection>
constexpr DragKind kindOf() {
    return kProgram<Collection> ? DragKind::Program : DragKind::Combo;
}

constexpr int kColumns = 4;
// The Send column, which carries the icon.
constexpr int kIconColumn = 3;

}  // namespace

template <class Collection>
Phan_ProgListClass<Collection>::Phan_ProgListClass(QWidget* parent)
    : List_BoxClass(parent), rows_(new ListBoxRows(this, {"No.", "Name", "Category", "Send"})) {
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Only a double-click on a selected entry edits, never a single click.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setTypedKeysPassOn(true);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDropIndicatorShown(false);
    rows_->setDraggable(true);
    connect(this, &List_BoxClass::cellTextEdited, this, [this](int, int column) { nameEdited(column); });
    connect(this, &List_BoxClass::cellEditorClosed, this,
            [this](int, int) { rows_->setCellEditable(Lastrow, 1, false); });

    // Offers every selected row, not just the pressed one, and answers false without a
    // coordinator.
    drags_.DragRow = [this](DragItem& item, long long row) {
        auto* coordinator = coordinatorOf<Collection>();
        return coordinator && coordinator->drag_row_PHAN(rows_->selectedRows(), item, row);
    };
    drags_.DragOver = [this](int x, int y, const DragItem&, int) {
        // -1 in the empty area leaves the target noted before.
        const QModelIndex cell = indexAt(QPoint(x, y));
        if (auto* coordinator = coordinatorOf<Collection>()) coordinator->Source_B(0, cell.isValid() ? cell.row() : -1);
        return false;
    };
    // Only the item reaches the coordinator; the index argument is ignored.
    drags_.DropObject = [](const DragItem& item, int) {
        if (auto* coordinator = coordinatorOf<Collection>()) coordinator->drop_toPhantom(item);
    };
}

template <class Collection>
QColor Phan_ProgListClass<Collection>::stripe(long long row) {
    // Alternates by row parity: row 0 and every even row get the lighter grey 53, odd rows the
    // darker 36. The same stripes continue in paintEvent past the last row.
    return row % 2 == 0 ? QColor(53, 53, 53) : QColor(36, 36, 36);
}

template <class Collection>
void Phan_ProgListClass<Collection>::paintIcon(QPainter& g, const QRect& cell) const {
    const QImage& icon = _x_SendPh_up::SendPh_up();
    if (icon.isNull()) return;
    // Save and restore keep this cell's clip from spilling onto the cells painted after it.
    g.save();
    g.setClipRect(cell);
    g.drawImage(cell.topLeft() + QPoint(kIconLeft, kIconTop), icon);
    g.restore();
}

template <class Collection>
bool Phan_ProgListClass<Collection>::paintCellBack(QPainter& g, const QRect& cell, const QModelIndex& index,
                                                   bool selected, QColor& text) const {
    const int column = index.column();
    // Only the number and name cells take the selected fill. A selected row's category and Send
    // cells keep their stripe, and column 3 keeps the text colour passed in.
    if (selected && column <= 1) {
        g.fillRect(cell, selectedFill());
        text = Qt::black;
    } else {
        g.fillRect(cell, stripe(index.row()));
        if (column == 0)
            text = QColor(238, 193, 57);
        else if (column == 1)
            text = Qt::white;
        else if (column == 2)
            text = QColor(96, 152, 215);
    }
    // The icon is drawn over the fill for each row below kEntries.
    if (column == kIconColumn && index.row() < Collection::kEntries) paintIcon(g, cell);
    return true;
}

template <class Collection>
void Phan_ProgListClass<Collection>::paintEvent(QPaintEvent* event) {
    List_BoxClass::paintEvent(event);
    // Below the last row the stripes and icons go on up to the last entry.
    const int count = model()->rowCount();
    const int height = verticalHeader()->defaultSectionSize();
    // Nothing to add when the rows already reach kEntries, or when no row height is set.
    if (height <= 0 || count >= Collection::kEntries) return;
    // Starts right under the last real row, or at the top when the list is empty. Example: with no
    // scrolling, 10 rows and 22-pixel rows, row 10 starts at 220.
    int top = count > 0 ? rowViewportPosition(count - 1) + rowHeight(count - 1) : 0;
    QPainter g(viewport());
    // Stops at kEntries or at the viewport's bottom edge, whichever comes first.
    for (long long row = count; row < Collection::kEntries && top < viewport()->height(); ++row, top += height) {
        for (int column = 0; column < std::min(kColumns, model()->columnCount()); ++column) {
            const QRect cell(columnViewportPosition(column), top, columnWidth(column), height);
            g.fillRect(cell, stripe(row));
            if (column == kIconColumn) paintIcon(g, cell);
        }
    }
}

template <class Collection>
bool Phan_ProgListClass<Collection>::cellClick(long long row, int column) {
    Collection* c = collectionOf<Collection>();
    // Answers whether the press is consumed; false lets the base class handle it and change the
    // selection as usual.
    if (!c || Declarations::GONOT || row < 0 || row >= rows_->rowCount()) return false;
    // A press on a row with an empty name is swallowed, so that press never selects the row.
    if (rows_->cell(row, 1).empty()) return true;
    switch (column) {
        case 1:
            // A name press only records the row as phan_PROG; the selection itself is left to the
            // base class.
            c->phan_PROG = row;
            break;
        case 2:
            // Selects the row first, so the routine runs with this row selected.
            if (rows_->selectedIndex() != row) rows_->selectRow(row);
            c->EXE_ChangeCategory();
            break;
        case kIconColumn:
            if (rows_->selectedIndex() != row) rows_->selectRow(row);
            send(row);
            break;
        default:
            break;
    }
    return false;
}

template <class Collection>
void Phan_ProgListClass<Collection>::send(long long row) {
    Collection* c = collectionOf<Collection>();
    if (!c || row < 0 || row >= Collection::kEntries) return;
    // A copy: the send may refill the list and its entries.
    typename Collection::Record entry;
    entry.CopyFrom(c->PHAN_P[static_cast<std::size_t>(row)]);
    // An incomplete record puts nothing on the wire: no "Sent:" for it.
    if (entry.OK()) {
        Collection::Traits::sendAndEdit(entry);
        if (updateStatus) updateStatus("Sent: " + entry.Name());
    }
    // Runs whether or not anything was sent.
    Key_Piano_Module::Set_Silence();
}

template <class Collection>
void Phan_ProgListClass<Collection>::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        // The entry menu acts on the rows selected before the press, which
        // therefore never reaches the base class.
        event->accept();
        const long long selected = rows_->selectedIndex();
        // With no selection, the menu is not opened.
        if (selected < 0 || selected >= rows_->rowCount()) return;
        const QPoint global = event->globalPosition().toPoint();
        atBoundary([&] {
            if (Collection* c = collectionOf<Collection>()) c->construct_PROG_Popmenu(global.x(), global.y());
        });
        return;
    }
    const QModelIndex cell = indexAt(at);
    bool consumed = false;
    // Only a left press on a real cell goes to cellClick. Other buttons and presses in the empty
    // area go straight to the base class.
    if (event->button() == Qt::LeftButton && cell.isValid())
        atBoundary([&] { consumed = cellClick(cell.row(), cell.column()); });
    if (consumed) {
        event->accept();
        return;
    }
    List_BoxClass::mousePressEvent(event);
}

template <class Collection>
void Phan_ProgListClass<Collection>::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    Collection* c = collectionOf<Collection>();
    const long long row = rows_->selectedIndex();
    if (!c || row < 0 || row >= Collection::kEntries) return;
    // Unlike the bank list, an entry whose record is not OK can't be renamed.
    if (!c->PHAN_P[static_cast<std::size_t>(row)].OK()) return;
    Lastrow = row;
    rows_->setCellEditable(row, 1, true);
    edit(model()->index(static_cast<int>(row), 1));
}

template <class Collection>
void Phan_ProgListClass<Collection>::nameEdited(int column) {
    if (column != 1) return;
    std::string name = NameBytes::bytes(editedText());
    // Line breaks become spaces, so a pasted name "A", newline, "B" is stored as "A B".
    std::replace_if(
        name.begin(), name.end(), [](char ch) { return ch == '\r' || ch == '\n'; }, ' ');
    rows_->setCell(Lastrow, 1, name);
    if (Collection* c = collectionOf<Collection>()) c->EXE_renamePhantomRow(Lastrow);
}

template <class Collection>
void Phan_ProgListClass<Collection>::startDrag(Qt::DropActions supportedActions) {
    const long long row = rows_->selectedIndex();
    std::optional<DragItem> item;
    // No item, as when ListDrag::start declines the row, means no drag.
    atBoundary([&] { item = ListDrag::start(kindOf<Collection>(), drags_, row); });
    if (!item) return;
    // Parented to the list, so the list owns it.
    auto* drag = new QDrag(this);
    drag->setMimeData(dragMimeData(*item).release());
    const QImage picture = get_DragPicture(kindOf<Collection>());
    if (!picture.isNull()) drag->setPixmap(QPixmap::fromImage(picture));
    launchDrag(*drag, supportedActions);
    // Runs once launchDrag has returned, whatever the outcome of the drop.
    ListDrag::end(*item);
}

template <class Collection>
void Phan_ProgListClass<Collection>::dragEnterEvent(QDragEnterEvent* event) {
    // Text, files, other programs' drags and stale drags never get in.
    const auto item = ownDragItem(event->mimeData());
    if (!item || !ListDrag::takes(kindOf<Collection>(), *item)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

template <class Collection>
void Phan_ProgListClass<Collection>::dragMoveEvent(QDragMoveEvent* event) {
    const auto item = ownDragItem(event->mimeData());
    const QPoint at = event->position().toPoint();
    // Starts as refused, so a drag that carries none of this program's items is ignored.
    bool refused = true;
    if (item) atBoundary([&] { refused = ListDrag::over(kindOf<Collection>(), drags_, at.x(), at.y(), *item, 0); });
    if (refused) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

template <class Collection>
void Phan_ProgListClass<Collection>::dropEvent(QDropEvent* event) {
    const auto item = ownDragItem(event->mimeData());
    // Checked again at drop time, with the same test as on enter.
    if (!item || !ListDrag::takes(kindOf<Collection>(), *item)) {
        event->ignore();
        return;
    }
    atBoundary([&] { ListDrag::drop(kindOf<Collection>(), drags_, *item, 0); });
    event->acceptProposedAction();
}

template class Phan_ProgListClass<Phantom_P_Class>;
template class Phan_ProgListClass<Phantom_C_Class>;

}  // namespace vx
