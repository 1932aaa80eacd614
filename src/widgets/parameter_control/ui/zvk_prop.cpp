/*
 * Keeps at most one property window alive through a guarded pointer. instance() builds and shows
 * the window when none exists. PROPERT refills the window's two-column table from the control's
 * propertyRows and brings it to the front. The window deletes itself when closed, so the pointer
 * turns null and the next call builds a fresh window.
 */
#include "widgets/parameter_control/ui/zvk_prop.h"

#include <QHeaderView>
#include <QPointer>
#include <QTableWidget>

#include "widgets/parameter_control/zvk_con.h"

namespace vx {
namespace {

// Becomes null by itself when the window is deleted on close, which is how instance() and
// existing() tell that none is open.
QPointer<ZVKprop> openWindow;

}  // namespace

ZVKprop::ZVKprop()
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                           Qt::CustomizeWindowHint),
      lb_(new QTableWidget(0, 2, this)) {
    // Closing destroys the window rather than hiding it, so the next instance() call creates a new
    // one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Control Property");
    setFixedSize(271, 394);
    lb_->setGeometry(0, 0, 271, 394);
    lb_->horizontalHeader()->hide();
    lb_->verticalHeader()->hide();
    // Labels get 200 of the 271 pixels; the value column stretches over the rest.
    lb_->setColumnWidth(0, 200);
    lb_->horizontalHeader()->setStretchLastSection(true);
    lb_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lb_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lb_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lb_->setSelectionMode(QAbstractItemView::SingleSelection);
    lb_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lb_->setDragDropMode(QAbstractItemView::NoDragDrop);
}

ZVKprop& ZVKprop::instance() {
    if (!openWindow) {
        openWindow = new ZVKprop;
        openWindow->show();
    }
    return *openWindow;
}

ZVKprop* ZVKprop::existing() { return openWindow.data(); }

void PROPERT(const ZvkCon& control) {
    ZVKprop& window = ZVKprop::instance();
    QTableWidget* lb = window.LB();
    // Clearing to zero first drops the previous control's items before the new row count creates
    // empty rows.
    lb->setRowCount(0);
    const auto rows = control.propertyRows();
    lb->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const auto& [label, value] = rows[static_cast<std::size_t>(r)];
        lb->setItem(r, 0, new QTableWidgetItem(QString::fromStdString(label)));
        lb->setItem(r, 1, new QTableWidgetItem(QString::fromStdString(value)));
    }
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace vx
