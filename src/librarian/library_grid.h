#pragma once
// The library grids of the librarian windows: one category of the program or
// combo library (`Current_Cat`), one row per record in stored order. Rows
// hold nothing; each is painted from the record at its position by the
// library's row painter for the row height, with a send icon while "Auto
// Audition" is off. Selecting a row auditions it while "Auto Audition" is on;
// a double click renames it; drags and drops go to the host window. The
// file import: the librarian windows' "Import" button and "Load File" item.
// Every file road only adds records (and the labels a library file brings);
// a file the user chose that nothing can read is named in one message.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "librarian/library_store.h"
#include "librarian/list_drags.h"
#include "librarian/owner_drawn_list.h"
#include "sysex/bytes.h"

namespace vx {

// What a grid asks of the window that hosts it. An unset event answers
// false or 0.
struct LibraryGridEvents : ListDragEvents {
    std::function<bool()> isAUTO;  // the window's "Auto Audition"
    std::function<void()> OpenMe;
    std::function<long long()> getParentHeight;
    // Records or the category shown changed: the window displays the
    // library's Current_Cat again.
    std::function<void()> ChangeCategory;
    std::function<long long()> getCurProgram;
    std::function<long long()> getParentLeft;
    std::function<long long()> getParentTop;
    // A library file was loaded: the window shows the categories and its
    // bank pane again.
    std::function<void()> DISPLAY_CATS;
    std::function<void()> DISPLAY_BANK;
};

// The send icon of a row, in cell coordinates, for a row height and the
// width of the whole list control.
struct SendIconPlace {
    double x = 0;
    double y = 0;
};
SendIconPlace sendIconPlace(long long rowHeight, long long listWidth);
// Whether (x, y) falls in the icon's click area; every bound is exclusive.
bool inSendIcon(long long rowHeight, long long listWidth, double x, double y);

// A category the library has, else 0 ("- Not Assigned -").
inline long long fileableCat(long long cat) { return cat >= 0 && cat < kLibraryCategories ? cat : 0; }

template <class Kind>
class LibraryGrid : public ListInputBase {
public:
    using Record = typename Kind::Record;
    // "Load" reads nothing smaller; "Import", "Load File" and the import by
    // path take single records from this size on.
    static constexpr std::size_t kSmallestLoad = 1000;
    static constexpr std::size_t kSmallestImport = 400;

    // Joins the list until destroyed.
    explicit LibraryGrid(OwnerDrawnList& list);
    ~LibraryGrid() override;
    LibraryGrid(const LibraryGrid&) = delete;
    LibraryGrid& operator=(const LibraryGrid&) = delete;

    // A category the window keeps here (a tile's number area); the grid
    // never reads it.
    long long Cur_MoveTo = 0;
    LibraryGridEvents events;
    // The grid's own input switch, off while its window is inactive: presses
    // are consumed, drops still reach the host.
    bool Enabled = true;

