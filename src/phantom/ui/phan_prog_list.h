#pragma once
// The entry list of a phantom collection's windows: four columns (number,
// name, category, send icon), several rows selected, its rows lent to the
// collection. Rows are striped, the selected rows' number and name blue, and
// the send icon shows in every row up to the last entry, also below the rows.
// A click on the category opens the category menu, on the icon sends the
// entry for editing; a double-click renames the entry in place; the right
// button opens the collection's entry menu; selected rows drag out through
// the kind's coordinator.
#include <functional>
#include <string>

#include "librarian/list_drags.h"
#include "phantom/phantom_collection.h"
#include "widgets/ui/list_box_class.h"

class QMouseEvent;

namespace vx {

class ListBoxRows;

template <class Collection>
class Phan_ProgListClass : public List_BoxClass {
public:
    static constexpr int kIconLeft = 4;
    static constexpr int kIconTop = 4;

    explicit Phan_ProgListClass(QWidget* parent = nullptr);

    // What the collection fills and reads (populate).
    ListBoxRows& rows() const { return *rows_; }
    // The row the last double-click opened for editing.
    long long Lastrow = 0;
    // "Sent: " and the entry's name after a send by its icon; unset: nothing.
    std::function<void(const std::string&)> updateStatus;

    // The stripe of a row and the fill of a selected row's number and name.
    static QColor stripe(long long row);
    static QColor selectedFill() { return QColor(0, 147, 217); }

protected:
    bool paintCellBack(QPainter& g, const QRect& cell, const QModelIndex& index, bool selected,
                       QColor& text) const override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // True when the press was taken and the list must not select.
    bool cellClick(long long row, int column);
    void send(long long row);
    void nameEdited(int column);
    void paintIcon(QPainter& g, const QRect& cell) const;

    ListBoxRows* rows_ = nullptr;
    ListDragEvents drags_;
};

using Phan_P_ProgListClass = Phan_ProgListClass<Phantom_P_Class>;
using Phan_C_ProgListClass = Phan_ProgListClass<Phantom_C_Class>;

extern template class Phan_ProgListClass<Phantom_P_Class>;
extern template class Phan_ProgListClass<Phantom_C_Class>;

}  // namespace vx
