#include "librarian/drag_coordinators.h"

#include "generators/module_gen_support.h"
#include "librarian/librarian_windows.h"
#include "librarian/module_list.h"
#include "params/edit_state.h"
#include "phantom/phantom_collection.h"

namespace vx {
namespace {

constexpr Rgb kPictureText{0xEC, 0xB6, 0x13};
const TextStyle kPictureFont{"System", 12, false};
constexpr int kLcdWidth = 240;

template <class Array>
const typename Array::value_type* entry(const Array& array, long long index) {
    if (index < 0 || index >= static_cast<long long>(array.size())) return nullptr;
    return &array[static_cast<std::size_t>(index)];
}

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
const T4_Program* ProgramDrag::phantom(long long index) { return phantomEntry(FileH::Ph_P, index); }
Bytes ProgramDrag::library(long long index) {
    return Module_List::P_LIB.getItem(index, Module_List::P_LIB.Current_Cat);
}

const T4_Combo* ComboDrag::bank(long long, long long slot) { return Declaration_Module::bankCombo(slot); }
const T4_Combo* ComboDrag::keeper(long long index) { return Declaration_Module::keeperCombo(index); }
const T4_Combo* ComboDrag::offspring(long long index) { return entry(Module_GenSupport::MW_Kid_C, index); }
const T4_Combo* ComboDrag::phantom(long long index) { return phantomEntry(FileH::Ph_C, index); }
bool ProgramDrag::fileInLibrary(Bytes& record, long long cat) { return Module_List::P_LIB.AddItem(record, cat); }
void ProgramDrag::DISPLAY_CATS() { P_BANK::DISPLAY_CATS(); }
bool ComboDrag::fileInLibrary(Bytes& record, long long cat) { return Module_List::C_LIB.AddItem(record, cat); }
void ComboDrag::DISPLAY_CATS() { C_BANK::DISPLAY_CATS(); }
Bytes ComboDrag::library(long long index) { return Module_List::C_LIB.getItem(index, Module_List::C_LIB.Current_Cat); }

template <class Kind>
void DragCoordinator<Kind>::Source_A(long long bank, long long row) {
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

template <class Kind>
void DragCoordinator<Kind>::reset() {
    DRAG.clear();
    DRAG_COUNT = 0;
    exBn_A = exPr_A = exBn_B = exPr_B = -1;
    DRAG_ID = 0;
}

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
bool DragCoordinator<Kind>::collect(OwnerDrawnList& list, DragItem& item, const std::string& tag, Fetch fetch) {
    reset();
    const std::vector<long long> rows = list.selectedRows();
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
    if (!DragRegistry::isLive(item.id)) item.id = DragRegistry::start();
    DRAG_ID = item.id;
    return true;
}

template <class Kind>
bool DragCoordinator<Kind>::drag_row_PRG(OwnerDrawnList& list, DragItem& item, const std::string& tag, long long bank,
                                         long long row) {
    if (row < 0) return false;
    if (!collect(list, item, tag, [bank](long long i) { return Kind::bank(bank, i); })) return false;
    Source_A(bank, row);
    return true;
}

template <class Kind>
bool DragCoordinator<Kind>::drag_row_TOPKIDS(OwnerDrawnList& list, DragItem& item, long long) {
    return collect(list, item, DragTag::kTopOffspring, [](long long i) { return Kind::keeper(i); });
}

template <class Kind>
bool DragCoordinator<Kind>::drag_row_KIDS(OwnerDrawnList& list, DragItem& item, long long) {
    return collect(list, item, DragTag::kOffspring, [](long long i) { return Kind::offspring(i); });
}

template <class Kind>
bool DragCoordinator<Kind>::drag_row_LIBLIST(DragItem& item, OwnerDrawnList& list, long long category, long long row) {
    if (row < 0) return false;
    Record scratch;
    const auto fetch = [&scratch](long long i) -> const Record* {
        scratch.SetData(Kind::library(i));
        return &scratch;
    };
    if (!collect(list, item, DragTag::kLibrary, fetch)) return false;
    Source_A(category, row);
    return true;
}

template <class Kind>
bool DragCoordinator<Kind>::drag_row_PHAN(OwnerDrawnList& list, DragItem& item, long long row) {
    if (!collect(list, item, DragTag::kPhantom, [](long long i) { return Kind::phantom(i); })) return false;
    Source_A(0, row);
    return true;
}

template <class Kind>
bool DragCoordinator<Kind>::DRAG_CANCEL(const std::string& tag, const std::string& ownTag) {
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
    return DRAG_COUNT > 0 && item.kind == Kind::kKind && item.id == DRAG_ID && DragRegistry::isLive(item.id);
}

template <class Kind>
void DragCoordinator<Kind>::drop_toLibList(const DragItem& item, long long cat, const std::string&) {
    // Records left from an ended or other drag are never filed.
    if (!carries(item)) return;
    if (cat < 0 || cat >= kLibraryCategories) return;
    for (const Record& r : DRAG) {
        if (!whole(r)) continue;
        Bytes copy = *r.Data;
        Kind::fileInLibrary(copy, cat);
    }
    Kind::DISPLAY_CATS();
    reset();
}

template <class Kind>
void DragCoordinator<Kind>::get_DragPicture(DrawSurface& g) const {
    g.drawPicture(SurfacePicture::LcdBackground, {0, 0, kLcdWidth, kPictureHeight},
                  {0, 0, kPictureWidth, kPictureHeight});
    if (DRAG.empty()) return;
    g.drawText(DRAG.front().trimName(), 6, 15, kPictureFont, kPictureText);
    if (DRAG.size() != 1) g.drawText("... " + DRAG.back().trimName(), 6, 31, kPictureFont, kPictureText);
}

template class DragCoordinator<ProgramDrag>;
template class DragCoordinator<ComboDrag>;

}  // namespace vx
