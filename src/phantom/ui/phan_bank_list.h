#pragma once
// The bank list of a phantom collection's windows: two columns (number and
// name), at most one row selected, its rows lent to the collection. Rows show
// the LCD strip, the selected row a solid blue, black below the rows. A
// double-click on the selected row edits that bank's name in place, and every
// change of the typed text renames the bank (the collection ignores it in the
// factory view).
#include "phantom/phantom_collection.h"
#include "widgets/ui/list_box_class.h"

class QMouseEvent;

namespace vx {

class ListBoxRows;

template <class Collection>
class Phan_BankListClass : public List_BoxClass {
public:
    explicit Phan_BankListClass(QWidget* parent = nullptr);

    // What the collection fills and reads (populate).
    ListBoxRows& rows() const { return *rows_; }
    // The row the last double-click opened for editing.
    long long Lastrow = 0;
    // Paints every row again.
    void RefreshMe() { viewport()->update(); }

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void nameEdited(int column);

    ListBoxRows* rows_ = nullptr;
};

using Phan_P_BankListClass = Phan_BankListClass<Phantom_P_Class>;
using Phan_C_BankListClass = Phan_BankListClass<Phantom_C_Class>;

extern template class Phan_BankListClass<Phantom_P_Class>;
extern template class Phan_BankListClass<Phantom_C_Class>;

}  // namespace vx
