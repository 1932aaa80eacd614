#pragma once
// One byte of a record's block, for the routines that change a single
// parameter of an edit buffer in place (sharers of the block see it at once).
#include <cstddef>
#include <cstdint>

#include "records/record_errors.h"

namespace vx {

// Throws MissingObjectError for a record without a block and
// std::out_of_range for a position beyond it.
template <class Record>
std::uint8_t& editByte(Record& record, std::int64_t pos) {
    if (!record.Data) throw MissingObjectError();
    if (pos < 0) throw std::out_of_range("negative position in a block");
    return record.Data->at(static_cast<std::size_t>(pos));
}

}  // namespace vx
