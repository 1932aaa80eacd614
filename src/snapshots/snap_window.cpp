#include "snapshots/snap_window.h"

#include <charconv>

#include "app/services.h"
#include "files/vuv_filel_module.h"
#include "librarian/module_list.h"
#include "librarian/renwin.h"
#include "snapshots/q_snap_shots.h"
#include "sysex/message_splitter.h"
#include "sysex/vuv_zip.h"
#include "transfer/edit_send.h"

namespace vx {
namespace {

// What differs between the program and the combo twin.
template <class Record>
struct SnapKind;
template <>
struct SnapKind<T4_Program> {
    static constexpr const char* kStart = "Doviz  Libr >";
    static constexpr const char* kEnd = "< Doviz  Libr";
    static constexpr const char* kRenameKind = "SNP";
    static constexpr std::size_t kRecord = 400;
    // A stored-program dump: 446 bytes, the packed block from the 7th byte to the one before F7.
    static constexpr std::size_t kDumpLength = 446;
    static constexpr std::size_t kPackedFrom = 6;
    static void send(const T4_Program& p) { ZZZZZ::Send_Edit_Program(p, true); }
    static auto& library() { return Module_List::P_LIB; }
    static void rename(const T4_Program& p, long long slot) { renwin::Set_RenameP(p, 0, slot, kRenameKind); }
};
template <>
struct SnapKind<T4_Combo> {
    static constexpr const char* kStart = "DovizC Libr >";
    static constexpr const char* kEnd = "< DovizC Libr";
    static constexpr const char* kRenameKind = "SNC";
    static constexpr std::size_t kRecord = 1024;
    static constexpr std::size_t kDumpLength = 1177;
    static constexpr std::size_t kPackedFrom = 5;
    static void send(const T4_Combo& c) { ZZZZZ::Send_Edit_Combo(c, true); }
    static auto& library() { return Module_List::C_LIB; }
    static void rename(const T4_Combo& c, long long slot) { renwin::Set_RenameC(c, 0, slot, kRenameKind); }
};

constexpr std::size_t kNothingToSave = 20;  // the markers alone are shorter

// The snapshot a row's number cell names (0-based), or -1.
long long rowSnapshot(const PhantomList& list, long long row) {
    const std::string text = list.cell(row, 0);
    long long number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || number < 1) return -1;
    return number - 1;
}

// A whole SysEx message: F0, data bytes below 80, F7. Header and command are not looked at.
bool wholeMessage(const Bytes& m) {
    if (m.size() < 2 || m.front() != 0xF0 || m.back() != 0xF7) return false;
    for (std::size_t i = 1; i + 1 < m.size(); ++i)
        if (m[i] >= 0x80) return false;
    return true;
}

}  // namespace

template <class Record>
Record* SnapWindow<Record>::current() {
    Record* r = QSnapShots::at<Record>(CurSnap);
    return r && r->OK() ? r : nullptr;
}

template <class Record>
void SnapWindow<Record>::SnapList(long long i) {
    PhantomList* list = SnGrid.get();
    const Record* r = QSnapShots::at<Record>(i);
    if (!list || !r || i >= list->rowCount()) return;
    list->setCell(i, 0, std::to_string(i + 1));
    // A block of the wrong size has no name or category to show.
    const bool whole = r->Data && r->Data->size() == Record::kBlockSize;
    list->setCell(i, 1, whole ? r->Name() : std::string());
    list->setCell(i, 2, whole ? r->Category() : std::string());
}

template <class Record>
void SnapWindow<Record>::appendRow(long long i) {
    PhantomList* list = SnGrid.get();
    if (!list) return;
    list->addRow("");
    SnapList(i);
}

template <class Record>
void SnapWindow<Record>::SendOne() {
    if (CurSnap < 0) return;
    PhantomList* list = SnGrid.get();
    if (!list || list->selectedIndex() < 0) return;
    CurSnap = rowSnapshot(*list, list->selectedIndex());
    Record* r = current();
    if (!r) return;
    Stat = "Sent: " + r->Name();
    if (statChanged) statChanged();
    const Record copy = *r;  // the editor takes its own copy of the copy
    SnapKind<Record>::send(copy);
}

