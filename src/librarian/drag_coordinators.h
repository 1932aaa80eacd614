#pragma once
// The program and combo drag coordinators: one of each, made by the open
// event and kept until exit. A drag item carries no records: the coordinator
// holds copies of the dragged rows' records and where they came from, the
// item only a tag naming the kind of list and the live drag's id.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "base/timer.h"
#include "librarian/drag_registry.h"
#include "librarian/library_store.h"
#include "librarian/owner_drawn_list.h"
#include "phantom/phantom_collection.h"
#include "records/t4_combo.h"
#include "records/t4_program.h"
#include "widgets/draw_surface.h"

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
    // The record a generator list row names: banks 0-3, 4 the offspring
    // copy, 5 the top offspring.
    static const Record* listed(long long bank, long long number);
    static constexpr int kProgress = 0;  // the progress notice's index
    static bool validBank(long long bank) { return bank >= 0 && bank <= 3; }
    static std::string slotLabel(long long bank, long long slot);
    static void write(Record& record, long long bank, long long slot, bool select) {
        record.pWrite(bank, slot, select);
    }
    static void displayBanks();
    static Library_pClass& store();
    static Phantom_P_Class* phantoms();
    static void displayCats();
    static void refreshLibGrid();
    static bool addToTop(const Record& record);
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
    // Bank 0 the combo bank, 1 the offspring copy, 2 the top offspring.
    static const Record* listed(long long bank, long long number);
    static constexpr int kProgress = 1;
    static bool validBank(long long) { return true; }  // one bank, whatever is passed
    static std::string slotLabel(long long, long long slot) { return std::to_string(slot + 1); }
    static void write(Record& record, long long, long long slot, bool select) { record.cWrite(0, slot, select); }
    static void displayBanks();
    static Library_cClass& store();
    static Phantom_C_Class* phantoms();
    static void displayCats();
    static void refreshLibGrid();
    static bool addToTop(const Record& record);
};

// Progress of a drop's bank writes: index 0 program, 1 combo; value the
// slots written so far; text "<written> of <all>", "" once the last is written.
inline constexpr const char* kDropProgressTopic = "drop.progress";

template <class Kind>
class DragCoordinator {
public:
    using Record = typename Kind::Record;
    static constexpr int kPictureWidth = 160;
    static constexpr int kPictureHeight = 48;
    static constexpr int kSlots = 128;

    DragCoordinator();
    ~DragCoordinator();
    DragCoordinator(const DragCoordinator&) = delete;
    DragCoordinator& operator=(const DragCoordinator&) = delete;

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
    // A generator's parent or source list: copies of the records the
    // selected rows show, at each row's own bank and number, carried as
    // offspring are (plain copies, no source slot).
    bool drag_row_GEN(OwnerDrawnList& list, DragItem& item, long long row, const std::vector<long long>& BANK,
                      const std::vector<long long>& PROG);
    // The library's current category; category is only the noted source.
    // A negative row answers false untouched.
    bool drag_row_LIBLIST(DragItem& item, OwnerDrawnList& list, long long category, long long row);
    // The entries of the phantom bank on show.
    bool drag_row_PHAN(OwnerDrawnList& list, DragItem& item, long long row);
    // The same for a list that gives its selected rows, ascending.
    bool drag_row_PHAN(const std::vector<long long>& selected, DragItem& item, long long row);

    // True refuses a drop carrying tag on a list whose own drags carry
    // ownTag; a refusal of a loaded coordinator empties it.
    bool DRAG_CANCEL(const std::string& tag, const std::string& ownTag);
    // Whether item is the drag these records were collected for.
    bool carries(const DragItem& item) const;

    // The drag picture, kPictureWidth x kPictureHeight: the LCD picture,
    // the first carried name and, for several, "... " and the last.
    void get_DragPicture(DrawSurface& g) const;

    // A drop on a bank grid showing bank (combos: the combo bank). A drag of
    // the grid's own kind (ownTag) exchanges its one record with the target
    // row; any other overwrites slots from the target row on, asking first
    // for several records. Only the live drag these records were collected
    // for is taken. The writes run one slot per scheduler turn from what the
    // drop took, behind any drop still writing.
    void drop_toBanks(OwnerDrawnList& list, const DragItem& item, long long bank, const std::string& ownTag);
    // A drop on the library grid (ownTag "drag lib  prg", category the
    // current one) or on a category tile (its category, the item's own tag):
    // one record of the grid's own kind swaps two entries of the category;
    // any other drag's records are added to the category, and the librarian
    // window shows its categories again. Nothing goes to the instrument.
    void drop_toLibList(const DragItem& item, long long category, const std::string& ownTag);
    // A drop on the entry list of the phantom bank on show: any other list's
    // records overwrite the entries from the selected one on, after a
    // question; one of the list's own swaps two entries. Nothing while the
    // factory banks are shown.
    void drop_toPhantom(const DragItem& item);
    // A drop on a genetics panel's top offspring: each record is added there
    // in order; a refusing store ends the drop and the records stay.
    void drop_toTopKids(const DragItem& item);

    // Drops still writing or waiting, the running one included.
    std::size_t pendingDrops() const { return jobs_.size(); }

private:
    struct Write {
        long long bank;
        long long slot;
        bool select;
        Record record;
    };
    struct Job {
        std::vector<Write> writes;
        std::size_t next = 0;
        bool displayBanks = false;
        std::int64_t dragId = 0;  // the drag the records came from
    };
    void Drag_End();
    void Drag_End_Lib(long long category);
    void add_ToPhantom();
    void Drag_End_Phan();
    void queue(Job job);
    void writeNext();
    bool validSlot(long long bank, long long slot) const {
        return Kind::validBank(bank) && slot >= 0 && slot < kSlots && Kind::bank(bank, slot);
    }

    std::deque<Job> jobs_;
    Timer writer_;

    template <class Fetch>
    bool collect(const std::vector<long long>& rows, DragItem& item, const std::string& tag, Fetch fetch);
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
