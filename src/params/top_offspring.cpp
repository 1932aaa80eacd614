/*
 * Keeps copies of whole program or combo records in fixed-size arrays with a separate count, and
 * raises a notice after each keep or clear.
 */
#include "params/top_offspring.h"

#include <cstddef>

#include "base/services.h"
#include "params/declaration_module.h"

namespace vx::SndMutCont {
namespace {

template <class Record, std::size_t N>
bool addTo(std::array<Record, N>& row, int& count, const Record& record, int kind) {
    // This is checked before fullness, so a wrong-size record answers true even when the list is
    // full.
    if (!record.Data || record.Data->size() != Record::kBlockSize) return true;
    if (count < 0 || static_cast<std::size_t>(count) >= N) return false;
    Record copy;
    copy.CopyFrom(record);
    row[static_cast<std::size_t>(count)] = std::move(copy);
    ++count;
    // The notice carries the count after the increment, so the first keep reports 1.
    notifier().notify(kTopTopic, kind, count, kKept);
    return true;
}

}  // namespace

bool AddToTopOf_P(const T4_Program& record) {
    return addTo(Declaration_Module::TOP_P_Kids, Declaration_Module::TOP_P_KidsCount, record, 0);
}

bool AddToTopOf_C(const T4_Combo& record) {
    return addTo(Declaration_Module::TOP_C_Kids, Declaration_Module::TOP_C_KidsCount, record, 1);
}

void ClearTop_P() {
    Declaration_Module::TOP_P_KidsCount = 0;
    notifier().notify(kTopTopic, 0, 0, kCleared);
}

void ClearTop_C() {
    Declaration_Module::TOP_C_KidsCount = 0;
    notifier().notify(kTopTopic, 1, 0, kCleared);
}

}  // namespace vx::SndMutCont
