/*
 * Holds a skinned list's rows as byte strings in a table model that the list shows, and lends the
 * same rows to a core module through the PhantomList calls. Each row keeps one string per header
 * and a bit mask of its editable columns, and cells are shown and edited as Latin-1 text. The
 * selection lives in the list's selection model: the module's calls read and set it there, and a
 * watch on it calls notifySelectionChanged only when the first selected row moves. While a cell's
 * editor is open, that cell is read from the editor's text rather than the stored string.
 */
#include "widgets/ui/list_box_rows.h"

#include <QItemSelectionModel>
#include <algorithm>

#include "widgets/ui/list_box_class.h"

namespace vx {
namespace {

// Each byte becomes one character and back, so bytes 0-255 round-trip; characters outside Latin-1
// do not keep their value in bytes().
QString text(const std::string& bytes) { return QString::fromLatin1(bytes.data(), qsizetype(bytes.size())); }
std::string bytes(const QString& text) { return text.toLatin1().toStdString(); }

// Editable flags live in an unsigned mask shifted by the column, so only columns below this take a
// flag; setCellEditable ignores higher columns and isEditable reports them as not editable.
constexpr int kEditableColumns = 32;  // one bit each

}  // namespace

ListBoxRows::ListBoxRows(List_BoxClass* list, const QStringList& headers)
    : QAbstractTableModel(list), list_(list), headers_(headers) {
    // The selection model is read only after setModel, so the watch lands on the selection model
    // made for this model.
    list_->setModel(this);
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { selectionMoved(); });
}

bool ListBoxRows::has(long long row, int column) const {
    // Every cell access checks bounds here; a negative row, a negative column or anything past the
    // last row or header gives false.
    return row >= 0 && row < rowCount() && column >= 0 && column < headers_.size();
}

// Comparing with lastSelected_ turns many selectionChanged signals into one notice per move of the
// first selected row: extending a selection downward from row 3 keeps 3 as the first row and stays
// quiet.
void ListBoxRows::selectionMoved() {
    const long long now = selectedIndex();
    if (now == lastSelected_) return;
    lastSelected_ = now;
    notifySelectionChanged();
}

void ListBoxRows::clearRows() {
    beginResetModel();
    rows_.clear();
    // Resetting to -1 makes the next selection of any row, row 0 included, count as a move.
    lastSelected_ = -1;  // clearing never calls back
    endResetModel();
}

void ListBoxRows::addRow(const std::string& first) {
    // Rows go on the end, and beginInsertRows names just that one new row so views can add it
    // without a reset.
    const int at = static_cast<int>(rows_.size());
    beginInsertRows({}, at, at);
    Row row;
    // Every row gets one cell per header, all empty but the first; with no headers the text is
    // dropped.
    row.cells.resize(static_cast<std::size_t>(headers_.size()));
    if (!row.cells.empty()) row.cells[0] = first;
    rows_.push_back(std::move(row));
    endInsertRows();
}

void ListBoxRows::fillRows(const std::vector<std::vector<std::string>>& rows) {
    beginResetModel();
    rows_.clear();
    rows_.reserve(rows.size());
    for (const auto& cells : rows) {
        Row row;
        row.cells = cells;
        // Short rows are padded with empty cells and long ones are cut to the header count, so the
        // has() bounds fit every row.
        row.cells.resize(static_cast<std::size_t>(headers_.size()));
        rows_.push_back(std::move(row));
    }
    lastSelected_ = -1;
    endResetModel();
}

void ListBoxRows::setCell(long long row, int column, const std::string& value) {
    if (!has(row, column)) return;
    rows_[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(column)] = value;
    // With the cell's editor open, the stored value changes but views are not told, and cell()
    // goes on returning the editor's text until the editor closes.
    const QModelIndex i = index(static_cast<int>(row), column);
    // An open editor keeps what is typed in it.
    if (list_->editedCell() != i) emit dataChanged(i, i);
}

