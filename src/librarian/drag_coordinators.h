#pragma once
// The program and combo drag-and-drop coordinators: one of each, made by the
// open event and kept until exit.
#include <memory>
#include <string>

#include "librarian/drag_registry.h"
#include "librarian/owner_drawn_list.h"

namespace vx {

// Until the coordinators exist: they take a bank grid's drag events as its
// window hands them on, start no drag and take no drop.
class BankDragEvents {
public:
    // True starts a drag of the list's selected rows from row.
    bool drag_row_PRG(OwnerDrawnList&, DragItem&, const std::string& /*tag*/, long long /*bank*/, long long /*row*/) {
        return false;
    }
    // The row a drag is over.
    void Source_B(long long /*bank*/, long long /*row*/) {}
    void drop_toBanks(OwnerDrawnList&, const DragItem&, long long /*bank*/, const std::string& /*tag*/) {}
};

class drag_Class_Prg : public BankDragEvents {};
class drag_Class_Cmb : public BankDragEvents {};

namespace New_LIBW_Module {

inline std::unique_ptr<drag_Class_Prg> DRAG_P;
inline std::unique_ptr<drag_Class_Cmb> DRAG_C;

inline void reset() {
    DRAG_P.reset();
    DRAG_C.reset();
}

}  // namespace New_LIBW_Module
}  // namespace vx
