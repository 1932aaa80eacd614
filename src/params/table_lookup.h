#pragma once
// Bounds-checked reads of the fixed-size start-up tables: the index often comes
// from a value (a note + 24, a step value), so outside the table the answer is
// the empty text or 0, never a read past the end.
#include <array>
#include <cstddef>
#include <cstdint>

namespace vx {

template <class T, std::size_t N>
const T& entryAt(const std::array<T, N>& table, std::int64_t index) {
    static const T none{};
    if (index < 0 || index >= static_cast<std::int64_t>(N)) return none;
    return table[static_cast<std::size_t>(index)];
}

}  // namespace vx
