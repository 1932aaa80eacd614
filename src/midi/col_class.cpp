/*
 * Bounded first-in-first-out change queue: Add appends at the back while under capacity, Remove
 * drops the front, and entry reads by age.
 */
#include "midi/col_class.h"

#include <stdexcept>
#include <string>

namespace vx {

bool ColClass::Add(std::int64_t parameter, std::int64_t value, std::int64_t channel) {
    // At 2001 entries the new change is refused, and the oldest is not dropped.
    if (Count() >= kCapacity) return false;
    entries_.push_back(Entry{parameter, value, channel});
    return true;
}

void ColClass::Remove() {
    if (!entries_.empty()) entries_.pop_front();
}

const ColClass::Entry& ColClass::entry(std::int64_t i) const {
    if (i < 0 || i >= Count()) throw std::out_of_range("ColClass: no entry " + std::to_string(i));
    return entries_[static_cast<std::size_t>(i)];
}

}  // namespace vx
