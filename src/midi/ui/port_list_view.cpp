/*
 * Shows one of the core's port lists as a two-column table: a row number counted from 1 and the
 * port name. The model copies the names from the list its source returns and resets only when they
 * differ; the view then selects the list's selected row. Rows the user picks are emitted as
 * rowChosen. reload sets syncing_ so its own selection changes are not reported back to the core.
 */
#include "midi/ui/port_list_view.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "app/ui/appearance.h"

namespace vx {

PortListModel::PortListModel(Source source, QObject* parent)
    : QAbstractTableModel(parent), source_(std::move(source)) {}

int PortListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int PortListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant PortListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    QString name = QString::fromStdString(rows_[static_cast<std::size_t>(index.row())]);
    // The name column is wider than the list: the whole name shows as a tooltip.
    if (role == Qt::ToolTipRole) return name;
    if (role != Qt::DisplayRole) return {};
    // Column 0 numbers rows from 1, so row 0 shows "1".
    return index.column() == 0 ? QString::number(index.row() + 1) : name;
}

void PortListModel::reload() {
    // No source, or a source returning null, counts as an empty list.
    const MIDI_IO::PortList* list = source_ ? source_() : nullptr;
    std::vector<std::string> rows = list ? list->rows : std::vector<std::string>{};
    // Unchanged rows skip the reset, which would otherwise drop the view's selection and scroll
    // position.
    if (rows == rows_) return;
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

void PortCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& given, const QModelIndex& index) const {
    QStyleOptionViewItem option(given);
    // Clips the cell to the viewport, so the name column, wider than the list, ends its elided
    // text at the visible edge.
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
        option.rect.setRight(std::min(option.rect.right(), view->viewport()->width() - 1));
    // The dark appearance uses the style's drawing. The light one fills the cell, overlays the
    // highlight when selected, and draws the elided caption with a 4-pixel left inset.
    if (Appearance::isDark()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    painter->fillRect(option.rect, QColor::fromRgb(kCell));
    if (selected) painter->fillRect(option.rect, option.palette.brush(QPalette::Active, QPalette::Highlight));
    painter->setFont(option.font);
    painter->setPen(QColor::fromRgb(selected ? kSelectedText : kText));
    const QRect text = option.rect.adjusted(4, 0, -2, 0);
    const QString caption = index.data(Qt::DisplayRole).toString();
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                      option.fontMetrics.elidedText(caption, Qt::ElideRight, text.width()));
    painter->restore();
}

PortListView::PortListView(PortListModel::Source source, QWidget* parent)
    : QTableView(parent), model_(new PortListModel(source, this)), source_(std::move(source)) {
    setModel(model_);
    setItemDelegate(new PortCellDelegate(this));
    QFont f = font();
    f.setPixelSize(kFontPixels);
    setFont(f);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(kRowHeight);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setMinimumSectionSize(kNumberColumnWidth);
    horizontalHeader()->resizeSection(0, kNumberColumnWidth);
    horizontalHeader()->resizeSection(1, kNameColumnWidth);
    // No header is shown; were it, a press on it would sort nothing.
    horizontalHeader()->setSectionsClickable(false);
    setSortingEnabled(false);
    setShowGrid(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWordWrap(false);
    // Only a selection landing on a row is reported; a cleared selection emits nothing.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (syncing_) return;
        int row = selectedRow();
        if (row >= 0) emit rowChosen(row);
    });
}

int PortListView::selectedRow() const {
    const auto rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void PortListView::mousePressEvent(QMouseEvent* event) {
    const int before = selectedRow();
    QTableView::mousePressEvent(event);
    // A press on the row already selected changes no selection: it is
    // chosen all the same.
    const QModelIndex at = indexAt(event->position().toPoint());
    // A press on the row already selected fires no selectionChanged, so the row before and after
    // the press is compared; a left press that keeps that same row still emits rowChosen.
    if (event->button() == Qt::LeftButton && at.isValid() && at.row() == before && selectedRow() == before)
        emit rowChosen(before);
}

void PortListView::updateGeometries() {
    QTableView::updateGeometries();
    // With the horizontal bar off and its range pinned to zero, the wide name column can never
    // scroll sideways, whatever the base class computed.
    horizontalScrollBar()->setRange(0, 0);
}

void PortListView::reload() {
    // syncing_ stays set through the model reset and the reselection, so neither reaches the core
    // as a choice.
    syncing_ = true;
    model_->reload();
    horizontalHeader()->resizeSection(0, kNumberColumnWidth);
    horizontalHeader()->resizeSection(1, kNameColumnWidth);
    const MIDI_IO::PortList* list = source_ ? source_() : nullptr;
    int want = list ? list->selected : -1;
    if (want != selectedRow()) {
        // A selected index outside the rows, such as -1, clears the selection instead.
        if (want >= 0 && want < model_->rowCount())
            selectRow(want);
        else
            clearSelection();
    }
    syncing_ = false;
}

}  // namespace vx
