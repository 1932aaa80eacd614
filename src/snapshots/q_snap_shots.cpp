/*
 * Adds snapshots to the program and combo stores, connects them to the intake and empties them on
 * reset. One template add serves both record kinds: Store picks the vector, count and open flag,
 * and windowOf picks the matching SnapWindow. A new snapshot lands at index count; appendRow lists
 * it only once the window has been opened, and then the beep topic is raised.
 */
#include "snapshots/q_snap_shots.h"

#include "base/services.h"
#include "snapshots/snap_window.h"
#include "transfer/transmit_support.h"

namespace vx::QSnapShots {
namespace {

template <class Record>
SnapWindow<Record>& windowOf();
template <>
SnapWindow<T4_Program>& windowOf<T4_Program>() {
    return SNAP_P;
}
template <>
SnapWindow<T4_Combo>& windowOf<T4_Combo>() {
    return SNAP_C;
}

template <class Record>
void add(const Record& source) {
    using S = Store<Record>;
    auto& records = S::records();
    // The count, not the vector size, is the index: after "Clear the list" sets the count to 0,
    // the next add writes from index 0 again.
    const long long i = S::count();
    records.resize(static_cast<std::size_t>(i));  // entries past the count are gone
    records.emplace_back();
    records.back().CopyFrom(source);
    ++S::count();
    // The flag, not the window's visibility: a hidden window's list stays whole.
    if (S::windowOpened() == 1) windowOf<Record>().appendRow(i);
    notifier().notify(kBeepTopic);
}

}  // namespace

void AddSnapShotPRG(const T4_Program& program) { add(program); }
void AddSnapShotCMB(const T4_Combo& combo) { add(combo); }

void installTargets() {
    Transmit_Support::programTargets.addSnapshot = [](const T4_Program& p) { AddSnapShotPRG(p); };
    Transmit_Support::comboTargets.addSnapshot = [](const T4_Combo& c) { AddSnapShotCMB(c); };
}

void reset() {
    SnapPrg.clear();
    SnapPrgCount = 0;
    SnapCmb.clear();
    SnapCmbCount = 0;
    Win_Open_SNP = 0;
    Win_Open_SNC = 0;
    SNAP_P.reset();
    SNAP_C.reset();
}

}  // namespace vx::QSnapShots
