#pragma once
// What the snapshot windows do with their store: write a list row, send,
// rename, copy and paste the selected snapshot, and save and load the whole
// store as a snapshot file. SNAP_P serves the program window, SNAP_C the
// combo window; the window lends its list and shows Stat.
#include <functional>
#include <string>
#include <vector>

#include "midi/midi_backend.h"
#include "phantom/phantom_list.h"
#include "records/t4_combo.h"
#include "records/t4_program.h"

namespace vx {

template <class Record>
class SnapWindow {
public:
    // The window's list, four columns: number, name, category, send. Null
    // while no window has lent one.
    PhantomListRef SnGrid;
    // 0-based; -1 until a row is chosen.
    long long CurSnap = -1;
    std::string Stat;
    // The window shows Stat when it changes.
    std::function<void()> statChanged;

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
};

extern template class SnapWindow<T4_Program>;
extern template class SnapWindow<T4_Combo>;

inline SnapWindow<T4_Program> SNAP_P;
inline SnapWindow<T4_Combo> SNAP_C;

// Shown when a loaded file holds no snapshot of the window's kind.
inline constexpr const char* kNoSnapshotsFound = "No snapshots were found in this file.";

}  // namespace vx
