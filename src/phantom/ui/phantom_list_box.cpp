/*
 * Adapts the skinned list box to the collection's list interface, keeping text in a standard item
 * model with one row per entry and columns_ cells per row. Changes made by code set quiet_ so the
 * model's selection signal is ignored, and selectionMoved then notifies only when the lowest
 * selected row differs from shown_. Editing is limited to column 1: edit records the cell in
 * editing_, reads of that cell go to the open line editor, and writes to it wait in pending_ until
 * closeEditor applies them.
 */
#include "phantom/ui/phantom_list_box.h"

#include <QItemSelection>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardItemModel>
#include <algorithm>

#include "librarian/ui/qt_draw_surface.h"

namespace vx {

// A column count below one is raised to one, so addRow always has a first cell for the text; 0 or
// -3 both give one column.
PhantomListBox::PhantomListBox(int columns, bool multiSelect, QWidget* parent)
    : List_BoxClass(parent), columns_(std::max(1, columns)) {
    setColumnCount(columns_);
    setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked);
    // User selections arrive here; while quiet_ is set, the caller of selectRows or clearRows
    // decides on notification itself.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!quiet_) selectionMoved();
    });
}

void PhantomListBox::selectionMoved() {
    // The selected index is the lowest selected row, so extending a selection downward from row 2
    // keeps it at 2 and sends no second notice.
    const long long now = selectedIndex();
    if (now == shown_) return;
    shown_ = now;
    notifySelectionChanged();
}

void PhantomListBox::clearRows() {
    // quiet_ covers the editor close and the row removal, so the emptied selection raises nothing;
    // shown_ returns to -1 without a notice.
    quiet_ = true;
    if (QWidget* editor = openEditor()) closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    standardModel()->removeRows(0, standardModel()->rowCount());
    quiet_ = false;
    shown_ = -1;
    editing_ = QPersistentModelIndex();
    pending_.reset();
}

void PhantomListBox::addRow(const std::string& text) {
    QList<QStandardItem*> cells;
    // Only the first cell gets the text; the others start empty for setCell to fill.
    cells.append(new QStandardItem(latin1Text(text)));
    for (int c = 1; c < columns_; ++c) cells.append(new QStandardItem());
    standardModel()->appendRow(cells);
}

void PhantomListBox::setCell(long long row, int column, const std::string& text) {
    // Out-of-range rows or columns are ignored, just as cell answers an empty string for them.
    if (row < 0 || row >= rowCount() || column < 0 || column >= columns_) return;
    const QModelIndex at = standardModel()->index(static_cast<int>(row), column);
    // Rewriting the cell would replace what the user is typing.
    if (openEditor() && editing_ == at) {
        // Only the latest deferred text is kept; closeEditor writes it once the editor goes.
        pending_ = text;
        return;
    }
    standardModel()->setData(at, latin1Text(text));
}

std::string PhantomListBox::cell(long long row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columns_) return {};
    const QModelIndex at = standardModel()->index(static_cast<int>(row), column);
    // For the edited cell the editor's live text is returned, so the collection reads what is
    // being typed before it is committed.
    if (QLineEdit* editor = openEditor(); editor && editing_ == at) return latin1Bytes(editor->text());
    return latin1Bytes(at.data().toString());
}

long long PhantomListBox::rowCount() const { return standardModel()->rowCount(); }

long long PhantomListBox::selectedIndex() const {
    long long lowest = -1;
    for (const QModelIndex& i : selectionModel()->selectedRows())
        if (lowest < 0 || i.row() < lowest) lowest = i.row();
    return lowest;
}

void PhantomListBox::selectRow(long long row) { selectRows(row, row); }

// A first row outside the list clears the selection; last is clamped into first to rowCount-1, so
// on ten rows selectRows(3, 1) selects row 3 alone and selectRows(3, 99) selects rows 3 to 9.
void PhantomListBox::selectRows(long long first, long long last) {
    quiet_ = true;
    const long long rows = rowCount();
    if (first < 0 || first >= rows) {
        selectionModel()->clearSelection();
    } else {
        last = std::clamp(last, first, rows - 1);
        // One selection for the whole run: row by row is quadratic.
        const QItemSelection run(standardModel()->index(static_cast<int>(first), 0),
                                 standardModel()->index(static_cast<int>(last), columns_ - 1));
        selectionModel()->select(run, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // The current index moves to the first row without touching the selection, so keyboard
        // moves continue from there.
        selectionModel()->setCurrentIndex(standardModel()->index(static_cast<int>(first), 0),
                                          QItemSelectionModel::NoUpdate);
    }
    quiet_ = false;
    // One notice at most, after the whole change, and only if the lowest selected row moved.
    selectionMoved();
}

std::vector<long long> PhantomListBox::selectedRows() const {
    std::vector<long long> out;
    for (const QModelIndex& i : selectionModel()->selectedRows()) out.push_back(i.row());
    // The selection model's order is not row order, so the rows are sorted ascending.
    std::sort(out.begin(), out.end());
    return out;
}

bool PhantomListBox::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // Without a cellEdited handler, or on any column but 1, a double-click opens nothing.
    if (!cellEdited || index.column() != 1) return false;
    const QModelIndex nameCell = standardModel()->index(index.row(), 1);
    if (!List_BoxClass::edit(nameCell, trigger, event)) return false;
    editing_ = nameCell;
    if (QLineEdit* editor = openEditor()) {
        // Every keystroke reports the row, not only the commit, so the collection can follow the
        // name as it is typed.
        connect(editor, &QLineEdit::textEdited, this, [this] {
            if (cellEdited && editing_.isValid()) cellEdited(editing_.row());
        });
    }
    return true;
}

void PhantomListBox::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // The edited cell is saved before the base class closes the editor and editing_ is reset, so
    // deferred text still knows its cell.
    const QPersistentModelIndex was = editing_;
    List_BoxClass::closeEditor(editor, hint);
    editing_ = QPersistentModelIndex();
    // Deferred text from setCell overwrites whatever the editor committed.
    if (pending_ && was.isValid()) standardModel()->setData(was, latin1Text(*pending_));
    pending_.reset();
}

void PhantomListBox::keyPressEvent(QKeyEvent* event) {
    // Type-ahead would take the keys the window plays notes with.
    const bool printable = !event->text().isEmpty() && event->text().at(0).isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    // Ignored keys travel up to the window; keys with modifiers and non-printable keys such as
    // arrows still reach the list.
    if (printable) {
        event->ignore();
        return;
    }
    List_BoxClass::keyPressEvent(event);
}

// The editor over editing_: the index widget if it is a line edit, else the first visible or
// focused line edit directly on the viewport; null when no cell is being edited.
QLineEdit* PhantomListBox::openEditor() const {
    if (!editing_.isValid()) return nullptr;
    QWidget* w = indexWidget(editing_);
    if (auto* line = qobject_cast<QLineEdit*>(w)) return line;
    for (QLineEdit* line : viewport()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
        if (line->isVisible() || line->hasFocus()) return line;
    return nullptr;
}

}  // namespace vx
