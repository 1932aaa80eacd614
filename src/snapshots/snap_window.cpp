/*
 * Implements the snapshot window logic once for both record kinds, with SnapKind supplying each
 * kind's markers, sizes, captions, send, library and rename calls. Each list row holds a 1-based
 * number cell, and takeCurSnap turns it back into the 0-based CurSnap. current() then checks
 * CurSnap against the store and the record's OK(), and most actions go through it before touching
 * a record. Saving writes the start marker, every full-size block and the end marker; loading
 * tries that marker format first and falls back to reading SysEx dumps.
 */
#include "snapshots/snap_window.h"

#include <charconv>

#include "base/services.h"
#include "base/window_stand_ins.h"
#include "files/files_module.h"
#include "files/vuv_filel_module.h"
#include "librarian/mod_pop.h"
#include "librarian/module_list.h"
#include "librarian/renwin.h"
#include "params/declarations.h"
#include "params/view_registry.h"
#include "performance/key_piano_module.h"
#include "performance/key_play_module.h"
#include "snapshots/q_snap_shots.h"
#include "sysex/message_splitter.h"
#include "sysex/vuv_zip.h"
#include "transfer/edit_send.h"

namespace vx {
namespace {

// What differs between the program and the combo twin.
template <class Record>
struct SnapKind;
// The program kind: kRecord is the only block size saved or loaded, kShowIndex is the index the
// show topic carries, and kFileCode is the file kind passed to Files_Module.
template <>
struct SnapKind<T4_Program> {
    static constexpr const char* kStart = "Doviz  Libr >";
    static constexpr const char* kEnd = "< Doviz  Libr";
    static constexpr const char* kRenameKind = "SNP";
    static constexpr std::size_t kRecord = 400;
    // A stored-program dump: 446 bytes, the packed block from the 7th byte to the one before F7.
    static constexpr std::size_t kDumpLength = 446;
    static constexpr std::size_t kPackedFrom = 6;
    static constexpr int kShowIndex = 0;
    static constexpr int kFileCode = Files_Module::kProgramSnaps;
    static constexpr const char* kSaveCaption = "Save Programs";
    static constexpr const char* kLoadCaption = "Load Programs";
    static void send(const T4_Program& p) { ZZZZZ::Send_Edit_Program(p, true); }
    static auto& library() { return Module_List::P_LIB; }
    static void rename(const T4_Program& p, long long slot) { renwin::Set_RenameP(p, 0, slot, kRenameKind); }
};
template <>
struct SnapKind<T4_Combo> {
    static constexpr const char* kStart = "DovizC Libr >";
    static constexpr const char* kEnd = "< DovizC Libr";
    static constexpr const char* kRenameKind = "SNC";
    // The combo kind differs in both markers and in the dump and record sizes, so neither reader
    // matches the other kind's markers or dump length.
    static constexpr std::size_t kRecord = 1024;
    static constexpr std::size_t kDumpLength = 1177;
    static constexpr std::size_t kPackedFrom = 5;
    static constexpr int kShowIndex = 1;
    static constexpr int kFileCode = Files_Module::kComboSnaps;
    static constexpr const char* kSaveCaption = "Save Combos";
    static constexpr const char* kLoadCaption = "Load Combos";
    static void send(const T4_Combo& c) { ZZZZZ::Send_Edit_Combo(c, true); }
    static auto& library() { return Module_List::C_LIB; }
    static void rename(const T4_Combo& c, long long slot) { renwin::Set_RenameC(c, 0, slot, kRenameKind); }
};

constexpr std::size_t kNothingToSave = 20;  // the markers alone are shorter

// The snapshot a row's number cell names (0-based), or -1.
long long rowSnapshot(const PhantomList& list, long long row) {
    // Example: "12" gives 11, while "12a" fails because from_chars stops before the end. "0" and
    // an empty cell both give -1, so only a whole positive number names a snapshot.
    const std::string text = list.cell(row, 0);
    long long number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || number < 1) return -1;
    return number - 1;
}

// A whole SysEx message: F0, data bytes below 80, F7. Header and command are not looked at.
bool wholeMessage(const Bytes& m) {
    // Fewer than two bytes cannot hold both F0 and F7; the loop then checks only the bytes between
    // them.
    if (m.size() < 2 || m.front() != 0xF0 || m.back() != 0xF7) return false;
    for (std::size_t i = 1; i + 1 < m.size(); ++i)
        if (m[i] >= 0x80) return false;
    return true;
}

}  // namespace

template <class Record>
Record* SnapWindow<Record>::current() {
    // The index must lie within both the count and the vector, and the record must report OK();
    // anything else reads as no current snapshot.
    Record* r = QSnapShots::at<Record>(CurSnap);
    return r && r->OK() ? r : nullptr;
}

