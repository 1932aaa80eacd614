#pragma once
// A library grid in its window: the owner-drawn list with the grid's logic
// behind it, in a two-pixel frame so that rows × row height + 4 fits the rows
// exactly. The host sets the grid's events, then calls Event_Open.
#include <QFrame>
#include <QImage>
#include <type_traits>

#include "librarian/library_grid.h"
#include "librarian/module_list.h"
#include "librarian/ui/library_drag_picture.h"
#include "librarian/ui/owner_drawn_list_view.h"

namespace vx {

template <class Kind>
class LibraryGridView : public ListViewWith<LibraryGrid<Kind>> {
public:
    static constexpr int kFrame = 2;

    explicit LibraryGridView(QWidget* parent = nullptr) : ListViewWith<LibraryGrid<Kind>>(parent) {
        this->setFrameStyle(QFrame::Box | QFrame::Plain);
        this->setLineWidth(kFrame);
        // The drag list the host filled for the drag names what is carried.
        this->dragPicture = [this](long long row) -> QImage {
            return get_DragPicture(library(), row, this->controlWidth(), this->rowHeight());
        };
    }

    LibraryGrid<Kind>& grid() { return this->core(); }

private:
    static auto& library() {
        if constexpr (std::is_same_v<Kind, ProgramLibraryKind>)
            return Module_List::P_LIB;
        else
            return Module_List::C_LIB;
    }
};

using ProgramLibraryGridView = LibraryGridView<ProgramLibraryKind>;
using ComboLibraryGridView = LibraryGridView<ComboLibraryKind>;

}  // namespace vx