std::string ListBoxRows::cell(long long row, int column) const {
    if (!has(row, column)) return {};
    const QModelIndex edited = list_->editedCell();
    // While a cell is being edited, its typed text wins over the stored one and is converted back
    // to bytes.
    if (edited.isValid() && edited.row() == row && edited.column() == column) return bytes(list_->editedText());
    return rows_[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(column)];
}

void ListBoxRows::setCellEditable(long long row, int column, bool editable) {
    if (!has(row, column) || column >= kEditableColumns) return;
    unsigned& bits = rows_[static_cast<std::size_t>(row)].editable;
    // For example, column 3 gives mask 8; editable sets that bit and false clears it, leaving the
    // other columns' bits as they were.
    const unsigned bit = 1u << column;
    bits = editable ? bits | bit : bits & ~bit;
}

bool ListBoxRows::isEditable(long long row, int column) const {
    return has(row, column) && column < kEditableColumns &&
           (rows_[static_cast<std::size_t>(row)].editable & (1u << column)) != 0;
}

long long ListBoxRows::selectedIndex() const {
    const auto rows = selectedRows();
    // This is the lowest selected row, since selectedRows sorts, or -1 with nothing selected.
    return rows.empty() ? -1 : rows.front();
}

void ListBoxRows::selectRow(long long row) { selectRows(row, row); }

void ListBoxRows::selectRows(long long first, long long last) {
    QItemSelectionModel* s = list_->selectionModel();
    if (!s) return;
    // A first row outside the list clears the selection, so selectRow(-1) deselects.
    if (first < 0 || first >= rowCount() || rows_.empty()) {
        s->clearSelection();
        return;
    }
    // last is pulled into first..last row: selectRows(2, 99) on 5 rows selects rows 2-4, and
    // selectRows(4, 1) selects only row 4.
    last = std::clamp(last, first, rowCount() - 1);
    // The range covers every column, so the selection model's selectedRows counts these rows as
    // selected.
    const QItemSelection range(index(static_cast<int>(first), 0),
                               index(static_cast<int>(last), static_cast<int>(headers_.size()) - 1));
    s->select(range, QItemSelectionModel::ClearAndSelect);
    // The arrow keys go on from the row selected.
    s->setCurrentIndex(index(static_cast<int>(first), 0), QItemSelectionModel::NoUpdate);
}

std::vector<long long> ListBoxRows::selectedRows() const {
    std::vector<long long> out;
    if (const QItemSelectionModel* s = list_->selectionModel())
        for (const QModelIndex& i : s->selectedRows()) out.push_back(i.row());
    std::sort(out.begin(), out.end());
    return out;
}

int ListBoxRows::rowCount(const QModelIndex& parent) const {
    // The table is flat: only the invisible root has rows or columns.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ListBoxRows::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(headers_.size());
}

QVariant ListBoxRows::data(const QModelIndex& i, int role) const {
    // The display and edit roles both give the cell text; any other role, or a cell outside the
    // table, gives an empty QVariant.
    if (!has(i.row(), i.column()) || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    return text(rows_[static_cast<std::size_t>(i.row())].cells[static_cast<std::size_t>(i.column())]);
}

bool ListBoxRows::setData(const QModelIndex& i, const QVariant& value, int role) {
    // A view's edit is taken only by a cell marked with setCellEditable; the stored string is
    // replaced and the change is announced.
    if (role != Qt::EditRole || !isEditable(i.row(), i.column())) return false;
    rows_[static_cast<std::size_t>(i.row())].cells[static_cast<std::size_t>(i.column())] = bytes(value.toString());
    emit dataChanged(i, i);
    return true;
}

QVariant ListBoxRows::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= headers_.size())
        return {};
    return headers_[section];
}

Qt::ItemFlags ListBoxRows::flags(const QModelIndex& i) const {
    if (!has(i.row(), i.column())) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (isEditable(i.row(), i.column())) f |= Qt::ItemIsEditable;
    // When the draggable flag is set, it applies to every cell alike.
    if (draggable_) f |= Qt::ItemIsDragEnabled;
    return f;
}

}  // namespace vx
