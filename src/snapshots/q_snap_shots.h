#pragma once
// The snapshot stores: copies of the program and combo edit buffers taken
// while editing, in the order taken, for the whole run. Each snapshot owns its
// block: later edits of what it was taken from never change it.
#include <string>
#include <vector>

#include "records/t4_combo.h"
#include "records/t4_program.h"

namespace vx::QSnapShots {

// Raised once per snapshot added; the application sounds the system beep.
inline constexpr const char* kBeepTopic = "beep";

inline std::vector<T4_Program> SnapPrg;  // snapshot i + 1 at element i
inline long long SnapPrgCount = 0;
inline std::vector<T4_Combo> SnapCmb;
inline long long SnapCmbCount = 0;
// 1 once the snapshot window has ever been opened; it then hides, never closes.
inline int Win_Open_SNP = 0;
inline int Win_Open_SNC = 0;

// Appends a copy, lists it once the window has been opened, and beeps.
void AddSnapShotPRG(const T4_Program& program);
void AddSnapShotCMB(const T4_Combo& combo);

// Points the intake's snapshot purpose at these stores (start-up).
void installTargets();

// Empty stores, both flags 0, and the two windows' list state.
void reset();

}  // namespace vx::QSnapShots

namespace vx::QSnapShots {

// The store of a record kind, for code that serves both.
template <class Record>
struct Store;
template <>
struct Store<T4_Program> {
    static std::vector<T4_Program>& records() { return SnapPrg; }
    static long long& count() { return SnapPrgCount; }
    static int& windowOpened() { return Win_Open_SNP; }
    static void add(const T4_Program& r) { AddSnapShotPRG(r); }
};
template <>
struct Store<T4_Combo> {
    static std::vector<T4_Combo>& records() { return SnapCmb; }
    static long long& count() { return SnapCmbCount; }
    static int& windowOpened() { return Win_Open_SNC; }
    static void add(const T4_Combo& r) { AddSnapShotCMB(r); }
};

// Snapshot i when the store holds it, else null.
template <class Record>
Record* at(long long i) {
    auto& records = Store<Record>::records();
    if (i < 0 || i >= Store<Record>::count() || static_cast<std::size_t>(i) >= records.size()) return nullptr;
    return &records[static_cast<std::size_t>(i)];
}

}  // namespace vx::QSnapShots
