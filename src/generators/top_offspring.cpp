/*
 * Both entry points append a copy of a whole record to their keeper row through one template that
 * checks the size, then the room, then copies and counts.
 */
#include "generators/top_offspring.h"

#include <cstddef>

#include "params/declaration_module.h"

namespace vx::SndMutCont {
namespace {

template <class Record, std::size_t N>
bool addTo(std::array<Record, N>& row, int& count, const Record& record) {
    if (!record.Data || record.Data->size() != Record::kBlockSize) return true;
    // A negative or full count refuses the record and leaves the row unchanged.
    if (count < 0 || static_cast<std::size_t>(count) >= N) return false;
    Record copy;
    copy.CopyFrom(record);
    row[static_cast<std::size_t>(count)] = std::move(copy);
    ++count;
    return true;
}

}  // namespace

bool AddToTopOf_P(const T4_Program& record) {
    return addTo(Declaration_Module::T4_PROG[5], Declaration_Module::TOP_P_KidsCount, record);
}

bool AddToTopOf_C(const T4_Combo& record) {
    return addTo(Declaration_Module::T4_COMB[2], Declaration_Module::TOP_C_KidsCount, record);
}

}  // namespace vx::SndMutCont
