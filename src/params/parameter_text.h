#pragma once
// Texts made by rule that several parameter tables share.
#include <cstddef>
#include <cstdint>
#include <string>

namespace vx {

// n in decimal with at least `digits` digits, zero-padded after any minus sign.
std::string zeroPadded(std::int64_t n, std::size_t digits);

// The name of a layer parameter numbered by rule: "Seq t Step s" for the
// sequencer steps 120-183, "Name Character n" for the name characters
// 184-199; "" for any other number.
std::string numberedParameterName(std::int64_t number);

}  // namespace vx