template <class Record>
void SnapWindow<Record>::RenameOne(const std::string& name) {
    PhantomList* list = SnGrid.get();
    if (!list || list->selectedIndex() < 0) return;
    Record* r = QSnapShots::at<Record>(rowSnapshot(*list, list->selectedIndex()));
    if (r && r->OK()) r->SetName(name);
}

template <class Record>
void SnapWindow<Record>::mnuCopy() {
    PhantomList* list = SnGrid.get();
    if (!current() || !list) return;
    SnapKind<Record>::library().copy_Add_ProgramsFromSnap(list->selectedRows());
}

template <class Record>
void SnapWindow<Record>::mnuPaste() {
    SnapKind<Record>::library().copy_PasteToSnaps();
}

template <class Record>
void SnapWindow<Record>::mnuRename() {
    if (Record* r = current()) SnapKind<Record>::rename(*r, CurSnap);
}

template <class Record>
Bytes SnapWindow<Record>::Save_Snaps() {
    using K = SnapKind<Record>;
    const std::string start = K::kStart, end = K::kEnd;
    Bytes out(start.begin(), start.end());
    const long long n = QSnapShots::Store<Record>::count();
    for (long long i = 0; i < n; ++i) {
        const Record* r = QSnapShots::at<Record>(i);
        // A block of another size would shift every later record: it is left out.
        if (r && r->Data && r->Data->size() == K::kRecord) out.insert(out.end(), r->Data->begin(), r->Data->end());
    }
    if (out.size() < kNothingToSave) {
        dialogs().message("Nothing to save.");
        return {};
    }
    out.insert(out.end(), end.begin(), end.end());
    return out;
}

template <class Record>
void SnapWindow<Record>::Load_Snaps(const Bytes& content) {
    if (Load_Program_Snaps(content)) return;
    const long long before = QSnapShots::Store<Record>::count();
    Load_Snap_Sysex_File(content);
    if (QSnapShots::Store<Record>::count() == before) dialogs().message(kNoSnapshotsFound);
}

template <class Record>
bool SnapWindow<Record>::Load_Program_Snaps(const Bytes& content) {
    using K = SnapKind<Record>;
    const auto found = VUV_FileL_Module::findMarkedRecords(content, K::kStart, K::kEnd, K::kRecord);
    if (!found || found->count == 0) return false;
    Record r;  // each add copies it
    for (std::size_t k = 0; k < found->count; ++k) {
        const auto from = content.begin() + static_cast<std::ptrdiff_t>(found->first + k * K::kRecord);
        r.SetData(Bytes(from, from + static_cast<std::ptrdiff_t>(K::kRecord)));
        QSnapShots::Store<Record>::add(r);
    }
    return true;
}

template <class Record>
void SnapWindow<Record>::Load_Snap_Sysex_File(const Bytes& content) {
    using K = SnapKind<Record>;
    MessageSplitter splitter(Sysex::kNoCap);
    Record r;
    const auto take = [&](Piece&& piece) {
        const Bytes& m = piece.bytes;
        if (piece.kind != PieceKind::Sysex || m.size() != K::kDumpLength || !wholeMessage(m)) return;
        Bytes block = VUV_Zip::UnPackData(Bytes(m.begin() + K::kPackedFrom, m.end() - 1));
        if (block.size() != K::kRecord) return;
        r.SetData(block);
        QSnapShots::Store<Record>::add(r);
    };
    splitter.split(content.data(), content.size(), take);
    splitter.finish(take);
}

template <class Record>
void SnapWindow<Record>::reset() {
    SnGrid = PhantomListRef();
    CurSnap = -1;
    Stat.clear();
    statChanged = nullptr;
}

template class SnapWindow<T4_Program>;
template class SnapWindow<T4_Combo>;

}  // namespace vx
