/*
 * Puts the owner-drawn list on a QListView. RowCountModel carries only a row count, and
 * OwnerDrawnDelegate hands each row's painting to the ListInput through a QPainterSurface covering
 * that row. Presses, double clicks, selection changes, drags and drops are offered to the input
 * first, each call wrapped in atBoundary; what the input does not take falls through to QListView.
 * The row under the last press is remembered so that a drag starts from it rather than from the
 * selection. The input may be unset, and each call into it first checks that one is set.
 */
#include "librarian/ui/owner_drawn_list_view.h"

#include <QAbstractItemDelegate>
#include <QDrag>
#include <QDragEnterEvent>
#include <QItemSelection>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <climits>

#include "app/ui/failure_boundary.h"
#include "librarian/ui/drag_mime.h"
#include "librarian/ui/qt_draw_surface.h"

namespace vx {
namespace {

// Holds a reference to the list, which is also its QObject parent, so the delegate is deleted with
// the list.
class OwnerDrawnDelegate : public QAbstractItemDelegate {
public:
    explicit OwnerDrawnDelegate(OwnerDrawnListView& list) : QAbstractItemDelegate(&list), list_(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        ListInput* input = list_.input();
        // Without an input the row is left unpainted and the viewport's black base shows through.
        if (!input) return;
        // The row spans the whole width of the list, whatever the view lays out.
        const QRect cell(0, option.rect.y(), list_.viewport()->width(), option.rect.height());
        atBoundary([&] {
            QPainterSurface surface(*painter, cell);
            input->paintCell(index.row(), option.state.testFlag(QStyle::State_Selected), surface);
        });
    }
    // Only the height matters: paint uses the viewport's width, and with uniform item sizes the
    // view takes one row's size for all.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return QSize(1, static_cast<int>(list_.rowHeight()));
    }

private:
    OwnerDrawnListView& list_;
};

// Narrows a 64-bit count to what Qt takes: -5 gives 0 and 3,000,000,000 gives INT_MAX.
int clampInt(long long v) { return static_cast<int>(std::clamp<long long>(v, 0, INT_MAX)); }

}  // namespace

Qt::ItemFlags RowCountModel::flags(const QModelIndex& index) const {
    // The root index has no flags; every real row can be selected and dragged.
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

// Rows are only added or removed at the end, without a reset, so the rows that stay keep their
// selection; going from 10 to 7 removes rows 7 to 9, and an equal count signals nothing.
void RowCountModel::setRows(int rows) {
    if (rows > rows_) {
        beginInsertRows(QModelIndex(), rows_, rows - 1);
        rows_ = rows;
        endInsertRows();
    } else if (rows < rows_) {
        beginRemoveRows(QModelIndex(), rows, rows_ - 1);
        rows_ = rows;
        endRemoveRows();
    }
}

// Unlike setRows, this always resets, even when the count is the same.
void RowCountModel::resetRows(int rows) {
    beginResetModel();
    rows_ = rows;
    endResetModel();
}

OwnerDrawnListView::OwnerDrawnListView(QWidget* parent) : QListView(parent) {
    setModel(&model_);
    setItemDelegate(new OwnerDrawnDelegate(*this));
    setUniformItemSizes(true);
    // Extended selection lets Shift and Control build ranges that selectedRows later flattens.
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDropIndicatorShown(false);
    // Right presses are handled in mousePressEvent instead of through a context menu.
    setContextMenuPolicy(Qt::PreventContextMenu);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Below the last row the list is black.
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::black);
    setPalette(p);
    viewport()->setAutoFillBackground(true);
    // Every selection change, whether from the mouse, the keyboard or selectRows, is passed on to
    // the input.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (input_) atBoundary([this] { input_->selectionChanged(); });
    });
}

void OwnerDrawnListView::setRowCount(long long rows) { model_.setRows(clampInt(rows)); }

void OwnerDrawnListView::resetRows(long long rows) { model_.resetRows(clampInt(rows)); }

// Heights are kept to 1..2048 pixels, and the layout is redone so the delegate's new size hint
// takes effect.
void OwnerDrawnListView::setRowHeight(long long height) {
    rowHeight_ = std::clamp<long long>(height, 1, 2048);
    doItemsLayout();
}

// Gives the lowest selected row, not the current row, or -1 when nothing is selected.
long long OwnerDrawnListView::listIndex() const {
    const auto rows = selectedRows();
    return rows.empty() ? -1 : rows.front();
}

// Drops rows out of range and duplicates, then joins runs of consecutive rows into ranges: {5, 2,
// 3, 3, 9} becomes 2..3, 5..5 and 9..9. The whole selection is replaced at once, and an empty list
// clears it.
void OwnerDrawnListView::selectRows(const std::vector<long long>& rows) {
    std::vector<long long> sorted;
    for (long long r : rows)
        if (r >= 0 && r < rowCount()) sorted.push_back(r);
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    QItemSelection selection;
    for (std::size_t i = 0; i < sorted.size();) {
        std::size_t j = i;
        while (j + 1 < sorted.size() && sorted[j + 1] == sorted[j] + 1) ++j;
        selection.select(model_.index(static_cast<int>(sorted[i])), model_.index(static_cast<int>(sorted[j])));
        i = j + 1;
    }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    // The keyboard goes on from the first selected row.
    if (!sorted.empty())
        selectionModel()->setCurrentIndex(model_.index(static_cast<int>(sorted.front())),
                                          QItemSelectionModel::NoUpdate);
}

