#pragma once
// What the snapshot windows do with their store: write a list row, send,
// rename, copy and paste the selected snapshot, save and load the whole
// store as a snapshot file, and answer the window's events. SNAP_P serves the
// program window, SNAP_C the combo window; the window lends its list, shows
// Stat and sets the hooks while it exists.
#include <functional>
#include <string>
#include <vector>

#include "base/midi_backend.h"
#include "base/timer.h"
#include "phantom/phantom_list.h"
#include "records/t4_combo.h"
#include "records/t4_program.h"

namespace vx {

// Raised to show a snapshot window, creating it on first use: index 0 the
// program window, 1 the combo window.
inline constexpr const char* kShowSnapshotsTopic = "snapshots.show";

template <class Record>
class SnapWindow {
public:
    static constexpr int kStatMs = 1000;

    // The window's list, four columns: number, name, category, send. Null
    // while no window has lent one.
    PhantomListRef SnGrid;
    // 0-based; -1 until a row is chosen.
    long long CurSnap = -1;
    // The row whose name cell a double click made editable last.
    long long lastrow = 0;
    std::string Stat;
    // The window shows Stat when it changes.
    std::function<void()> statChanged;
    // Hides the window (it is never closed while the editor runs).
    std::function<void()> hideWindow;
    // Empties Stat once, a second after a send from the send column.
    Timer TimerStat{kStatMs, [this] { TimerStat_Action(); }};

    // Shows the window of this kind, made on first use.
    void Show();
    // Hides the window when it has ever been opened (the mode switch).
    void Hide();

    // The window's events. Opening (once per window): no row chosen, the open
    // flag set and the list filled from the store in one go.
    void Event_Open();
    // A cell click (row -1 below the last row); true consumes it, so the list
    // does not select the row.
    bool SnGrid_CellClick(long long row, int column, bool contextual);
    void SnGrid_Change();
    void SnGrid_DoubleClick();
    void SnGrid_CellTextChange(long long row, int column);
    // The list or its cell editor lost the focus.
    void SnGrid_LostFocus();
    // A press in the list; a contextual one offers the pop-up menu. The click
    // always goes on to the list.
    bool SnGrid_MouseDown(bool contextual);
    void PopSnapMenu();
    void PushEdit_Action();
    void PushSend_Action() { SendOne(); }
    void PushEdit1_Action();
    void TimerStat_Action();
    // A key press reaching the window; true when the note player used it.
    bool Event_KeyDown(const std::string& key);
    // True cancels the close: the window hides unless the editor is quitting.
    bool Event_CancelClose(bool quitting);

    // CurSnap, three digits at least, a blank and the stored name.
    std::string menuLabel() const;

    // Writes columns 0-2 of row i from snapshot i; column 3 stays as it is.
    void SnapList(long long i);
    void SendOne();
    // Keeps the first 16 bytes, blank-padded; the row is not rewritten.
    void RenameOne(const std::string& name);
    void mnuCopy();
    void mnuPaste();
    void mnuRename();

    // The whole file content, or empty (after "Nothing to save.") with no snapshot.
    Bytes Save_Snaps();
    // Appends the file's snapshots; says so when it holds none.
    void Load_Snaps(const Bytes& content);
    // The marker reader: true when the file holds at least one whole record.
    bool Load_Program_Snaps(const Bytes& content);
    // The SysEx reader: every stored-sound dump of the window's kind.
    void Load_Snap_Sysex_File(const Bytes& content);

    // The store's add: a new row written by SnapList.
    void appendRow(long long i);
    void reset();

private:
    // The snapshot CurSnap names, when the store holds it and it is whole.
    Record* current();
    // The cells SnapList writes into row i.
    std::vector<std::string> rowCells(long long i) const;
    // CurSnap from the number cell of a row.
    void takeCurSnap(long long row);
};

extern template class SnapWindow<T4_Program>;
extern template class SnapWindow<T4_Combo>;

inline SnapWindow<T4_Program> SNAP_P;
inline SnapWindow<T4_Combo> SNAP_C;

// Shown when a loaded file holds no snapshot of the window's kind.
inline constexpr const char* kNoSnapshotsFound = "No snapshots were found in this file.";

}  // namespace vx
