#pragma once
// A bank grid in its window: the owner-drawn list with the grid's logic
// behind it. The host sets the grid's events, then calls Event_Open.
#include <QImage>

#include "librarian/bank_grid.h"
#include "librarian/ui/owner_drawn_list_view.h"
#include "librarian/ui/qt_draw_surface.h"

namespace vx {

template <class Kind>
class BankGridView : public ListViewWith<BankGrid<Kind>> {
public:
    explicit BankGridView(QWidget* parent = nullptr) : ListViewWith<BankGrid<Kind>>(parent) {
        using View = OwnerDrawnListView;
        this->dragPicture = [this](long long row) -> QImage {
            const auto* record = Kind::record(row);
            if (!record) return {};
            return Drag_Program(*record, Kind::paintBank(), row, View::listWidth(), View::rowHeight());
        };
    }

    BankGrid<Kind>& grid() { return this->core(); }
};

using ProgramBankGridView = BankGridView<ProgramBankGrid>;
using ComboBankGridView = BankGridView<ComboBankGrid>;

}  // namespace vx
