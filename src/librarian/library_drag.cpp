// The libraries' drag list: filling it with copies, and its drops into a
// category, the top offspring, a phantom bank and bank slots.
#include <algorithm>

#include "base/services.h"
#include "librarian/library_store.h"
#include "params/edit_state.h"
#include "params/top_offspring.h"
#include "records/module_gensupport.h"

namespace vx {
namespace {

// A record counts as whole only when it holds data of exactly its kind's block size.
// drag_Add_Programs skips any record that is not whole, so a partial record never enters the drag
// list.
bool whole(const T4_Program& r) { return r.Data && r.Data->size() == ProgramKind::kBlockSize; }
bool whole(const T4_Combo& r) { return r.Data && r.Data->size() == ComboKind::kBlockSize; }

// Overloads on the record type pick the program or the combo variant. A false result stops
// drag_ToTopOffsptring at that record.
bool addToTop(const T4_Program& r) { return SndMutCont::AddToTopOf_P(r); }
bool addToTop(const T4_Combo& r) { return SndMutCont::AddToTopOf_C(r); }

// Programs are addressed by bank and slot. The combo overload below ignores the bank and uses the
// slot alone.
T4_Program* bankSlot(const T4_Program&, long long bank, long long slot) {
    return Declaration_Module::bankProgram(bank, slot);
}
T4_Combo* bankSlot(const T4_Combo&, long long, long long slot) { return Declaration_Module::bankCombo(slot); }

std::string slotLabel(const T4_Program&, long long bank, long long slot) {
    return Module_GenSupport::FormatPrg(bank, slot);
}
std::string slotLabel(const T4_Combo&, long long, long long slot) { return Module_GenSupport::FormatCmb(slot); }

// Programs are written without selecting; each combo is selected in turn.
void writeToBank(T4_Program& r, long long bank, long long slot) { r.pWrite(bank, slot, false); }
void writeToBank(T4_Combo& r, long long, long long slot) { r.cWrite(0, slot, true); }

// Program banks run from 0 to 3. Every bank passes for combos, because their slot lookup and write
// ignore the bank.
bool validBank(const T4_Program&, long long bank) { return bank >= 0 && bank <= 3; }
bool validBank(const T4_Combo&, long long) { return true; }

}  // namespace

// DRAG holds the records and DRAG_COUNT counts how many of them are listed. With restart the list
// is emptied and takes a new DRAG_ID from the live registry, which drag_ToBankProgram later checks
// against the dropped item.
template <class Kind>
void LibraryClass<Kind>::drag_Add_Programs(const std::vector<Record>& records, bool restart) {
    if (restart) {
        DRAG.clear();
        DRAG_COUNT = 0;
        DRAG_ID = DragRegistry::live();
    }
    for (const Record& r : records) {
        if (!whole(r)) continue;
        Record copy;
        copy.CopyFrom(r);
        // Cutting DRAG back to DRAG_COUNT drops records a drop left behind, so each push lands at
        // index DRAG_COUNT. Example: after a drop, DRAG still holds 3 records with a count of 0;
        // adding one without restart resizes to 0, pushes, and the count becomes 1.
        DRAG.resize(static_cast<std::size_t>(DRAG_COUNT));
        DRAG.push_back(std::move(copy));
        ++DRAG_COUNT;
    }
}

// Wraps a single record as a one-element list, with the same whole-record filter and restart rule.
template <class Kind>
void LibraryClass<Kind>::drag_Add_Program(const Record& record, bool restart) {
    drag_Add_Programs({record}, restart);
}

template <class Kind>
void LibraryClass<Kind>::drag_ToLib(long long cat) {
    // The end of the listed part; records past DRAG_COUNT are ignored.
    const auto listed = DRAG.begin() + DRAG_COUNT;
    if (cat > kLibraryCategories - 1) return;
    // A negative cat means each record keeps its own category. That is allowed only if every
    // listed record's category is valid; otherwise nothing is filed.
    if (cat < 0 && !std::all_of(DRAG.begin(), listed, [](const Record& r) { return validCat(r.Cat()); })) return;
    for (auto it = DRAG.begin(); it != listed; ++it) {
        // The category is set before GetData, so the filed block carries the new category.
        if (cat >= 0) it->SetCat(cat);
        Bytes block = it->GetData();
        AddItem(block, cat >= 0 ? cat : it->Cat());
    }
    // The listed count is cleared, but the records stay in DRAG until the next add resizes it.
    DRAG_COUNT = 0;
}

// Records go to the top offspring in list order. At the first refusal the method returns with the
// count unchanged, so the list stays listed. Records already added before that point are not taken
// back here.
template <class Kind>
void LibraryClass<Kind>::drag_ToTopOffsptring() {
    for (long long i = 0; i < DRAG_COUNT; ++i)
        if (!addToTop(DRAG[static_cast<std::size_t>(i)])) return;
    DRAG_COUNT = 0;
}

// Dropping on the phantom bank only unlists the records; no record is written.
template <class Kind>
void LibraryClass<Kind>::drag_ToPhantom() {
    DRAG_COUNT = 0;
}

template <class Kind>
void LibraryClass<Kind>::drag_ToBankProgram(const DragItem& item, long long bank, long long slot) {
    // Only items with one of these two texts are taken as drops of this list.
    if (item.text != "drag t4 prog2" && item.text != "drag to lib") return;
    // Only the drag that filled the list may drop it: a stale or foreign
    // drop never writes old records into the bank.
    if (item.id == 0 || item.id != DRAG_ID || !DragRegistry::isLive(item.id)) return;
    // Bank slots run from 0 to 127, and an empty list writes nothing.
    if (DRAG_COUNT == 0 || slot < 0 || slot > 127) return;
    // The first listed record selects the program or the combo overloads for the checks, labels
    // and writes below.
    const Record& kind = DRAG.front();
    if (!validBank(kind, bank)) return;
    auto label = [&](long long s) {
        const Record* r = bankSlot(kind, bank, s);
        std::string name;
        // A name is shown only when the slot's data reaches past the name field; otherwise the
        // label is the slot alone.
        if (r && r->Data && r->Data->size() >= kNamePos + kNameLength) name = r->NameTrim();
        return slotLabel(kind, bank, s) + " " + name;
    };
    std::string question = "Replace: " + label(slot);
    // The last label is clamped to slot 127. Example: slot 120 with 10 records names 120 and 127.
    if (DRAG_COUNT > 1) question += "...  ..." + label(std::min<long long>(slot + DRAG_COUNT - 1, 127));
    question += "?";
    // Answer 0 is "Yes"; any other answer cancels without writing.
    if (dialogs().ask(question, {"Yes", "No"}, AskStyle::Question) != 0) return;
    // Records that would land past slot 127 are left out. Example: slot 120 with 10 records writes
    // 8 records, to slots 120 through 127. Each write gets a copy, so the listed record itself is
    // not passed to the write.
    for (long long i = 0; i < DRAG_COUNT && slot + i <= 127; ++i) {
        Record copy;
        copy.CopyFrom(DRAG[static_cast<std::size_t>(i)]);
        writeToBank(copy, bank, slot + i);
    }
    DRAG_COUNT = 0;
}

// Explicitly instantiates every drag member for both library kinds, so their template bodies can
// stay in this file.
#define VX_DRAG_MEMBERS(K)                                                              \
    template void LibraryClass<K>::drag_Add_Program(const Record&, bool);               \
    template void LibraryClass<K>::drag_Add_Programs(const std::vector<Record>&, bool); \
    template void LibraryClass<K>::drag_ToLib(long long);                               \
    template void LibraryClass<K>::drag_ToTopOffsptring();                              \
    template void LibraryClass<K>::drag_ToPhantom();                                    \
    template void LibraryClass<K>::drag_ToBankProgram(const DragItem&, long long, long long);
VX_DRAG_MEMBERS(ProgramLibraryKind)
VX_DRAG_MEMBERS(ComboLibraryKind)
#undef VX_DRAG_MEMBERS

}  // namespace vx
