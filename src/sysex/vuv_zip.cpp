#include "sysex/vuv_zip.h"

#include <algorithm>
#include <cstddef>

namespace vx::VUV_Zip {
namespace {

struct Format {
    std::size_t data;
    std::size_t packed;
};

// The lengths the instrument uses; packed lengths are the full packing of the
// data cut where the instrument stops (the program block after 439 bytes).
constexpr Format kPackable[] = {{400, 439}, {1024, 1171}, {256, 293}, {192, 220}};
constexpr Format kUnpackable[] = {{400, 439}, {1024, 1171}, {256, 293}};

}  // namespace

Bytes PackData(const Bytes& data) {
    std::size_t packedLength = 0;
    for (const auto& f : kPackable)
        if (f.data == data.size()) packedLength = f.packed;
    if (packedLength == 0) return {};

    Bytes out;
    out.reserve(data.size() / 7 * 8 + 8);
    for (std::size_t start = 0; start < data.size(); start += 7) {
        std::uint8_t top = 0;
        const std::size_t end = std::min(start + 7, data.size());
        for (std::size_t i = start; i < end; ++i)
            if (data[i] & 0x80) top |= static_cast<std::uint8_t>(1u << (i - start));
        out.push_back(top);
        for (std::size_t i = start; i < end; ++i) out.push_back(data[i] & 0x7F);
    }
    out.resize(packedLength);
    return out;
}

Bytes UnPackData(const Bytes& packed) {
    std::size_t dataLength = 0;
    for (const auto& f : kUnpackable)
        if (f.packed == packed.size()) dataLength = f.data;
    if (dataLength == 0) return {};

    Bytes out(dataLength, 0);
    for (std::size_t g = 0; g * 8 < packed.size(); ++g) {
        const std::uint8_t top = packed[g * 8] & 0x7F;
        for (std::size_t k = 0; k < 7; ++k) {
            const std::size_t at = g * 7 + k;
            if (at >= out.size()) break;
            const std::size_t low = g * 8 + 1 + k;
            const std::uint8_t high = (top >> k) & 1 ? 0x80 : 0x00;
            // A top bit whose low byte was not carried still sets bit 7
            // (byte 384 of a program block).
            out[at] = static_cast<std::uint8_t>((low < packed.size() ? (packed[low] & 0x7F) : 0) | high);
        }
    }
    return out;
}

}  // namespace vx::VUV_Zip
