#pragma once
// The program and combo drag coordinators: one of each, made by the open
// event and kept until exit. A drag item carries no records: the coordinator
// holds copies of the dragged rows' records and where they came from, the
// item only a tag naming the kind of list and the live drag's id.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "librarian/drag_registry.h"
#include "librarian/draw_surface.h"
#include "librarian/owner_drawn_list.h"
#include "records/t4_combo.h"
#include "records/t4_program.h"

namespace vx {

// The tags a drag item carries: the kind of list the drag came from.
namespace DragTag {
inline constexpr const char* kOverview = "drag prx prg";
inline constexpr const char* kBank = "drag bank prg";
inline constexpr const char* kLibrary = "drag lib  prg";
inline constexpr const char* kTopOffspring = "drag top  prg";
inline constexpr const char* kOffspring = "drag kid  prg";
inline constexpr const char* kPhantom = "drag phan prg";
}  // namespace DragTag

// Where each kind's drags read their records. Null for an entry that does
// not exist.
struct ProgramDrag {
    using Record = T4_Program;
    static constexpr DragKind kKind = DragKind::Program;
    static constexpr bool kBanks = true;  // positions name a bank as well as a row
    static const Record* bank(long long bank, long long slot);
    static const Record* keeper(long long index);
    static const Record* offspring(long long index);
    static const Record* phantom(long long index);
    static Bytes library(long long index);
    static bool fileInLibrary(Bytes& record, long long cat);
    static void DISPLAY_CATS();
};

struct ComboDrag {
    using Record = T4_Combo;
    static constexpr DragKind kKind = DragKind::Combo;
    static constexpr bool kBanks = false;
    static const Record* bank(long long bank, long long slot);
    static const Record* keeper(long long index);
    static const Record* offspring(long long index);
    static const Record* phantom(long long index);
    static Bytes library(long long index);
    static bool fileInLibrary(Bytes& record, long long cat);
    static void DISPLAY_CATS();
};

template <class Kind>
class DragCoordinator {
public:
    using Record = typename Kind::Record;
    static constexpr int kPictureWidth = 160;
    static constexpr int kPictureHeight = 48;

    // Source (A) and target (B) of the drag: a bank (a library category, 0
    // for a phantom bank) and a row; -1 when none was noted. The combo
    // coordinator notes rows only.
    std::int64_t exBn_A = -1;
    std::int64_t exPr_A = -1;
    std::int64_t exBn_B = -1;
    std::int64_t exPr_B = -1;
    // The carried records, in the source list's row order; each has a block
    // of its own.
    std::vector<Record> DRAG;
    std::int64_t DRAG_COUNT = 0;
    // The drag the records were collected for; 0 for none.
    std::int64_t DRAG_ID = 0;

    // A negative row changes nothing.
    void Source_A(long long bank, long long row);
    void Source_B(long long bank, long long row);
    void reset();
    // Appends a copy of the record's block only (no label, no filter flags).
    void add_Program(const Record& record, bool restart);

    // Drag starts: each carries copies of the list's selected rows (row i
    // is entry i of the list's store), notes the source, writes the tag,
    // kind and live id into the item and answers whether the drag starts.
    // No selected row, or a selected entry that is missing or not a whole
    // record, starts nothing and leaves the coordinator empty.
    //
    // A bank grid: the tag is the caller's; combos read the combo bank
    // whatever bank is passed. A negative row answers false untouched.
    bool drag_row_PRG(OwnerDrawnList& list, DragItem& item, const std::string& tag, long long bank, long long row);
    bool drag_row_TOPKIDS(OwnerDrawnList& list, DragItem& item, long long row);
    bool drag_row_KIDS(OwnerDrawnList& list, DragItem& item, long long row);
    // The library's current category; category is only the noted source.
    // A negative row answers false untouched.
    bool drag_row_LIBLIST(DragItem& item, OwnerDrawnList& list, long long category, long long row);
    // The entries of the phantom bank on show.
    bool drag_row_PHAN(OwnerDrawnList& list, DragItem& item, long long row);

    // True refuses a drop carrying tag on a list whose own drags carry
    // ownTag; a refusal of a loaded coordinator empties it.
    bool DRAG_CANCEL(const std::string& tag, const std::string& ownTag);
    // Whether item is the drag these records were collected for.
    bool carries(const DragItem& item) const;

    // The drag picture, kPictureWidth x kPictureHeight: the LCD picture,
    // the first carried name and, for several, "... " and the last.
    void get_DragPicture(DrawSurface& g) const;

    // A drop on a library list or a category tile: copies of the carried
    // records go to the end of cat, each stamped with it; the window shows
    // its categories again and the coordinator forgets the drag. Only the
    // drag the records were collected for; a category outside the library
    // adds nothing.
    void drop_toLibList(const DragItem& item, long long cat, const std::string& tag);

    // Until the drops exist: a drop on a bank grid does nothing.
    void drop_toBanks(OwnerDrawnList&, const DragItem&, long long /*bank*/, const std::string& /*tag*/) {}

private:
    template <class Fetch>
    bool collect(OwnerDrawnList& list, DragItem& item, const std::string& tag, Fetch fetch);
};

using drag_Class_Prg = DragCoordinator<ProgramDrag>;
using drag_Class_Cmb = DragCoordinator<ComboDrag>;

extern template class DragCoordinator<ProgramDrag>;
extern template class DragCoordinator<ComboDrag>;

namespace New_LIBW_Module {

inline std::unique_ptr<drag_Class_Prg> DRAG_P;
inline std::unique_ptr<drag_Class_Cmb> DRAG_C;

inline void reset() {
    DRAG_P.reset();
    DRAG_C.reset();
}

}  // namespace New_LIBW_Module
}  // namespace vx