template <class Record>
std::vector<std::string> SnapWindow<Record>::rowCells(long long i) const {
    const Record* r = QSnapShots::at<Record>(i);
    // A block of the wrong size has no name or category to show.
    const bool whole = isWhole(r);
    // The fourth cell is always empty; SnapList writes only the first three, so column 3 of an
    // existing row is never overwritten.
    return {std::to_string(i + 1), whole ? r->Name() : std::string(), whole ? r->Category() : std::string(),
            std::string()};
}

template <class Record>
void SnapWindow<Record>::takeCurSnap(long long row) {
    // Without a lent list, CurSnap keeps its old value; with one, a row whose number cell does not
    // parse sets it to -1.
    if (const PhantomList* list = SnGrid.get()) CurSnap = rowSnapshot(*list, row);
}

template <class Record>
void SnapWindow<Record>::SnapList(long long i) {
    PhantomList* list = SnGrid.get();
    // Rows the list does not have yet are skipped, so appendRow must add the row before calling
    // this.
    if (!list || !QSnapShots::at<Record>(i) || i >= list->rowCount()) return;
    const std::vector<std::string> cells = rowCells(i);
    for (int c = 0; c < 3; ++c) list->setCell(i, c, cells[static_cast<std::size_t>(c)]);
}

template <class Record>
void SnapWindow<Record>::appendRow(long long i) {
    PhantomList* list = SnGrid.get();
    if (!list) return;
    // SnapList fills the empty row at once with index i, which relies on row i showing snapshot i.
    list->addRow("");
    SnapList(i);
}

template <class Record>
void SnapWindow<Record>::SendOne() {
    // CurSnap below 0 means no row has been chosen since the window opened. Otherwise the selected
    // row derives it again, so the send follows the current selection.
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
    // The selected row's number cell, not CurSnap, picks the record to rename.
    Record* r = QSnapShots::at<Record>(rowSnapshot(*list, list->selectedIndex()));
    if (r && r->OK()) r->SetName(name);
}

template <class Record>
void SnapWindow<Record>::mnuCopy() {
    PhantomList* list = SnGrid.get();
    // A current snapshot is required, but the library is handed every selected row, not just
    // CurSnap.
    if (!current() || !list) return;
    SnapKind<Record>::library().copy_Add_ProgramsFromSnap(list->selectedRows());
}

template <class Record>
void SnapWindow<Record>::mnuPaste() {
    // Runs without any row chosen.
    SnapKind<Record>::library().copy_PasteToSnaps();
}

template <class Record>
void SnapWindow<Record>::mnuRename() {
    if (Record* r = current()) SnapKind<Record>::rename(*r, CurSnap);
}

template <class Record>
Bytes SnapWindow<Record>::Save_Snaps() {
    using K = SnapKind<Record>;
    // Layout: the start marker, then each whole record back to back with no separator, then the
    // end marker. Load_Program_Snaps reads them back as kRecord-sized blocks from the first record
    // onward.
    const std::string start = K::kStart, end = K::kEnd;
    Bytes out(start.begin(), start.end());
    const long long n = QSnapShots::Store<Record>::count();
    for (long long i = 0; i < n; ++i) {
        const Record* r = QSnapShots::at<Record>(i);
        // A block of another size would shift every later record: it is left out.
        if (r && r->Data && r->Data->size() == K::kRecord) out.insert(out.end(), r->Data->begin(), r->Data->end());
    }
    // With no whole record, out holds only the start marker, which is shorter than kNothingToSave.
    // The end marker is appended only after this check.
    if (out.size() < kNothingToSave) {
        dialogs().message("Nothing to save.");
        return {};
    }
    out.insert(out.end(), end.begin(), end.end());
    return out;
}

template <class Record>
void SnapWindow<Record>::Load_Snaps(const Bytes& content) {
    // When the marker reader finds records, the SysEx reader is not run; it runs only when the
    // marker reader finds none.
    if (Load_Program_Snaps(content)) return;
    const long long before = QSnapShots::Store<Record>::count();
    Load_Snap_Sysex_File(content);
    // Comparing the counts catches a file whose dumps are all of the other kind or broken: nothing
    // is added, and the message shows.
    if (QSnapShots::Store<Record>::count() == before) dialogs().message(kNoSnapshotsFound);
}