// Ranges can overlap after mouse selection, so rows are sorted and made unique; the result always
// ascends.
std::vector<long long> OwnerDrawnListView::selectedRows() const {
    std::vector<long long> rows;
    for (const QItemSelectionRange& range : selectionModel()->selection())
        for (int r = range.top(); r <= range.bottom(); ++r) rows.push_back(r);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

// Takes viewport coordinates and gives -1 below the last row.
long long OwnerDrawnListView::rowAt(int x, int y) const {
    const QModelIndex index = indexAt(QPoint(x, y));
    return index.isValid() ? index.row() : -1;
}

// Both the view and its viewport must accept drops, since the drag events arrive at the viewport.
void OwnerDrawnListView::acceptOwnDrops(bool accept) {
    QListView::setAcceptDrops(accept);
    viewport()->setAcceptDrops(accept);
}

void OwnerDrawnListView::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    // Recorded before anything else, so that the later startDrag drags the row that was pressed.
    pressedRow_ = index.isValid() ? index.row() : -1;
    ListClick click;
    click.row = pressedRow_;
    click.x = at.x();
    click.y = at.y();
    const QRect cell = index.isValid() ? visualRect(index) : QRect();
    // On empty space the cell is an empty rectangle at 0,0, so cellX and cellY equal x and y.
    click.cellX = at.x() - cell.x();
    click.cellY = at.y() - cell.y();
    const QPoint global = event->globalPosition().toPoint();
    click.globalX = global.x();
    click.globalY = global.y();
    click.contextual = event->button() == Qt::RightButton;
    bool handled = false;
    if (input_) atBoundary([&] { handled = input_->mousePressed(click); });
    // A contextual press never reaches the list, so the selection stays.
    if (handled || click.contextual) {
        event->accept();
    } else {
        QListView::mousePressEvent(event);
    }
    // clickEnded follows every press, handled or not, and is sent again on release.
    if (input_) atBoundary([this] { input_->clickEnded(); });
}

void OwnerDrawnListView::mouseReleaseEvent(QMouseEvent* event) {
    // Qt's release handling runs first, so any selection it makes is in place when the input hears
    // the click ended.
    QListView::mouseReleaseEvent(event);
    if (input_) atBoundary([this] { input_->clickEnded(); });
}

void OwnerDrawnListView::mouseDoubleClickEvent(QMouseEvent* event) {
    // Double clicks with other buttons are swallowed, so they neither select nor reach the input.
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    QListView::mouseDoubleClickEvent(event);
    // The input hears only double clicks that land on a row, and only after the view has handled
    // them.
    if (input_ && indexAt(event->position().toPoint()).isValid()) atBoundary([this] { input_->doubleClicked(); });
}

void OwnerDrawnListView::keyPressEvent(QKeyEvent* event) {
    // Printable keys are notes for the window, not a search in the list.
    const QString text = event->text();
    // Keys held with Control, Meta or Alt still reach the view, so list shortcuts keep working.
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier);
    if (!command && !text.isEmpty() && text.at(0).isPrint()) {
        // An ignored key travels up to the parent widgets.
        event->ignore();
        return;
    }
    QListView::keyPressEvent(event);
}

void OwnerDrawnListView::startDrag(Qt::DropActions supportedActions) {
    if (!input_) return;
    // The drag starts from the pressed row, or from the first selected row when no row was
    // pressed.
    long long row = pressedRow_;
    if (row < 0) row = listIndex();
    std::optional<DragItem> item;
    atBoundary([&] { item = input_->dragRow(row); });
    // The input decides what is carried, and with no item there is no drag.
    if (!item) return;
    // The QDrag is parented to the view, which owns it.
    auto* drag = new QDrag(this);
    drag->setMimeData(dragMimeData(*item).release());
    if (dragPicture) {
        QImage picture;
        atBoundary([&] { picture = dragPicture(row); });
        // A null picture leaves the drag without a pixmap of its own.
        if (!picture.isNull()) drag->setPixmap(QPixmap::fromImage(picture));
    }
    launchDrag(*drag, supportedActions);
    // input_ is checked again because it may have changed while the drag ran; the input gets back
    // the same item it gave.
    if (input_) atBoundary([&] { input_->dragEnded(*item); });
}

void OwnerDrawnListView::dragEnterEvent(QDragEnterEvent* event) {
    // Only data that ownDragItem reads as an item is considered, and the input may still refuse
    // it.
    const auto item = ownDragItem(event->mimeData());
    bool accepted = false;
    if (item && input_) atBoundary([&] { accepted = input_->acceptsDrop(*item); });
    if (!accepted) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void OwnerDrawnListView::dragMoveEvent(QDragMoveEvent* event) {
    const auto item = ownDragItem(event->mimeData());
    const QPoint at = event->position().toPoint();
    bool refused = true;
    // dragOver returns true to refuse; with no item or no input the move stays refused.
    if (item && input_) atBoundary([&] { refused = input_->dragOver(at.x(), at.y(), *item, event->dropAction()); });
    if (refused) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void OwnerDrawnListView::dropEvent(QDropEvent* event) {
    const auto item = ownDragItem(event->mimeData());
    if (!item || !input_) {
        event->ignore();
        return;
    }
    // The proposed action is accepted even if the input's drop does nothing.
    atBoundary([&] { input_->drop(*item, event->dropAction()); });
    event->acceptProposedAction();
}

}  // namespace vx
