#pragma once
// The owner-drawn list in Qt: a list view over a model that knows only its
// row count, each row painted by its owner through the row surface. Right
// presses, double clicks, drags and drops go to the owner (`ListInput`);
// printable keys are left to the window.
#include <QAbstractListModel>
#include <QListView>
#include <functional>

#include "librarian/owner_drawn_list.h"

namespace vx {

class RowCountModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : rows_; }
    QVariant data(const QModelIndex&, int) const override { return {}; }
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    void setRows(int rows);
    // One model reset: the views drop their selection.
    void resetRows(int rows);

private:
    int rows_ = 0;
};

class OwnerDrawnListView : public QListView, public OwnerDrawnList {
public:
    explicit OwnerDrawnListView(QWidget* parent = nullptr);

    // The picture a drag of row shows; unset shows none.
    std::function<QImage(long long row)> dragPicture;

    // OwnerDrawnList
    void setInput(ListInput* input) override { input_ = input; }
    long long rowCount() const override { return model_.rowCount(); }
    void setRowCount(long long rows) override;
    long long rowHeight() const override { return rowHeight_; }
    void setRowHeight(long long height) override;
    int listWidth() const override { return viewport()->width(); }
    long long listIndex() const override;
    void selectRows(const std::vector<long long>& rows) override;
    std::vector<long long> selectedRows() const override;
    void repaintRows() override { viewport()->update(); }
    long long rowAt(int x, int y) const override;
    void acceptOwnDrops(bool accept) override;
    int controlWidth() const override { return width(); }
    void resetRows(long long rows) override;
    void setShown(bool on) override { setVisible(on); }
    bool shown() const override { return !isHidden(); }
    int listTop() const override { return y(); }
    void setListHeight(int height) override { resize(width(), height); }
    void setScrollBarOn(bool on) override {
        setVerticalScrollBarPolicy(on ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    }
    void scrollToTop() override { QListView::scrollToTop(); }

    ListInput* input() const { return input_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    RowCountModel model_;
    ListInput* input_ = nullptr;
    long long rowHeight_ = 20;
    long long pressedRow_ = -1;
};

// A list view with the core object that owns its rows, made after the view
// and gone before it.
template <class Core>
class ListViewWith : public OwnerDrawnListView {
public:
    explicit ListViewWith(QWidget* parent = nullptr) : OwnerDrawnListView(parent), core_(*this) {}
    Core& core() { return core_; }

private:
    Core core_;
};

}  // namespace vx
