#include "librarian/library_grid.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <vector>

#include "app/services.h"
#include "files/atomic_file.h"
#include "files/file_helpers.h"
#include "files/file_types.h"
#include "files/sysex_class.h"
#include "librarian/module_list.h"
#include "librarian/new_library_module.h"
#include "librarian/renwin.h"

namespace vx {
namespace {

template <class Kind>
struct Twin;

template <>
struct Twin<ProgramLibraryKind> {
    static constexpr DragKind kDragKind = DragKind::Program;
    static long long rowsHeight() { return NewLibrary_Module::RowsHeight_P; }
    static void rename(long long cat, long long index) { renwin::Set_RenameLib_P(cat, index, "LL"); }
    static constexpr const char* kTitle = "Load Zezu4 Programs";
    static std::vector<std::string> filters() {
        using namespace T4_FileTypes;
        return {dialogFilter(ApplicationVuvT4b()), dialogFilter(ApplicationVuvT4l()), dialogFilter(ApplicationVuvT4p()),
                dialogFilter(ApplicationVuvSyx())};
    }
    static Library_pClass& library() { return Module_List::P_LIB; }
    static bool sysex(const Bytes& data) { return SysexClass{}.Load_To_PrgLibrary_P(data); }
};

template <>
struct Twin<ComboLibraryKind> {
    static constexpr DragKind kDragKind = DragKind::Combo;
    static long long rowsHeight() { return NewLibrary_Module::RowsHeight_C; }
    static void rename(long long cat, long long index) { renwin::Set_RenameLib_C(cat, index, "LC"); }
    static constexpr const char* kTitle = "Load Zezu4 Combos";
    static std::vector<std::string> filters() {
        using namespace T4_FileTypes;
        return {dialogFilter(ApplicationVuvT4cb()), dialogFilter(ApplicationVuvT4cl()),
                dialogFilter(ApplicationVuvT4C()), dialogFilter(ApplicationVuvbSyx())};
    }
    static Library_cClass& library() { return Module_List::C_LIB; }
    static bool sysex(const Bytes& data) { return SysexClass{}.Load_To_PrgLibrary_C(data); }
};

template <class Kind>
LibraryClass<Kind>& library() {
    return Twin<Kind>::library();
}

constexpr long long kExpanded = 48;
constexpr long long kNamesOnly = 20;
constexpr double kIconWidth = 43;
constexpr double kIconHeight = 15;

}  // namespace

SendIconPlace sendIconPlace(long long rowHeight, long long listWidth) {
    if (rowHeight == kExpanded) return {240, 8};
    return {static_cast<double>(listWidth) - 80, (static_cast<double>(rowHeight) - kIconHeight) / 2};
}

bool inSendIcon(long long rowHeight, long long listWidth, double x, double y) {
    const SendIconPlace at = sendIconPlace(rowHeight, listWidth);
    // The expanded row's area starts one pixel above the drawn icon.
    const double top = rowHeight == kExpanded ? 7 : at.y;
    const double bottom = rowHeight == kExpanded ? 23 : at.y + kIconHeight;
    return x > at.x && x < at.x + kIconWidth && y > top && y < bottom;
}

template <class Kind>
LibraryGrid<Kind>::LibraryGrid(OwnerDrawnList& list) : list_(list) {
    list_.setInput(this);
}

template <class Kind>
LibraryGrid<Kind>::~LibraryGrid() {
    list_.setInput(nullptr);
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
    if (row < 0 || row >= list_.rowCount()) {
        g.fill({0, 0, static_cast<int>(g.width()), static_cast<int>(g.height())}, Rgb{0, 0, 0});
        return;
    }
    paintRow(g, row, selected);
}

template <class Kind>
void LibraryGrid<Kind>::Event_CellTextPaint(DrawSurface& g, long long row, bool selected) {
    if (row < 0 || row >= list_.rowCount() || !selected) return;
    paintRow(g, row, true);
}

template <class Kind>
bool LibraryGrid<Kind>::Event_CellClick(long long row, double x, double y) {
    if (notAsserted(row)) return false;
    if (!inSendIcon(list_.rowHeight(), list_.controlWidth(), x, y)) return false;
    if (row != list_.listIndex()) list_.selectRows({row});
    send_LibSelection(list_.listIndex());
    return true;
}

template <class Kind>
void LibraryGrid<Kind>::Event_Change() {
    const long long index = list_.listIndex();
    if (index >= 0 && list_.rowCount() > 0) Change_LibSelection(index);
}

template <class Kind>
void LibraryGrid<Kind>::Change_LibSelection(long long row) {
    if (isAuto()) audition(row);
}

template <class Kind>
void LibraryGrid<Kind>::send_LibSelection(long long row) {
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
    const long long needed = list_.rowCount() * list_.rowHeight() + 4;
    if (!events.getParentHeight) {
        list_.setListHeight(static_cast<int>(std::min<long long>(needed, INT_MAX)));
        list_.setScrollBarOn(false);
        return;
    }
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
    list_.setShown(n > 0);
    setHeight();
    list_.setScrollBarOn(true);
}

template <class Kind>
std::string LibraryGrid<Kind>::fun_getCatSizeString(long long category) const {
    const long long n = library<Kind>().getCatSize(category);
    return n == 0 ? "-" : "(" + std::to_string(n) + ")";
}

template <class Kind>
void LibraryGrid<Kind>::Action() {
    if (Assert() && isAuto()) SEND(list_.listIndex());
}

template <class Kind>
bool LibraryGrid<Kind>::notAsserted(long long row) const {
    return row < 0 || list_.rowCount() == 0 || row > list_.rowCount() - 1;
}

template <class Kind>
void LibraryGrid<Kind>::SEND(long long row) {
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
    if (list_.rowCount() == 0) return {};
    return list_.selectedRows();
}

template <class Kind>
void LibraryGrid<Kind>::Select_CurCat(long long category) {
    library<Kind>().Current_Cat = category;
    if (events.ChangeCategory) events.ChangeCategory();
    list_.scrollToTop();
}

template <class Kind>
void LibraryGrid<Kind>::RefreshMe() {
    const long long index = list_.listIndex();
    list_.selectRows({});
    if (index >= 0) list_.selectRows({index});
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
    if (Event_MouseDown(click.x, click.y, click.contextual)) return true;
    return Event_CellClick(click.row, click.cellX, click.cellY);
}

template <class Kind>
std::optional<DragItem> LibraryGrid<Kind>::dragRow(long long row) {
    DragItem item;
    item.kind = Twin<Kind>::kDragKind;
    item.id = DragRegistry::start();
    if (events.DragRow && events.DragRow(item, row)) return item;
    DragRegistry::end(item.id);
    return std::nullopt;
}

template <class Kind>
void LibraryGrid<Kind>::dragEnded(const DragItem& item) {
    DragRegistry::end(item.id);
}

template <class Kind>
bool LibraryGrid<Kind>::acceptsDrop(const DragItem& item) {
    return item.kind == Twin<Kind>::kDragKind && DragRegistry::isLive(item.id);
}

template <class Kind>
bool LibraryGrid<Kind>::dragOver(int x, int y, const DragItem& item, int action) {
    if (!acceptsDrop(item)) return true;
    return events.DragOver ? events.DragOver(x, y, item, action) : false;
}

template <class Kind>
void LibraryGrid<Kind>::drop(const DragItem& item, int action) {
    if (acceptsDrop(item) && events.DropObject) events.DropObject(item, action);
}

template <class Kind>
bool LibraryGrid<Kind>::Load_LibraryPrg_Import_As(const std::string&) {
    // The library's open dialog offers one file type; the import offers four.
    const auto chosen = dialogs().openFile(Twin<Kind>::kTitle, Twin<Kind>::filters());
    if (!chosen) return true;
    const auto data = readWholeFile(Migration_Module::GetFolderPath(*chosen));
    if (!data || data->size() < kSmallestImport) return true;
    return Import_Data(*data);
}

template <class Kind>
bool LibraryGrid<Kind>::Import_Data(const Bytes& data) {
    if (Twin<Kind>::library().file_Load(std::string(data.begin(), data.end()))) return true;
    return Load_LibraryPrgSysex_File(data);
}

template <class Kind>
bool LibraryGrid<Kind>::Load_LibraryPrgSysex_File(const Bytes& data) {
    const bool filed = Twin<Kind>::sysex(data);
    if (filed && events.ChangeCategory) events.ChangeCategory();
    return filed;
}

template class LibraryGrid<ProgramLibraryKind>;
template class LibraryGrid<ComboLibraryKind>;

}  // namespace vx
