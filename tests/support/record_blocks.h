#pragma once
// Record blocks and dump messages for tests.
#include <cstdint>

#include "base/midi_backend.h"
#include "sysex/vuv_zip.h"

namespace vx::test {

// A block of n bytes holding offset, offset+1, ... modulo 251, so every moved byte shows.
inline Bytes counting(std::size_t n, std::uint8_t offset = 0) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>((i + offset) % 251);
    return b;
}

// A record holding its own copy of the bytes.
template <class Record>
Record withBlock(const Bytes& b) {
    Record r;
    r.SetData(b);
    return r;
}

// A whole dump message: F0 01 26, command, `fields`, the packed block, F7.
inline Bytes dumpMessage(std::uint8_t command, const Bytes& fields, const Bytes& block) {
    Bytes m{0xF0, 0x01, 0x26, command};
    m.insert(m.end(), fields.begin(), fields.end());
    const Bytes packed = VUV_Zip::PackData(block);
    m.insert(m.end(), packed.begin(), packed.end());
    m.push_back(0xF7);
    return m;
}

}  // namespace vx::test