    // Takes the row height of the kind's lists, raises OpenMe, accepts the
    // editor's own drags.
    void Event_Open();
    void Event_DoubleClick() { RenameItem(); }
    // True when the press is consumed: every press on a disabled grid, and
    // a contextual press, which opens the pop-up menu.
    bool Event_MouseDown(int x, int y, bool contextual);
    // Row painting: the view's row painter, then the send icon while "Auto
    // Audition" is off; below the last row, black.
    void Event_CellBackgroundPaint(DrawSurface& g, long long row, bool selected);
    // A click in a row's send icon makes it current and sends it; true when
    // the click was taken.
    bool Event_CellClick(long long row, double x, double y);
    // Selected rows are painted again on top, selected.
    void Event_CellTextPaint(DrawSurface& g, long long row, bool selected);
    void Event_Change();
    // Auditions the record at row while "Auto Audition" is on.
    void Change_LibSelection(long long row);
    void RenameItem();
    // Rows there, and one selected.
    bool Assert() const { return list_.rowCount() != 0 && list_.listIndex() >= 0; }
    // Fits the list to its rows, or to the window when they do not fit.
    void setHeight();
    // Shows category: one empty row per record, none selected; an empty
    // category hides the list.
    void fun_DisplayCat(long long category);
    // "(n)", or "-" for an empty category.
    std::string fun_getCatSizeString(long long category) const;
    // Files a copy of a whole record under cat (a category outside the
    // library: under 0) and shows cat. The record given is left as it is.
    void fun_Add_Program(const Bytes& record, long long cat);
    // Copies of the bank's slots, each under cat, or for a negative cat
    // under its own category; the bank is left as it is.
    void fun_Add_ProgramsFromBankToLIB(const std::vector<long long>& slots, long long bank, long long cat);
    // The combo bank (the program grid: the current bank).
    void fun_Add_ProgramsFromBankToLIB(const std::vector<long long>& slots, long long cat);
    // Sends the selected record while "Auto Audition" is on.
    void Action();
    bool notAsserted(long long row) const;
    // Sends the record at row of the category shown to the edit buffer.
    void SEND(long long row);
    // Empties the category shown.
    void fun_DeleteCurrentCat();
    // Removes the selected records; nothing without a selection.
    void fun_DeleteSelected();
    // Empties the library and shows category 0.
    void fun_Delete_All();
    // The selected records go to the end of cat in row order; one moved
    // record takes the view along.
    void fun_MoveFromCurCatToOtherCat(long long cat);
    // The stored name of the record at row, "" for none.
    std::string get_Name(long long row);
    // Copies of the records under cat; nothing for none.
    void fun_Add_ProgramsToCat(const std::vector<Record>& programs, long long cat);
    // Offers to save a library holding records; empties it after NO, or
    // after OK once the file has been written.
    void fun_New_Library();
    // "Load": the open dialog for library files, then the library file
    // reader, the SysEx import, the single-record reader. False when a file
    // of 1000 bytes or more was taken by none; true otherwise.
    bool Load_LibraryPrg_As(const std::string& unused = {});
    // "Import" and "Load File": the open dialog offers bank, library, single
    // and SysEx files; a cancel or a file under 400 bytes answers true,
    // anything else the answer of Import_Data.
    bool Load_LibraryPrg_Import_As(const std::string& unused = {});
    // The SysEx import of the kind; ChangeCategory when it filed records.
    bool Load_LibraryPrgSysex_File(const Bytes& data);
    // The copy buffer's records go to the end of cat and keep cat as their
    // category; the buffer keeps them.
    void fun_Add_FromCopyToLib(long long cat);
    // The whole bank, each record under its own category (OK) or under 0
    // (NO); false after Cancel.
    bool fun_Add_BankToLib();
    // The copy buffer becomes copies of the selected records.
    void fun_CopyProgramsFromLib();
    // Selected rows, ascending.
    std::vector<long long> get_Selected() const;
    // The library's drag list into cat, or for a negative cat each record
    // into its own category.
    void fun_Add_FromDragToLib(long long cat);
    // Makes category current and has the window display it, from the top.
    void Select_CurCat(long long category);
    // The menu on the selected rows (copy, paste, cut, delete, rename,
    // select all) where the contextual click was; nothing on a disabled
    // grid or without a selection.
    void PopUp(int x, int y);
    // The selected records into the bank's slots from the bank grid's
    // selected slot on, to slot 127 at most, through the write spooler.
    void fun_WriteProgramsFromLib();
    // The selected row again, alone: with "Auto Audition" on it is sent again.
    void RefreshMe();
    // The library file reader, the single-record reader, the SysEx import;
    // true when one took the data.
    bool Import_Data(const Bytes& data);
    // One record of exactly the record size, an edit-buffer dump or a stored
    // dump, filed under its own category (0 when its byte names none), which
    // becomes the one shown. A dump must be one whole message.
    bool Load_Program_Single_to_Lib(const Bytes& data);
    // The whole file at path, from 400 bytes on, to Import_Data. The other
    // arguments are not read.
    void Drop_File_toLib(const std::string& path, long long = 0, const std::string& = {}, long long = 0);
    // Sends the record at row while "Auto Audition" is off (the send icon).
    void send_LibSelection(long long row);

    OwnerDrawnList& list() { return list_; }
    // The grid the edit-buffer intake hands its records to: the last made.
    static LibraryGrid* current() { return current_; }

    // ListInput
    void paintCell(long long row, bool selected, DrawSurface& g) override;
    void selectionChanged() override { Event_Change(); }
    bool mousePressed(const ListClick& click) override;
    void doubleClicked() override { Event_DoubleClick(); }
    std::optional<DragItem> dragRow(long long row) override;
    void dragEnded(const DragItem& item) override;
    bool acceptsDrop(const DragItem& item) override;
    bool dragOver(int x, int y, const DragItem& item, int action) override;
    void drop(const DragItem& item, int action) override;

private:
    bool isAuto() const { return events.isAUTO && events.isAUTO(); }
    void changeCategory() {
        if (events.ChangeCategory) events.ChangeCategory();
    }
    void paintRow(DrawSurface& g, long long row, bool selected);
    void audition(long long row);

    OwnerDrawnList& list_;
    // The list index the last selection change found: a change that keeps
    // it (rows added to the selection) auditions nothing again.
    long long lastIndex_ = -1;
    static LibraryGrid* current_;
    void tellUnread(const std::string& name) const;
    // Set when the user cancelled the last SysEx import's sort question.
    bool sortCancelled_ = false;
};

// Start-up: the edit-buffer intake's library purpose files the arriving
// record through the library grid of its kind, or, while no grid exists,
// straight into the library, its category made the one shown.
void installLibraryTargets();

using ListBox_ProgLib_Class = LibraryGrid<ProgramLibraryKind>;
using ListBox_CombLib_Class = LibraryGrid<ComboLibraryKind>;

extern template class LibraryGrid<ProgramLibraryKind>;
extern template class LibraryGrid<ComboLibraryKind>;

}  // namespace vx
