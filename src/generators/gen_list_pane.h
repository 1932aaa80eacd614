#pragma once
// The answers of a generator page's lists, for programs and combos alike:
// the row height, each row's bank and number, the record painted in each
// row and the drags. A parent or source list shows stored records at each
// row's own bank and number; the offspring list shows the offspring copy and
// the top list the kept offspring, row r being entry r.
#include "librarian/drag_coordinators.h"
#include "librarian/grid_list_box.h"
#include "records/t4_combo.h"
#include "records/t4_program.h"
#include "widgets/draw_surface.h"

namespace vx {

enum class GenListRole { Source, Offspring, Top };

template <class Record>
struct GenListKind;

template <>
struct GenListKind<T4_Program> {
    using Box = List_prgBox_Class;
    using Drag = ProgramDrag;
    static constexpr long long kOffspringBank = 4;
    static constexpr long long kTopBank = 5;
    static drag_Class_Prg* coordinator() { return New_LIBW_Module::DRAG_P.get(); }
};

template <>
struct GenListKind<T4_Combo> {
    using Box = List_cmbBox_Class;
    using Drag = ComboDrag;
    static constexpr long long kOffspringBank = 1;
    static constexpr long long kTopBank = 2;
    static drag_Class_Cmb* coordinator() { return New_LIBW_Module::DRAG_C.get(); }
};

template <class Record>
class GenListPane {
public:
    using Kind = GenListKind<Record>;
    using Box = typename Kind::Box;
    static constexpr long long kSourceRowHeight = 32;
    static constexpr long long kListRowHeight = 20;

    // Answers the box's questions from now on; the host keeps ACTION.
    GenListPane(Box& box, GenListRole role);

    GenListRole role() const { return role_; }
    long long rowHeight() const { return role_ == GenListRole::Source ? kSourceRowHeight : kListRowHeight; }
    long long get_BankNo(long long row) const;
    long long get_ProgNo(long long row) const;
    // The record row shows, or null for a row past the list or a record that
    // is missing or not whole.
    const Record* recordOf(long long row) const;
    // The record's own row drawing, or a black cell where there is none.
    void CellPaint(DrawSurface& g, long long row, bool selected) const;
    bool DragRow(DragItem& item, long long row);
    // The top list alone takes drops: they become kept offspring.
    void DropObject(const DragItem& item);

private:
    bool listed(long long row) const;

    Box& box_;
    GenListRole role_;
};

extern template class GenListPane<T4_Program>;
extern template class GenListPane<T4_Combo>;

}  // namespace vx
