/*
 * Drives the owner-drawn list that shows one library category, for programs and combos alike.
 * Twin<Kind> supplies each kind's row height, bank access, write question, import filter, library
 * store and latest-only send. LibraryGrid<Kind> routes list events, painting, the context menu and
 * record operations through it; operations change the store and then call changeCategory. Loading
 * tries a library file first, then sysex and single-record forms, with sortCancelled_ carrying a
 * refused sysex sort between those steps. The constructor registers the grid as current_, which
 * the callbacks of installLibraryTargets use.
 */
#include "librarian/library_grid.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <filesystem>
#include <optional>
#include <vector>

#include "base/atomic_file.h"
#include "base/dialog_service.h"
#include "base/file_helpers.h"
#include "base/services.h"
#include "files/file_types.h"
#include "files/sysex_class.h"
#include "librarian/module_list.h"
#include "librarian/new_library_module.h"
#include "librarian/renwin.h"
#include "params/declaration_module.h"
#include "params/edit_state.h"
#include "params/program_module.h"
#include "sysex/vuv_zip.h"
#include "transfer/edit_send.h"
#include "transfer/transmit_support.h"

namespace vx {
namespace {

// Per-kind adapter. The primary template has no body, so only the two specializations below
// compile.
template <class Kind>
struct Twin;

template <>
struct Twin<ProgramLibraryKind> {
    static constexpr DragKind kDragKind = DragKind::Program;
    static long long rowsHeight() { return NewLibrary_Module::RowsHeight_P; }
    static void rename(long long cat, long long index) { renwin::Set_RenameLib_P(cat, index, "LL"); }
    static long long bank() { return Program_Module::Cur_SBn; }
    static const T4_Program* bankRecord(long long bank, long long slot) {
        return Declaration_Module::bankProgram(bank, slot);
    }
    static Module_List::WriteQuestion question(long long first, long long last) {
        return Module_List::Question_WriteProgram(bank(), first, last);
    }
    static void write(long long first, long long last, long long cat, const Module_List::WriteQuestion& q,
                      const std::vector<long long>& rows) {
        Module_List::EXE_Write_ProgramsFromLib(first, last, cat, q.title, q.text, rows);
    }
    static constexpr const char* kTitle = "Load Zezu4 Programs";
    static FileFilter filter() { return programLibraryImportFilter(); }
    static Library_pClass& library() { return Module_List::P_LIB; }
    static bool sysex(SysexClass& s, const Bytes& data) { return s.Load_To_PrgLibrary_P(data); }
    using Record = T4_Program;
    static void sendLatest(const Record& r) { ZZZZZ::Send_Edit_Program_Latest(r); }
};

template <>
struct Twin<ComboLibraryKind> {
    static constexpr DragKind kDragKind = DragKind::Combo;
    static long long rowsHeight() { return NewLibrary_Module::RowsHeight_C; }
    static void rename(long long cat, long long index) { renwin::Set_RenameLib_C(cat, index, "LC"); }
    // Combos have no bank number; 0 stands for their single bank.
    static long long bank() { return 0; }
    static const T4_Combo* bankRecord(long long, long long slot) { return Declaration_Module::bankCombo(slot); }
    static Module_List::WriteQuestion question(long long first, long long last) {
        // The bank grid's paste asks in program words; the library's write names combos.
        Module_List::WriteQuestion q = Module_List::Question_WriteCombo(first, last);
        // The title follows the count: one slot gives the singular form, a range gives the plural.
        q.title = first == last ? "Write/Replace Combo: " : "Write/Replace Combos: ";
        return q;
    }
    static void write(long long first, long long last, long long cat, const Module_List::WriteQuestion& q,
                      const std::vector<long long>& rows) {
        Module_List::EXE_Write_CombosFromLib(first, last, cat, q.title, q.text, rows);
    }
    static constexpr const char* kTitle = "Load Zezu4 Combos";
    static FileFilter filter() { return comboLibraryImportFilter(); }
    static Library_cClass& library() { return Module_List::C_LIB; }
    static bool sysex(SysexClass& s, const Bytes& data) { return s.Load_To_PrgLibrary_C(data); }
    using Record = T4_Combo;
    static void sendLatest(const Record& r) { ZZZZZ::Send_Edit_Combo_Latest(r); }
};

template <class Kind>
LibraryClass<Kind>& library() {
    return Twin<Kind>::library();
}

// The three-answer box's answers.
constexpr int kAnswerCancel = 0;
constexpr int kAnswerOK = 1;
constexpr int kAnswerNO = 2;

// A copy of the record under cat; the record given keeps its bytes.
template <class Kind>
bool fileCopy(const Bytes& record, long long cat) {
    // Blocks of any size other than ItemSize are refused before reaching the store. The category
    // goes through fileableCat before filing.
    if (record.size() != static_cast<std::size_t>(LibraryClass<Kind>::ItemSize)) return false;
    Bytes copy = record;
    return library<Kind>().AddItem(copy, fileableCat(cat));
}

// On success the filed category also becomes current, so the next display shows it.
template <class Kind>
bool fileRecord(const Bytes& record, long long cat) {
    if (!fileCopy<Kind>(record, cat)) return false;
    library<Kind>().Current_Cat = fileableCat(cat);
    return true;
}

template <class Kind>
void addToLibrary(const Bytes& record, long long cat) {
    // With an open grid the record is filed through it, so the grid also calls changeCategory.
    // Without one the record only goes into the store.
    if (LibraryGrid<Kind>::current())
        LibraryGrid<Kind>::current()->fun_Add_Program(record, cat);
    else
        fileRecord<Kind>(record, cat);
}

// Row heights that choose the expanded or the names-only painter; any other height uses the
// no-category painter.
constexpr long long kExpanded = 48;
constexpr long long kNamesOnly = 20;
constexpr double kIconWidth = 43;
constexpr double kIconHeight = 15;

// Runs an event callback only when one is set.
void call(const std::function<void()>& f) {
    if (f) f();
}

std::string fileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// The record a single-record file holds: the record itself, or the payload of
// an edit-buffer or stored dump. A dump is taken only when its message (the
// first F0 to the first F7 from the 15th byte on) is the whole input and
// unpacks to a whole record; a shorter cut would unpack bytes past it.
template <class RecordKind>
std::optional<Bytes> singleRecord(const Bytes& data) {
    // Input of exactly the block size is already the record.
    if (data.size() == RecordKind::kBlockSize) return data;
    std::size_t payload = 0;
    if (data.size() == RecordKind::kEditLength)
        payload = RecordKind::kEditPayloadPos;
    else if (data.size() == RecordKind::kDumpLength)
        payload = RecordKind::kDumpPayloadPos;
    else
        return std::nullopt;
    constexpr std::size_t kFirstEnd = 14;
    const auto start = std::find(data.begin(), data.end(), 0xF0);
    const auto end = std::find(data.begin() + kFirstEnd, data.end(), 0xF7);
    // The dump is taken only if F0 is the first byte and the first F7 from index 14 is the last
    // byte.
    if (start != data.begin() || end != data.end() - 1) return std::nullopt;
    const auto from = data.begin() + static_cast<std::ptrdiff_t>(payload);
    // kPackedSize bytes from the payload offset are unpacked, and the result must be exactly one
    // block.
    Bytes record = VUV_Zip::UnPackData(Bytes(from, from + static_cast<std::ptrdiff_t>(RecordKind::kPackedSize)));
    if (record.size() != RecordKind::kBlockSize) return std::nullopt;
    return record;
}

}  // namespace

// Expanded rows place the icon at (240, 8). Other rows place it 80 pixels from the right edge,
// centered vertically. Example: width 300 and height 20 give (220, 2.5).
SendIconPlace sendIconPlace(long long rowHeight, long long listWidth) {
    if (rowHeight == kExpanded) return {240, 8};
    return {static_cast<double>(listWidth) - 80, (static_cast<double>(rowHeight) - kIconHeight) / 2};
}

bool inSendIcon(long long rowHeight, long long listWidth, double x, double y) {
    const SendIconPlace at = sendIconPlace(rowHeight, listWidth);
    // The expanded row's area starts one pixel above the drawn icon.
    const double top = rowHeight == kExpanded ? 7 : at.y;
    const double bottom = rowHeight == kExpanded ? 23 : at.y + kIconHeight;
    // The comparisons are strict, so a click on the icon's edge misses.
    return x > at.x && x < at.x + kIconWidth && y > top && y < bottom;
}

// The most recently constructed grid of each kind, or null.
template <class Kind>
LibraryGrid<Kind>* LibraryGrid<Kind>::current_ = nullptr;

template <class Kind>
LibraryGrid<Kind>::LibraryGrid(OwnerDrawnList& list) : list_(list) {
    list_.setInput(this);
    current_ = this;
}

template <class Kind>
LibraryGrid<Kind>::~LibraryGrid() {
    if (current_ == this) current_ = nullptr;
    list_.setInput(nullptr);
}

// Points Transmit_Support's program and combo targets at addToLibrary, so incoming records reach
// the grid or the store.
void installLibraryTargets() {
    Transmit_Support::programTargets.addToLibraryGrid = [](const Bytes& b, int cat) {
        addToLibrary<ProgramLibraryKind>(b, cat);
    };
    Transmit_Support::comboTargets.addToLibraryGrid = [](const Bytes& b, int cat) {
        addToLibrary<ComboLibraryKind>(b, cat);
    };
}

template <class Kind>
void LibraryGrid<Kind>::Event_Open() {
    list_.setRowHeight(Twin<Kind>::rowsHeight());
    if (events.OpenMe) events.OpenMe();
    // Library files dropped here are refused: loading stays with Load and Import.
    list_.acceptOwnDrops(true);
}

template <class Kind>
bool LibraryGrid<Kind>::Event_MouseDown(int x, int y, bool contextual) {
    // A disabled grid swallows every press. A plain click returns false, so mousePressed goes on
    // to the cell click.
    if (!Enabled) return true;
    if (!contextual) return false;
    PopUp(x, y);
    return true;
}

template <class Kind>
void LibraryGrid<Kind>::paintRow(DrawSurface& g, long long row, bool selected) {
    auto& lib = library<Kind>();
    const long long height = list_.rowHeight();
    const long long width = list_.controlWidth();
    const long long cat = lib.Current_Cat;
    // The row height picks the painter; the send icon is drawn only outside auto mode.
    if (height == kExpanded)
        lib.f_ROW_BOX_exp(g, selected, cat, row, width, height);
    else if (height == kNamesOnly)
        lib.f_ROW_BOX_nn(g, selected, cat, row, width, height);
    else
        lib.f_ROW_BOX_ncat(g, selected, cat, row, width, height);
    if (!isAuto()) {
        const SendIconPlace at = sendIconPlace(height, width);
        g.drawPictureAt(SurfacePicture::SendIcon, at.x, at.y);
    }
}

template <class Kind>
void LibraryGrid<Kind>::Event_CellBackgroundPaint(DrawSurface& g, long long row, bool selected) {
    // Rows outside the list are painted black.
    if (row < 0 || row >= list_.rowCount()) {
        g.fill({0, 0, static_cast<int>(g.width()), static_cast<int>(g.height())}, Rgb{0, 0, 0});
        return;
    }
    paintRow(g, row, selected);
}

template <class Kind>
void LibraryGrid<Kind>::Event_CellTextPaint(DrawSurface& g, long long row, bool selected) {
    // The text pass repaints only selected rows, over the background pass.
    if (row < 0 || row >= list_.rowCount() || !selected) return;
    paintRow(g, row, true);
}

template <class Kind>
bool LibraryGrid<Kind>::Event_CellClick(long long row, double x, double y) {
    if (notAsserted(row)) return false;
    // Only a hit on the send icon acts. The row is selected first if needed, then the current
    // index is sent.
    if (!inSendIcon(list_.rowHeight(), list_.controlWidth(), x, y)) return false;
    if (row != list_.listIndex()) list_.selectRows({row});
    send_LibSelection(list_.listIndex());
    return true;
}

template <class Kind>
void LibraryGrid<Kind>::Event_Change() {
    const long long index = list_.listIndex();
    // lastIndex_ makes repeated change events for the same row act once. fun_DisplayCat and
    // fun_DeleteCurrentCat reset it to -1, so the next selection counts as new.
    if (index == lastIndex_) return;
    lastIndex_ = index;
    if (index >= 0 && list_.rowCount() > 0) Change_LibSelection(index);
}

template <class Kind>
void LibraryGrid<Kind>::Change_LibSelection(long long row) {
    // Only auto mode sends on selection. A row without a whole block sends nothing.
    if (!isAuto() || notAsserted(row)) return;
    // Rows passed at key rate go through the latest-only send: none queue.
    const Bytes block = library<Kind>().getItem(row, library<Kind>().Current_Cat);
    using Record = typename Twin<Kind>::Record;
    if (block.size() != Record::kBlockSize) return;
    Record r;
    r.SetData(block);
    Twin<Kind>::sendLatest(r);
}

template <class Kind>
void LibraryGrid<Kind>::send_LibSelection(long long row) {
    // In auto mode the selection was already sent by Change_LibSelection, so the icon click sends
    // nothing.
    if (!isAuto()) audition(row);
}

template <class Kind>
void LibraryGrid<Kind>::audition(long long row) {
    // A stale row (the store changed since the display) finds no whole record and sends nothing.
    if (notAsserted(row)) return;
    library<Kind>().SEND_Item(row, library<Kind>().Current_Cat);
}

template <class Kind>
void LibraryGrid<Kind>::RenameItem() {
    if (!Assert()) return;
    Twin<Kind>::rename(library<Kind>().Current_Cat, list_.listIndex());
}

template <class Kind>
void LibraryGrid<Kind>::setHeight() {
    // Example: 10 rows of 20 pixels need 204.
    const long long needed = list_.rowCount() * list_.rowHeight() + 4;
    // With no parent height, the whole list is shown without a scroll bar.
    if (!events.getParentHeight) {
        list_.setListHeight(static_cast<int>(std::min<long long>(needed, INT_MAX)));
        list_.setScrollBarOn(false);
        return;
    }
    // Example: parent 300 and top 40 leave 240, so 204 fits without scrolling. 20 rows need 404,
    // so the list gets 240 and a scroll bar.
    const long long available = events.getParentHeight() - list_.listTop() - 20;
    const bool fits = available > needed;
    list_.setListHeight(static_cast<int>(std::clamp<long long>(fits ? needed : available, 0, INT_MAX)));
    list_.setScrollBarOn(!fits);
}

template <class Kind>
void LibraryGrid<Kind>::fun_DisplayCat(long long category) {
    auto& lib = library<Kind>();
    lib.Current_Cat = category;
    const long long n = lib.getCatSize(category);
    list_.resetRows(n);
    lastIndex_ = -1;
    // An empty category hides the list.
    list_.setShown(n > 0);
    setHeight();
    list_.setScrollBarOn(true);
}

template <class Kind>
std::string LibraryGrid<Kind>::fun_getCatSizeString(long long category) const {
    const long long n = library<Kind>().getCatSize(category);
    // Empty categories show "-"; five records show "(5)".
    return n == 0 ? "-" : "(" + std::to_string(n) + ")";
}

template <class Kind>
void LibraryGrid<Kind>::Action() {
    // In auto mode, Action sends the current row.
    if (Assert() && isAuto()) SEND(list_.listIndex());
}

template <class Kind>
bool LibraryGrid<Kind>::notAsserted(long long row) const {
    // True for a negative row, an empty list, or a row past the last one.
    return row < 0 || list_.rowCount() == 0 || row > list_.rowCount() - 1;
}

template <class Kind>
void LibraryGrid<Kind>::SEND(long long row) {
    // A negative row, meaning no selection, sends nothing.
    if (row < 0) return;
    library<Kind>().SEND_Item(row, library<Kind>().Current_Cat);
}

template <class Kind>
std::string LibraryGrid<Kind>::get_Name(long long row) {
    if (row < 0) return {};
    return library<Kind>().get_Name(library<Kind>().Current_Cat, row);
}

template <class Kind>
std::vector<long long> LibraryGrid<Kind>::get_Selected() const {
    // An empty list yields no rows, whatever the list reports as selected.
    if (list_.rowCount() == 0) return {};
    return list_.selectedRows();
}

template <class Kind>
void LibraryGrid<Kind>::Select_CurCat(long long category) {
    library<Kind>().Current_Cat = category;
    if (events.ChangeCategory) events.ChangeCategory();
    list_.scrollToTop();
}

// The click position is unused. Menu positions map to the switch cases below, so slot order
// matters.
template <class Kind>
void LibraryGrid<Kind>::PopUp(int, int) {
    if (!Enabled) return;
    const auto rows = get_Selected();
    if (rows.empty()) return;
    auto& lib = library<Kind>();
    auto label = [this](long long row) { return std::to_string(row + 1) + "  " + get_Name(row); };
    // Rows are labeled from 1. A multi-row selection shows its first and last rows, as in "3  Name
    // ... 7  Name".
    const std::string selection = rows.size() == 1 ? label(rows.front())
                                                   : label(rows.front()) + " ... " + label(rows.back());
    // Slots keep their numbers: an absent Paste leaves Cut at 2.
    const std::vector<MenuItem> items = {
        MenuItem::section("Copy: " + selection),
        lib.COPY_COUNT > 0 ? MenuItem::section("Paste: " + lib.Copy_RangeString(true))
                           : MenuItem{MenuItem::Kind::Absent, {}, {}, {}},
        MenuItem::section("Cut: " + selection),
        MenuItem::section("Delete: " + selection),
        MenuItem::section("Rename: " + selection),
        MenuItem{MenuItem::Kind::Separator, {}, {}, {}},
        MenuItem::section("Select All"),
    };
    // The menu opens at the pointer, which is where the click was.
    const auto chosen = dialogs().popupItems(items);
    // Rejects no choice and any index outside the menu.
    if (!chosen || *chosen < 0 || *chosen >= static_cast<std::int64_t>(items.size())) return;
    const MenuItem& item = items[static_cast<std::size_t>(*chosen)];
    // The absent Paste slot and the separator carry no action.
    if (item.kind != MenuItem::Kind::Entry || item.text.empty()) return;
    switch (*chosen) {
        case 0:
            fun_CopyProgramsFromLib();
            break;
        case 1:
            fun_Add_FromCopyToLib(lib.Current_Cat);
            break;
        // Cut copies before deleting; deleting first would lose the selected rows.
        case 2:
            fun_CopyProgramsFromLib();
            fun_DeleteSelected();
            break;
        case 3:
            fun_DeleteSelected();
            break;
        case 4:
            RenameItem();
            break;
        case 6: {
            // One selection: a single change, so at most one audition.
            std::vector<long long> all(static_cast<std::size_t>(std::max<long long>(list_.rowCount(), 0)));
            for (std::size_t r = 0; r < all.size(); ++r) all[r] = static_cast<long long>(r);
            list_.selectRows(all);
            break;
        }
        default:
            break;
    }
}

template <class Kind>
void LibraryGrid<Kind>::RefreshMe() {
    // Clears the selection and selects the same row again. With no row selected, the selection
    // stays empty.
    const long long index = list_.listIndex();
    list_.selectRows({});
    if (index >= 0) list_.selectRows({index});
}

// --- record operations; each runs to its end before the window hears of it ---

template <class Kind>
void LibraryGrid<Kind>::fun_Add_Program(const Bytes& record, long long cat) {
    // changeCategory runs only when the record was filed.
    if (fileRecord<Kind>(record, cat)) changeCategory();
}

template <class Kind>
void LibraryGrid<Kind>::fun_Add_ProgramsFromBankToLIB(const std::vector<long long>& slots, long long bank,
                                                      long long cat) {
    // Slots without a record are skipped. A negative cat files each record under its own category.
    for (long long slot : slots) {
        const Record* r = Twin<Kind>::bankRecord(bank, slot);
        if (!r || !r->Data) continue;
        fileCopy<Kind>(*r->Data, cat >= 0 ? cat : r->Cat());
    }
    // Only a single slot with an explicit category makes that category current.
    if (slots.size() == 1 && cat >= 0) library<Kind>().Current_Cat = fileableCat(cat);
    changeCategory();
}

template <class Kind>
void LibraryGrid<Kind>::fun_Add_ProgramsFromBankToLIB(const std::vector<long long>& slots, long long cat) {
    fun_Add_ProgramsFromBankToLIB(slots, Twin<Kind>::bank(), cat);
}

template <class Kind>
void LibraryGrid<Kind>::fun_DeleteCurrentCat() {
    // Rows are reset before the category is cleared, so no row of the removed records stays shown.
    list_.resetRows(0);
    lastIndex_ = -1;
    library<Kind>().ClearCat(library<Kind>().Current_Cat);
    changeCategory();
}

template <class Kind>
void LibraryGrid<Kind>::fun_DeleteSelected() {
    const auto rows = get_Selected();
    if (rows.empty()) return;
    library<Kind>().DeleteItemS(rows, library<Kind>().Current_Cat);
    changeCategory();
}

template <class Kind>
void LibraryGrid<Kind>::fun_Delete_All() {
    // Current_Cat is reset to 0 before everything is cleared.
    library<Kind>().Current_Cat = 0;
    library<Kind>().ClearAll();
    changeCategory();
}

template <class Kind>
void LibraryGrid<Kind>::fun_MoveFromCurCatToOtherCat(long long cat) {
    auto& lib = library<Kind>();
    const long long from = lib.Current_Cat;
    if (cat == from) return;
    // Outside the library nothing could be filed: nothing leaves either.
    if (cat < 0 || cat >= kLibraryCategories) return;
    const auto rows = get_Selected();
    std::vector<Bytes> moved;
    moved.reserve(rows.size());
    // The bytes are read before DeleteItemS shifts the rows. Only whole items are kept for
    // refiling.
    for (long long row : rows) {
        Bytes b = lib.getItem(row, from);
        if (b.size() == static_cast<std::size_t>(LibraryClass<Kind>::ItemSize)) moved.push_back(std::move(b));
    }
    lib.DeleteItemS(rows, from);
    for (Bytes& b : moved) lib.AddItem(b, cat);
    // A single moved row brings the view along to its new category.
    if (rows.size() == 1) lib.Current_Cat = cat;
    changeCategory();
}

template <class Kind>
void LibraryGrid<Kind>::fun_Add_ProgramsToCat(const std::vector<Record>& programs, long long cat) {
    // An empty list returns without changeCategory. Records without data are skipped.
    if (programs.empty()) return;
    for (const Record& r : programs)
        if (r.Data) fileCopy<Kind>(*r.Data, cat);
    changeCategory();
}

template <class Kind>
void LibraryGrid<Kind>::fun_New_Library() {
    auto& lib = library<Kind>();
    bool holdsRecords = false;
    // The save question is asked only if some category holds records.
    for (long long c = 0; c < kLibraryCategories && !holdsRecords; ++c) holdsRecords = lib.getCatSize(c) > 0;
    if (holdsRecords) {
        ZZZZZ::MOKBox("Would you like to save changes to the library?");
        // The answer of MOKBox is read from OKSelect. Cancel keeps the library as it is; No
        // empties it without saving.
        const int answer = Declaration_Module::OKSelect;
        if (answer == kAnswerCancel) return;
        // Emptied only once the records are safe in a file.
        if (answer == kAnswerOK && !lib.file_Save_Library_As("")) return;
    }
    fun_Delete_All();
}

template <class Kind>
void LibraryGrid<Kind>::fun_Add_FromCopyToLib(long long cat) {
    auto& lib = library<Kind>();
    // Taking the smaller of the count and the buffer size keeps the loop inside COPY.
    const long long n = std::min<long long>(lib.COPY_COUNT, static_cast<long long>(lib.COPY.size()));
    for (long long i = 0; i < n; ++i) {
        Record& r = lib.COPY[static_cast<std::size_t>(i)];
        // The buffer's own record takes the category, for a later paste into a bank.
        if (r.Data) lib.AddItem(*r.Data, cat);
    }
    changeCategory();
}

template <class Kind>
bool LibraryGrid<Kind>::fun_Add_BankToLib() {
    ZZZZZ::MOKBox("Sort bank programs into corresponding library categories?");
    const int answer = Declaration_Module::OKSelect;
    // OK files each record under its own category, No files all under category 0, and any other
    // answer files nothing and returns false.
    if (answer != kAnswerOK && answer != kAnswerNO) return false;
    const long long bank = Twin<Kind>::bank();
    // Every slot of the current bank, 0 to 127, is visited; empty slots are skipped.
    for (long long slot = 0; slot < 128; ++slot) {
        const Record* r = Twin<Kind>::bankRecord(bank, slot);
        if (!r || !r->Data) continue;
        fileCopy<Kind>(*r->Data, answer == kAnswerOK ? r->Cat() : 0);
    }
    changeCategory();
    return true;
}

template <class Kind>
void LibraryGrid<Kind>::fun_CopyProgramsFromLib() {
    // Copies the selected rows of the current category into the library's copy buffer.
    if (!Assert()) return;
    library<Kind>().copy_Add_ProgramsFromLib(get_Selected(), library<Kind>().Current_Cat, true);
}

template <class Kind>
void LibraryGrid<Kind>::fun_Add_FromDragToLib(long long cat) {
    library<Kind>().drag_ToLib(cat);
    // A negative cat leaves the current category as it is, since the records keep their own
    // categories.
    if (cat >= 0) library<Kind>().Current_Cat = cat;
    changeCategory();
}

template <class Kind>
void LibraryGrid<Kind>::fun_WriteProgramsFromLib() {
    // The first slot comes from the current program, or 0 without that callback.
    const long long first = events.getCurProgram ? events.getCurProgram() : 0;
    if (first < 0 || first > 127) return;
    const auto rows = get_Selected();
    if (rows.empty()) return;
    // The range is clamped to slot 127. Example: first 120 with 10 rows gives last 127.
    const long long last = std::min<long long>(first + static_cast<long long>(rows.size()) - 1, 127);
    Twin<Kind>::write(first, last, library<Kind>().Current_Cat, Twin<Kind>::question(first, last), rows);
}

template <class Kind>
void LibraryGrid<Kind>::paintCell(long long row, bool selected, DrawSurface& g) {
    try {
        Event_CellBackgroundPaint(g, row, selected);
        Event_CellTextPaint(g, row, selected);
    } catch (const std::exception&) {
        // A damaged record shows as a black row rather than stopping the paint.
        g.fill({0, 0, static_cast<int>(g.width()), static_cast<int>(g.height())}, Rgb{0, 0, 0});
    }
}

template <class Kind>
bool LibraryGrid<Kind>::mousePressed(const ListClick& click) {
    // Disabled and contextual presses end here; other presses go to the cell click.
    if (Event_MouseDown(click.x, click.y, click.contextual)) return true;
    return Event_CellClick(click.row, click.cellX, click.cellY);
}

// Each drag hook hands the kind's DragKind and the grid's events to ListDrag.
template <class Kind>
std::optional<DragItem> LibraryGrid<Kind>::dragRow(long long row) {
    return ListDrag::start(Twin<Kind>::kDragKind, events, row);
}

template <class Kind>
void LibraryGrid<Kind>::dragEnded(const DragItem& item) {
    ListDrag::end(item);
}

template <class Kind>
bool LibraryGrid<Kind>::acceptsDrop(const DragItem& item) {
    return ListDrag::takes(Twin<Kind>::kDragKind, item);
}

template <class Kind>
bool LibraryGrid<Kind>::dragOver(int x, int y, const DragItem& item, int action) {
    return ListDrag::over(Twin<Kind>::kDragKind, events, x, y, item, action);
}

template <class Kind>
void LibraryGrid<Kind>::drop(const DragItem& item, int action) {
    ListDrag::drop(Twin<Kind>::kDragKind, events, item, action);
}

template <class Kind>
void LibraryGrid<Kind>::tellUnread(const std::string& name) const {
    // The message names the kind through kWhat in the plural.
    dialogs().message(std::string("No Zezu4 ") + Kind::kWhat + "s found in " + name + ".");
}

template <class Kind>
bool LibraryGrid<Kind>::Load_LibraryPrg_As(const std::string&) {
    auto& library = Twin<Kind>::library();
    const auto file = Module_List::File_Load_As(Twin<Kind>::kTitle, {dialogFilter(Kind::fileType())}, "");
    // A closed dialog counts as handled; read failures and short files show a message and also
    // return true.
    if (!file.path) return true;
    const std::string name = fileName(*file.path);
    if (!file.bytes) {
        dialogs().message(couldNotRead(*file.path, file.why));
        return true;
    }
    const Bytes& data = *file.bytes;
    if (data.size() < kSmallestLoad) {
        tellUnread(name);
        return true;
    }
    if (library.file_Load(data)) {
        call(events.DISPLAY_CATS);
        call(events.DISPLAY_BANK);
        return true;
    }
    // Cleared first, so a sort refused during this sysex attempt stops the load before the
    // single-record step.
    sortCancelled_ = false;
    if (Load_LibraryPrgSysex_File(data)) return true;
    // A refused sort returns false with no message.
    if (sortCancelled_) return false;
    if (Load_Program_Single_to_Lib(data)) return true;
    tellUnread(name);
    // Returns false after telling the user nothing in the file was recognized.
    return false;
}

template <class Kind>
bool LibraryGrid<Kind>::Load_LibraryPrg_Import_As(const std::string&) {
    const auto file = Module_List::File_Load_As(Twin<Kind>::kTitle, filterTexts(Twin<Kind>::filter()), "");
    if (!file.path) return true;
    const std::string name = fileName(*file.path);
    if (!file.bytes) {
        dialogs().message(couldNotRead(*file.path, file.why));
        return true;
    }
    // 400 bytes, not 1000: the dialog offers single-record files, which are shorter.
    if (file.bytes->size() < kSmallestImport) {
        tellUnread(name);
        return true;
    }
    const bool taken = Import_Data(*file.bytes);
    // A refused sort gets no "not found" message.
    if (!taken && !sortCancelled_) tellUnread(name);
    return taken;
}

template <class Kind>
bool LibraryGrid<Kind>::Import_Data(const Bytes& data) {
    sortCancelled_ = false;
    // The order here is library file, then single record, then sysex, unlike Load_LibraryPrg_As.
    if (Twin<Kind>::library().file_Load(data)) {
        call(events.DISPLAY_CATS);
        call(events.DISPLAY_BANK);
        return true;
    }
    if (Load_Program_Single_to_Lib(data)) return true;
    if (!Load_LibraryPrgSysex_File(data)) return false;
    call(events.DISPLAY_CATS);
    return true;
}

template <class Kind>
bool LibraryGrid<Kind>::Load_Program_Single_to_Lib(const Bytes& data) {
    using RecordKind = typename Kind::RecordKind;
    auto record = singleRecord<RecordKind>(data);
    if (!record) return false;
    auto& library = Twin<Kind>::library();
    // A byte that names no category files the record under the first one.
    long long cat = (*record)[RecordKind::kCategoryPos];
    if (cat >= kLibraryCategories) cat = 0;
    // If AddItem refuses, the current category stays as it was.
    if (!library.AddItem(*record, cat)) return false;
    library.Current_Cat = cat;
    changeCategory();
    return true;
}

template <class Kind>
bool LibraryGrid<Kind>::Load_LibraryPrgSysex_File(const Bytes& data) {
    SysexClass sysex;
    const bool filed = Twin<Kind>::sysex(sysex, data);
    // A failed load counts as a refused sort only if the sysex loader asked the user.
    sortCancelled_ = !filed && sysex.Asked;
    if (filed) changeCategory();
    return filed;
}

template <class Kind>
void LibraryGrid<Kind>::Drop_File_toLib(const std::string& path, long long, const std::string&, long long) {
    if (path.empty()) return;
    const ReadFile file = readChosenFile(path);
    if (!file.bytes) {
        dialogs().message(couldNotRead(path, file.why));
        return;
    }
    const auto& data = file.bytes;
    // Files shorter than the import minimum are ignored without a message.
    if (data->size() < kSmallestImport) return;
    if (!Import_Data(*data) && !sortCancelled_) tellUnread(fileName(path));
}

// Instantiates the grid for both library kinds.
template class LibraryGrid<ProgramLibraryKind>;
template class LibraryGrid<ComboLibraryKind>;

}  // namespace vx
