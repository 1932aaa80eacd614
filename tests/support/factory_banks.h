#pragma once
// Factory-bank texts for tests: every block distinct and traceable.
#include <cstddef>

#include "base/midi_backend.h"

namespace vx::test {

// A block of `size` bytes whose byte 0 is `bank`, byte 1 `index`, and the rest
// a pattern of values below 60, so no marker text can appear in it.
Bytes distinctBlock(std::size_t size, int bank, int index);

// The factory text in the shipped layout: program banks 0-3 and combo bank 0,
// each section cut (or padded) to the given length of distinct blocks.
Bytes makeFactoryText(std::size_t programSectionLength = 51200, std::size_t comboSectionLength = 131072);

}  // namespace vx::test
