#pragma once
// A bank grid in its window: the owner-drawn list with the grid's logic
// behind it. The host sets the grid's events, then calls Event_Open; its
// drags show the picture of the coordinator of the grid's kind.
#include "librarian/bank_grid.h"
#include "librarian/ui/drag_coordinator_picture.h"
#include "librarian/ui/owner_drawn_list_view.h"

namespace vx {

template <class Kind>
class BankGridView : public ListViewWith<BankGrid<Kind>> {
public:
    explicit BankGridView(QWidget* parent = nullptr) : ListViewWith<BankGrid<Kind>>(parent) {
        this->dragPicture = [](long long) { return get_DragPicture(Kind::kDragKind); };
    }

    BankGrid<Kind>& grid() { return this->core(); }
};

using ProgramBankGridView = BankGridView<ProgramBankGrid>;
using ComboBankGridView = BankGridView<ComboBankGrid>;

}  // namespace vx
