#pragma once
// A bank grid in its window: the owner-drawn list with the grid's logic
// behind it. The host sets the grid's events, then calls Event_Open.
#include <QImage>

#include "librarian/bank_grid.h"
#include "librarian/ui/owner_drawn_list_view.h"
#include "librarian/ui/qt_draw_surface.h"

namespace vx {

template <class Kind>
class BankGridView : public OwnerDrawnListView {
public:
    explicit BankGridView(QWidget* parent = nullptr) : OwnerDrawnListView(parent), grid_(*this) {
        dragPicture = [this](long long row) -> QImage {
            const auto* record = Kind::record(row);
            if (!record) return {};
            return Drag_Program(*record, Kind::paintBank(), row, listWidth(), rowHeight());
        };
    }

    BankGrid<Kind>& grid() { return grid_; }

private:
    BankGrid<Kind> grid_;
};

using ProgramBankGridView = BankGridView<ProgramBankGrid>;
using ComboBankGridView = BankGridView<ComboBankGrid>;

}  // namespace vx
