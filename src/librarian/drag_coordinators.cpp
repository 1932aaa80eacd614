/*
 * Runs drag and drop of programs or combos between bank lists, offspring lists, the library list
 * and phantom collections. ProgramDrag and ComboDrag map the shared template onto each kind's
 * stores, displays and writes. When a drag starts, DragCoordinator copies the selected records
 * into DRAG, tags the DragItem with the kind and a registry id, and keeps the source row (A) while
 * lists report a target (B). A drop writes the carried records into a range or, dropped back on
 * its own list with one record, swaps source and target. Bank writes run as queued jobs, one write
 * per writer_ callback; library and phantom drops change their stores at once.
 */
#include "librarian/drag_coordinators.h"

#include <algorithm>
#include <exception>

#include "base/dialog_service.h"
#include "base/services.h"
#include "librarian/librarian_windows.h"
#include "librarian/module_list.h"
#include "params/edit_state.h"
#include "params/module_gen_support.h"
#include "params/top_offspring.h"
#include "phantom/phantom_collection.h"
#include "transfer/list_module.h"

namespace vx {
namespace {

constexpr Rgb kPictureText{0xEC, 0xB6, 0x13};
const TextStyle kPictureFont{"System", 12, false};
constexpr int kLcdWidth = 240;

// Bounds-checked lookup: a negative or too-large index gives null, which collect treats as a
// failed drag.
template <class Array>
const typename Array::value_type* entry(const Array& array, long long index) {
    if (index < 0 || index >= static_cast<long long>(array.size())) return nullptr;
    return &array[static_cast<std::size_t>(index)];
}

// A collection not loaded gives null for any index, as does an index outside it.
template <class Collection>
auto phantomEntry(const std::unique_ptr<Collection>& collection, long long index) -> const
    typename Collection::Record* {
    return collection ? entry(collection->PHAN_P, index) : nullptr;
}

template <class Record>
bool whole(const Record& record) {
    return record.Data && record.Data->size() == Record::kBlockSize;
}

}  // namespace

const T4_Program* ProgramDrag::bank(long long bank, long long slot) {
    return Declaration_Module::bankProgram(bank, slot);
}
const T4_Program* ProgramDrag::keeper(long long index) { return Declaration_Module::keeperProgram(index); }
const T4_Program* ProgramDrag::offspring(long long index) { return entry(Module_GenSupport::MW_Kid_P, index); }
// The list's bank code picks the source: 4 reads offspring, 5 keepers, any other code a bank slot.
const T4_Program* ProgramDrag::listed(long long bank, long long number) {
    if (bank == 4) return Declaration_Module::offspringProgram(number);
    if (bank == 5) return Declaration_Module::keeperProgram(number);
    return Declaration_Module::bankProgram(bank, number);
}
const T4_Program* ProgramDrag::phantom(long long index) { return phantomEntry(FileH::Ph_P, index); }
Bytes ProgramDrag::library(long long index) {
    return Module_List::P_LIB.getItem(index, Module_List::P_LIB.Current_Cat);
}

std::string ProgramDrag::slotLabel(long long bank, long long slot) { return Module_List::Format_BankProg(bank, slot); }
void ProgramDrag::displayBanks() { List_Module::DisplayPRG_All(); }
void ComboDrag::displayBanks() { List_Module::DisplayCMB(); }
Library_pClass& ProgramDrag::store() { return Module_List::P_LIB; }
Library_cClass& ComboDrag::store() { return Module_List::C_LIB; }
Phantom_P_Class* ProgramDrag::phantoms() { return FileH::Ph_P.get(); }
Phantom_C_Class* ComboDrag::phantoms() { return FileH::Ph_C.get(); }
void ProgramDrag::displayCats() { P_BANK::DISPLAY_CATS(); }
void ComboDrag::displayCats() { C_BANK::DISPLAY_CATS(); }
void ProgramDrag::refreshLibGrid() { P_BANK::LibGrid_RefreshMe(); }
void ComboDrag::refreshLibGrid() { C_BANK::LibGrid_RefreshMe(); }
bool ProgramDrag::addToTop(const T4_Program& record) { return SndMutCont::AddToTopOf_P(record); }
bool ComboDrag::addToTop(const T4_Combo& record) { return SndMutCont::AddToTopOf_C(record); }

// Combos live in one bank, so the bank argument is ignored.
const T4_Combo* ComboDrag::bank(long long, long long slot) { return Declaration_Module::bankCombo(slot); }
const T4_Combo* ComboDrag::keeper(long long index) { return Declaration_Module::keeperCombo(index); }
const T4_Combo* ComboDrag::offspring(long long index) { return entry(Module_GenSupport::MW_Kid_C, index); }
// Combo lists code their source as 0 bank, 1 offspring, 2 keepers; any other code gives null and
// so fails the whole drag.
const T4_Combo* ComboDrag::listed(long long bank, long long number) {
    if (bank == 0) return Declaration_Module::bankCombo(number);
    if (bank == 1) return Declaration_Module::offspringCombo(number);
    if (bank == 2) return Declaration_Module::keeperCombo(number);
    return nullptr;
}
const T4_Combo* ComboDrag::phantom(long long index) { return phantomEntry(FileH::Ph_C, index); }
Bytes ComboDrag::library(long long index) { return Module_List::C_LIB.getItem(index, Module_List::C_LIB.Current_Cat); }

// writer_ gets writeNext as its callback; after a job's first write, each further write goes
// through writer_.single() instead of a direct call.
template <class Kind>
DragCoordinator<Kind>::DragCoordinator() : writer_(0, [this] { writeNext(); }) {}

// The callback captures this, so it is switched off before the object goes away.
template <class Kind>
DragCoordinator<Kind>::~DragCoordinator() {
    writer_.off();
}

template <class Kind>
void DragCoordinator<Kind>::Source_A(long long bank, long long row) {
    // A negative row keeps the earlier source; kinds without banks leave exBn_A untouched.
    if (row < 0) return;
    if constexpr (Kind::kBanks) exBn_A = bank;
    exPr_A = row;
}

template <class Kind>
void DragCoordinator<Kind>::Source_B(long long bank, long long row) {
    if (row < 0) return;
    if constexpr (Kind::kBanks) exBn_B = bank;
    exPr_B = row;
}

// Forgets records, both ends and the drag id, so carries() fails for every item until the next
// collect.
template <class Kind>
void DragCoordinator<Kind>::reset() {
    DRAG.clear();
    DRAG_COUNT = 0;
    exBn_A = exPr_A = exBn_B = exPr_B = -1;
    DRAG_ID = 0;
}

// Each entry is a CopyFrom copy, so a change to the source after the drag starts does not change
// what is dropped.
template <class Kind>
void DragCoordinator<Kind>::add_Program(const Record& record, bool restart) {
    if (restart) {
        DRAG.clear();
        DRAG_COUNT = 0;
    }
    Record copy;
    copy.CopyFrom(record);
    DRAG.push_back(std::move(copy));
    DRAG_COUNT = static_cast<std::int64_t>(DRAG.size());
}

// fetch(i) answers the store's record for row i, or null when there is none.
template <class Kind>
template <class Fetch>
bool DragCoordinator<Kind>::collect(const std::vector<long long>& rows, DragItem& item, const std::string& tag,
                                    Fetch fetch) {
    // Starting empty keeps an earlier drag's records out; it also clears the source row, so
    // callers set it after collect returns.
    reset();
    DRAG.reserve(rows.size());
    for (long long i : rows) {
        const Record* record = fetch(i);
        // Half a drag would drop records the user never chose to drop.
        if (!record || !whole(*record)) {
            reset();
            return false;
        }
        add_Program(*record, false);
    }
    if (DRAG_COUNT == 0) return false;
    item.text = tag;
    item.kind = Kind::kKind;
    // An item still holding a live registry id keeps it, otherwise a new one is started; DRAG_ID
    // ties this drag to the item for carries().
    if (!DragRegistry::isLive(item.id)) item.id = DragRegistry::start();
    DRAG_ID = item.id;
    return true;
}

template <class Kind>
bool DragCoordinator<Kind>::drag_row_PRG(OwnerDrawnList& list, DragItem& item, const std::string& tag, long long bank,
                                         long long row) {
    // A negative row returns before collect, so a drag already carried stays intact.
    if (row < 0) return false;
    if (!collect(list.selectedRows(), item, tag, [bank](long long i) { return Kind::bank(bank, i); })) return false;
    Source_A(bank, row);
    return true;
}

template <class Kind>
bool DragCoordinator<Kind>::drag_row_TOPKIDS(OwnerDrawnList& list, DragItem& item, long long) {
    return collect(list.selectedRows(), item, DragTag::kTopOffspring, [](long long i) { return Kind::keeper(i); });
}

template <class Kind>
bool DragCoordinator<Kind>::drag_row_KIDS(OwnerDrawnList& list, DragItem& item, long long) {
    return collect(list.selectedRows(), item, DragTag::kOffspring, [](long long i) { return Kind::offspring(i); });
}

template <class Kind>
bool DragCoordinator<Kind>::drag_row_GEN(OwnerDrawnList& list, DragItem& item, long long,
                                         const std::vector<long long>& BANK, const std::vector<long long>& PROG) {
    // BANK and PROG run in parallel: selected row i names bank code BANK[i] and number PROG[i]; a
    // row beyond either vector fails the whole drag.
    return collect(list.selectedRows(), item, DragTag::kOffspring, [&](long long i) -> const Record* {
        if (i < 0 || static_cast<std::size_t>(i) >= BANK.size() || static_cast<std::size_t>(i) >= PROG.size())
            return nullptr;
        return Kind::listed(BANK[static_cast<std::size_t>(i)], PROG[static_cast<std::size_t>(i)]);
    });
}

template <class Kind>
bool DragCoordinator<Kind>::drag_row_LIBLIST(DragItem& item, OwnerDrawnList& list, long long category, long long row) {
    if (row < 0) return false;
    // One scratch record serves every row: fetch overwrites it and add_Program copies it out
    // before the next fetch. A library row past the end gives a wrong-length block that whole
    // rejects.
    Record scratch;
    const auto fetch = [&scratch](long long i) -> const Record* {
        scratch.SetData(Kind::library(i));
        return &scratch;
    };
    if (!collect(list.selectedRows(), item, DragTag::kLibrary, fetch)) return false;
    // For library drags the bank field holds the category.
    Source_A(category, row);
    return true;
}

template <class Kind>
bool DragCoordinator<Kind>::drag_row_PHAN(OwnerDrawnList& list, DragItem& item, long long row) {
    return drag_row_PHAN(list.selectedRows(), item, row);
}

template <class Kind>
bool DragCoordinator<Kind>::drag_row_PHAN(const std::vector<long long>& selected, DragItem& item, long long row) {
    if (!collect(selected, item, DragTag::kPhantom, [](long long i) { return Kind::phantom(i); })) return false;
    Source_A(0, row);
    return true;
}

template <class Kind>
bool DragCoordinator<Kind>::DRAG_CANCEL(const std::string& tag, const std::string& ownTag) {
    // True tells the caller to stop: nothing carried, or, after reset, a drop from this same list
    // or of an unknown tag. A known foreign tag returns false so the drop proceeds.
    if (DRAG_COUNT == 0) return true;
    const bool accepted = tag == DragTag::kOffspring || tag == DragTag::kTopOffspring || tag == DragTag::kLibrary ||
                          tag == DragTag::kBank || tag == DragTag::kPhantom;
    if (tag == ownTag || !accepted) {
        reset();
        return true;
    }
    return false;
}

template <class Kind>
bool DragCoordinator<Kind>::carries(const DragItem& item) const {
    // Records carried, matching kind, the very item collect tagged, and a drag the registry still
    // calls live.
    return DRAG_COUNT > 0 && item.kind == Kind::kKind && item.id == DRAG_ID && DragRegistry::isLive(item.id);
}

template <class Kind>
void DragCoordinator<Kind>::get_DragPicture(DrawSurface& g) const {
    g.drawPicture(SurfacePicture::LcdBackground, {0, 0, kLcdWidth, kPictureHeight},
                  {0, 0, kPictureWidth, kPictureHeight});
    if (DRAG.empty()) return;
    g.drawText(DRAG.front().trimName(), 6, 15, kPictureFont, kPictureText);
    if (DRAG.size() != 1) g.drawText("... " + DRAG.back().trimName(), 6, 31, kPictureFont, kPictureText);
}

template <class Kind>
void DragCoordinator<Kind>::drop_toBanks(OwnerDrawnList&, const DragItem& item, long long bank,
                                         const std::string& ownTag) {
    // A finished or foreign drag, or nothing carried: nothing to write.
    if (!carries(item)) return;
    // A drop back onto the same bank or overview list swaps source and target through Drag_End
    // when one record is carried; several are simply let go.
    if (item.text == ownTag && (ownTag == DragTag::kOverview || ownTag == DragTag::kBank)) {
        if (DRAG_COUNT == 1) Drag_End();
        reset();
        return;
    }
    // With no target reported, the range starts at slot 0.
    const long long d = exPr_B == -1 ? 0 : exPr_B;
    if (!validSlot(bank, d)) {
        reset();
        return;
    }
    // The range stops at the last slot: d 125 with 5 records gives e 127, and only the first 3
    // records are written.
    const long long count = std::min<long long>(DRAG_COUNT, static_cast<long long>(DRAG.size()));
    const long long e = std::min<long long>(d + count - 1, kSlots - 1);
    if (count > 1) {
        const auto named = [bank](long long s) {
            return Kind::slotLabel(bank, s) + " " + Kind::bank(bank, s)->trimName();
        };
        const std::string question = "Replace Presets: " + named(d) + "... to  " + named(e) + "?";
        if (dialogs().ask(question, {"Yes", "No"}, AskStyle::Question) != 0) return;  // the records stay
    }
    Job job;
    job.displayBanks = true;
    // The drag id lets writeNext clear DRAG only if no newer drag began while this job wrote.
    job.dragId = DRAG_ID;
    for (long long s = d; s <= e; ++s) {
        Write w{bank, s, false, {}};
        w.record.CopyFrom(DRAG[static_cast<std::size_t>(s - d)]);
        job.writes.push_back(std::move(w));
    }
    queue(std::move(job));
}

template <class Kind>
void DragCoordinator<Kind>::Drag_End() {
    long long bankA = exBn_A, bankB = exBn_B;
    if constexpr (!Kind::kBanks) bankA = bankB = 0;
    // Nothing to swap when either end is unknown or both name the same slot.
    if (exPr_A == -1 || exPr_B == -1 || (bankA == bankB && exPr_A == exPr_B)) return;
    // The last reported target may come from another kind of list: only real bank slots are written.
    if (!validSlot(bankA, exPr_A) || !validSlot(bankB, exPr_B)) return;
    Job job;
    job.dragId = DRAG_ID;
    // Both records are copied before the job is queued, so the second write still carries the
    // first slot's old contents.
    Write dragged{bankB, exPr_B, true, {}};
    dragged.record.CopyFrom(*Kind::bank(bankA, exPr_A));
    Write displaced{bankA, exPr_A, false, {}};
    displaced.record.CopyFrom(*Kind::bank(bankB, exPr_B));
    if constexpr (Kind::kBanks) {
        // The displaced program to the source, then the dragged one to the target, which becomes current.
        job.writes.push_back(std::move(displaced));
        job.writes.push_back(std::move(dragged));
    } else {
        // The dragged combo to the target, then the displaced one to the source, which becomes current.
        dragged.select = false;
        displaced.select = true;
        job.writes.push_back(std::move(dragged));
        job.writes.push_back(std::move(displaced));
    }
    // displayBanks stays false here: writeNext sends no progress notice and redraws no banks for a
    // swap.
    queue(std::move(job));
}

template <class Kind>
void DragCoordinator<Kind>::drop_toLibList(const DragItem& item, long long category, const std::string& ownTag) {
    // With nothing carried the drop still runs: the loop adds nothing, the categories redraw and
    // reset clears stale ends.
    if (DRAG_COUNT > 0 && !carries(item)) return;  // a finished or foreign drag
    if (item.text == ownTag && ownTag == DragTag::kLibrary) {
        if (DRAG_COUNT == 1) Drag_End_Lib(category);
        reset();
        return;
    }
    for (const Record& r : DRAG) {
        Bytes block = r.GetData();
        // Each carried record becomes a new item of the drop category, in drag order.
        Kind::store().AddItem(block, category);
    }
    Kind::displayCats();
    reset();
}

template <class Kind>
void DragCoordinator<Kind>::Drag_End_Lib(long long category) {
    auto& store = Kind::store();
    const long long size = store.getCatSize(category);
    // A drop on the source row changes nothing; drop_toLibList resets afterwards.
    if (exPr_A == exPr_B && exBn_A == exBn_B) return;
    // Only rows of this category: a target reported by another kind of list names none.
    if (exPr_A < 0 || exPr_B < 0 || exPr_A >= size || exPr_B >= size) return;
    // Both blocks are read before either is replaced, so the rows trade contents instead of both
    // ending as b.
    const Bytes a = store.getItem(exPr_A, category);
    const Bytes b = store.getItem(exPr_B, category);
    store.ReplaceItem(category, exPr_A, b);
    store.ReplaceItem(category, exPr_B, a);
    reset();
    Kind::refreshLibGrid();
}

template <class Kind>
void DragCoordinator<Kind>::drop_toPhantom(const DragItem& item) {
    if (DRAG_COUNT > 0 && !carries(item)) return;
    // A drop from any other list copies into the collection; a drop back onto the phantom list
    // swaps only when one record is carried.
    if (item.text != DragTag::kPhantom) {
        add_ToPhantom();
    } else if (DRAG_COUNT == 1) {
        Drag_End_Phan();
    }
    // Resets even after add_ToPhantom returned early or the user answered No, while drop_toBanks
    // keeps the records after a No.
    reset();
}

template <class Kind>
void DragCoordinator<Kind>::add_ToPhantom() {
    auto* ph = Kind::phantoms();
    // An absent or inactive collection ignores the drop without a message.
    if (!ph || !ph->ACTIVE) return;
    if (!ph->assert_BP()) {
        dialogs().message("Select destination.");
        return;
    }
    if (DRAG_COUNT == 0) return;
    // The collection's selected entry is the first target: c 126 with 4 records gives e 127,
    // writing 2.
    const long long c = ph->phan_PROG;
    if (c < 0 || c >= kSlots) return;
    const long long count = static_cast<long long>(DRAG.size());
    const long long e = std::min<long long>(c + count - 1, kSlots - 1);
    // An entry without a whole block is named by its position alone.
    const auto named = [ph](long long n) {
        const Record& r = ph->PHAN_P[static_cast<std::size_t>(n)];
        return ph->FormatPhan(n) + " " + (whole(r) ? r.trimName() : std::string());
    };
    std::string question = "Replace: " + named(c);
    if (count > 1) question += "...  ..." + named(e);
    if (dialogs().ask(question + "?", {"Yes", "No"}, AskStyle::Question) != 0) return;
    // Written at once, entry by entry, each row redrawn; nothing goes through the job queue.
    for (long long s = c; s <= e; ++s) {
        ph->PHAN_P[static_cast<std::size_t>(s)].CopyFrom(DRAG[static_cast<std::size_t>(s - c)]);
        ph->Update_Row(s);
    }
}

template <class Kind>
void DragCoordinator<Kind>::Drag_End_Phan() {
    auto* ph = Kind::phantoms();
    if (!ph || !ph->ACTIVE) return;
    if (exPr_A == exPr_B) return;
    // Only entries of the bank on show: a target reported by another kind of list names none.
    if (exPr_A < 0 || exPr_B < 0 || exPr_A >= kSlots || exPr_B >= kSlots) return;
    auto& a = ph->PHAN_P[static_cast<std::size_t>(exPr_A)];
    auto& b = ph->PHAN_P[static_cast<std::size_t>(exPr_B)];
    // Both are copied out before either is assigned, since a and b refer into the same array.
    Record x, y;
    x.CopyFrom(a);
    y.CopyFrom(b);
    a = std::move(y);
    b = std::move(x);
    ph->Update_Row(exPr_A);
    ph->Update_Row(exPr_B);
}

template <class Kind>
void DragCoordinator<Kind>::drop_toTopKids(const DragItem& item) {
    if (DRAG_COUNT > 0 && !carries(item)) return;
    // DRAG_CANCEL already cleared drops from this list itself and drops of unknown tags.
    if (DRAG_CANCEL(item.text, DragTag::kTopOffspring)) return;
    for (const Record& r : DRAG)
        if (!Kind::addToTop(r)) return;  // the store is full: the records stay
    reset();
}

template <class Kind>
void DragCoordinator<Kind>::queue(Job job) {
    // A job without writes never enters the queue, so writeNext can take its first write
    // unchecked.
    if (job.writes.empty()) return;
    jobs_.push_back(std::move(job));
    // A drop already writing goes on; this one follows it.
    if (jobs_.size() == 1) writeNext();
}

template <class Kind>
void DragCoordinator<Kind>::writeNext() {
    if (jobs_.empty()) return;
    Job& job = jobs_.front();
    // job.next moves on before the write, so a write that throws is not tried again.
    Write& w = job.writes[job.next++];
    try {
        Kind::write(w.record, w.bank, w.slot, w.select);
    } catch (const std::exception&) {
        // One slot that fails to go out never stops the slots after it or the drops behind.
    }
    const bool last = job.next == job.writes.size();
    // Only multi-write bank drops report progress: after the 3rd of 5 the value is 3 and the text
    // "3 of 5"; the last write sends an empty text.
    if (job.displayBanks && job.writes.size() > 1)
        notifier().notify(kDropProgressTopic, Kind::kProgress, static_cast<int>(job.next),
                          last ? std::string() : std::to_string(job.next) + " of " + std::to_string(job.writes.size()));
    // More writes remain in this job: one more writer_ callback is asked for rather than looping
    // here.
    if (!last) {
        writer_.single();
        return;
    }
    // Copied out because pop_front destroys the job that job refers to.
    const bool displayBanks = job.displayBanks;
    const std::int64_t dragId = job.dragId;
    jobs_.pop_front();
    if (displayBanks) Kind::displayBanks();
    // A newer drag started meanwhile keeps its records.
    if (DRAG_ID == dragId) reset();
    // The next queued drop starts only once this one has finished.
    if (!jobs_.empty()) writer_.single();
}

template class DragCoordinator<ProgramDrag>;
template class DragCoordinator<ComboDrag>;

}  // namespace vx