template <class Record>
bool SnapWindow<Record>::Load_Program_Snaps(const Bytes& content) {
    using K = SnapKind<Record>;
    const auto found = VUV_FileL_Module::findMarkedRecords(content, K::kStart, K::kEnd, K::kRecord);
    // No markers, and markers with no whole record between them, both fall through to the SysEx
    // reader.
    if (!found || found->count == 0) return false;
    Record r;  // each add copies it
    for (std::size_t k = 0; k < found->count; ++k) {
        // Record k starts k whole records after the first: with first at 13 in a program file,
        // record 1 starts at 413.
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
    // Each piece is tested in turn; only SysEx messages of exactly kDumpLength bytes with every
    // inner byte below 0x80 are unpacked.
    const auto take = [&](Piece&& piece) {
        const Bytes& m = piece.bytes;
        if (piece.kind != PieceKind::Sysex || m.size() != K::kDumpLength || !wholeMessage(m)) return;
        // The packed span runs from kPackedFrom to the byte before F7: a 446-byte program dump
        // gives 446 - 6 - 1 = 439 packed bytes, and a 1177-byte combo dump gives 1171.
        Bytes block = VUV_Zip::UnPackData(Bytes(m.begin() + K::kPackedFrom, m.end() - 1));
        // A dump that unpacks to any other size is skipped without a message.
        if (block.size() != K::kRecord) return;
        r.SetData(block);
        QSnapShots::Store<Record>::add(r);
    };
    splitter.split(content.data(), content.size(), take);
    // finish passes any piece still pending after the last byte through the same filter.
    splitter.finish(take);
}

template <class Record>
void SnapWindow<Record>::Show() {
    // This only raises the topic; listenForShow on the window side creates or brings up the
    // window, so this works before any window exists.
    notifier().notify(kShowSnapshotsTopic, SnapKind<Record>::kShowIndex);
}

template <class Record>
void SnapWindow<Record>::Hide() {
    // Before the window's first opening there is nothing to hide, and the hook is null once the
    // window has released it.
    if (QSnapShots::Store<Record>::windowOpened() == 1 && hideWindow) hideWindow();
}

template <class Record>
void SnapWindow<Record>::Event_Open() {
    // Opening clears the choice, so SendOne does nothing until a row is clicked or selected.
    CurSnap = -1;
    QSnapShots::Store<Record>::windowOpened() = 1;
    PhantomList* list = SnGrid.get();
    if (!list) return;
    // One fill: nothing runs while the list is half filled.
    const long long n = QSnapShots::Store<Record>::count();
    std::vector<std::vector<std::string>> rows;
    // A negative count is clamped to 0 only for the reserve; the loop then runs no times.
    rows.reserve(static_cast<std::size_t>(n > 0 ? n : 0));
    for (long long i = 0; i < n; ++i) rows.push_back(rowCells(i));
    list->fillRows(rows);
}

template <class Record>
bool SnapWindow<Record>::SnGrid_CellClick(long long row, int column, bool contextual) {
    // While GONOT is set, or for a press below the last row (row -1), false leaves the click to
    // the list.
    if (Declarations::GONOT || row < 0) return false;
    takeCurSnap(row);
    if (contextual) return true;  // the press has offered the pop-up menu
    if (!current()) return false;
    // Column 2 opens the category menu; a negative result leaves the record unchanged.
    if (column == 2) {
        const long long category = ModPop::SetCategory();
        // The menu is modal: the store may have changed while it was open.
        Record* r = current();
        if (category >= 0 && r) {
            r->SetCat(static_cast<int>(category));
            // Rewrites the row from the store so the new category shows at once.
            SnapList(CurSnap);
        }
    }
    if (column == 3) {
        if (const Record* r = current()) {
            // Cleared on every way out, a failed send included: a flag left set
            // would keep every later change from the instrument.
            Declarations::BusyScope busy;
            TimerStat.single();
            Stat = "Sent: " + r->Name();
            if (statChanged) statChanged();
            const Record copy = *r;
            SnapKind<Record>::send(copy);
        }
    }
    // Every click on a real column calls Set_Silence, whatever else it did; a contextual click has
    // already returned and never gets here.
    if (column >= 0 && column <= 3) Key_Piano_Module::Set_Silence();
    return false;
}

template <class Record>
void SnapWindow<Record>::SnGrid_Change() {
    const PhantomList* list = SnGrid.get();
    // A selection change with nothing selected keeps the old CurSnap.
    if (list && list->selectedIndex() >= 0) takeCurSnap(list->selectedIndex());
}

template <class Record>
void SnapWindow<Record>::SnGrid_DoubleClick() {
    PhantomList* list = SnGrid.get();
    if (!list || list->selectedIndex() < 0) return;
    const long long row = list->selectedIndex();
    takeCurSnap(row);
    if (!current()) return;
    // lastrow remembers the row so SnGrid_LostFocus can make the same name cell read-only again.
    lastrow = row;
    list->setCellEditable(row, 1, true);
}

template <class Record>
void SnapWindow<Record>::SnGrid_CellTextChange(long long row, int column) {
    const PhantomList* list = SnGrid.get();
    // Only edits in column 1 reach RenameOne.
    if (list && column == 1) RenameOne(list->cell(row, column));
}

template <class Record>
void SnapWindow<Record>::SnGrid_LostFocus() {
    PhantomList* list = SnGrid.get();
    // The bounds check covers a list cleared or shortened since the double click.
    if (list && lastrow >= 0 && lastrow < list->rowCount()) list->setCellEditable(lastrow, 1, false);
}

template <class Record>
bool SnapWindow<Record>::SnGrid_MouseDown(bool contextual) {
    // In a press this runs before SnGrid_CellClick, so the menu's labels use CurSnap as it was
    // before this press.
    if (contextual) PopSnapMenu();
    return false;
}

template <class Record>
std::string SnapWindow<Record>::menuLabel() const {
    std::string digits = std::to_string(CurSnap);
    // Padding applies only to chosen snapshots: CurSnap 7 gives "007", 1234 stays "1234", and -1
    // stays "-1".
    if (CurSnap >= 0 && digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    const Record* r = QSnapShots::at<Record>(CurSnap);
    return digits + " " + (r ? r->Name() : std::string());
}

template <class Record>
void SnapWindow<Record>::PopSnapMenu() {
    const bool usable = current() != nullptr;
    const std::string label = usable ? " " + menuLabel() : std::string();
    const auto& library = SnapKind<Record>::library();
    // The paste item names the copied range only when the library holds copies.
    const std::string paste = library.COPY_COUNT != 0 ? " " + library.Copy_RangeString(true) : std::string();
    const std::vector<MenuItem> items{MenuItem::value("Copy" + label, 1), MenuItem::value("Paste" + paste, 2),
                                      MenuItem::value("Rename" + label, 3)};
    // A dismissed menu yields no value, read as 0, which falls to default and does nothing.
    switch (dialogs().popupItems(items).value_or(0)) {
        case 1:
            mnuCopy();
            break;
        case 2:
            mnuPaste();
            break;
        case 3:
            mnuRename();
            break;
        default:
            break;
    }
}

template <class Record>
void SnapWindow<Record>::PushEdit_Action() {
    const PhantomList* list = SnGrid.get();
    if (!list || list->selectedIndex() < 0) return;
    Record* r = QSnapShots::at<Record>(list->selectedIndex());
    if (!r || !r->OK()) return;
    const Record copy = *r;
    SnapKind<Record>::send(copy);
    // Sends the copy, hides this window, then brings up the editor.
    if (hideWindow) hideWindow();
    EditX::ShowEditor();
}

template <class Record>
void SnapWindow<Record>::PushEdit1_Action() {
    using K = SnapKind<Record>;
    const std::vector<MenuItem> items{MenuItem::value(K::kSaveCaption, 1), MenuItem::value(K::kLoadCaption, 2),
                                      MenuItem{MenuItem::Kind::Separator, "-", std::nullopt, {}},
                                      MenuItem::value("Clear the list", 3)};
    switch (dialogs().popupItems(items).value_or(0)) {
        case 1:
            Files_Module::F_SAVE(K::kFileCode, "", 0, {});
            break;
        case 2:
            Files_Module::F_LOAD(K::kFileCode, "", 0, 0);
            break;
        case 3:
            // Only the count is zeroed. The records stay in the vector until the next add trims it
            // to the count, and at() and Save_Snaps already treat them as absent.
            QSnapShots::Store<Record>::count() = 0;
            if (PhantomList* list = SnGrid.get()) list->clearRows();
            break;
        default:
            break;
    }
}

template <class Record>
void SnapWindow<Record>::TimerStat_Action() {
    Stat.clear();
    if (statChanged) statChanged();
}

template <class Record>
bool SnapWindow<Record>::Event_KeyDown(const std::string& key) {
    // Every key press goes to the note player; its answer tells the window whether to pass the key
    // on.
    return Key_Play_Module::PlayNoteON(key);
}

template <class Record>
bool SnapWindow<Record>::Event_CancelClose(bool quitting) {
    // While the editor quits, the close goes ahead; otherwise the window only hides and keeps its
    // list and state.
    if (quitting) return false;
    if (hideWindow) hideWindow();
    return true;
}

template <class Record>
void SnapWindow<Record>::reset() {
    // Drops the borrowed list and both hooks and stops the timer, so later calls find no window to
    // act on.
    SnGrid = PhantomListRef();
    CurSnap = -1;
    lastrow = 0;
    Stat.clear();
    statChanged = nullptr;
    hideWindow = nullptr;
    TimerStat.off();
}

// These are the only two instantiations; the header declares them extern so other files do not
// instantiate the members again.
template class SnapWindow<T4_Program>;
template class SnapWindow<T4_Combo>;

}  // namespace vx
