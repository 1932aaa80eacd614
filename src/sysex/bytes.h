#pragma once
// The byte string every layer passes around: a MIDI packet, a SysEx message,
// a record's block, a file's contents.
#include <cstdint>
#include <vector>

namespace vx {

using Bytes = std::vector<std::uint8_t>;

}  // namespace vx
