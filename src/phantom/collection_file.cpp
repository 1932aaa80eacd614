/*
 * Writes and reads the bank collection format. write lays out the banks, the marker and the CR LF
 * name lines in one reserved buffer. bankCount looks for the marker only at whole-bank offsets,
 * and read uses that count to slice the banks and then read at most one name line per bank after
 * the marker.
 */
#include "phantom/collection_file.h"

#include <algorithm>
#include <cstring>

namespace vx::CollectionFile {

Bytes write(const std::vector<Bytes>& banks, const std::vector<std::string>& names) {
    std::size_t total = kMarkerLength;
    for (const auto& b : banks) total += b.size();
    // Each name takes two more bytes for its CR LF.
    for (const auto& n : names) total += n.size() + 2;
    Bytes out;
    out.reserve(total);
    for (const auto& b : banks) out.insert(out.end(), b.begin(), b.end());
    out.insert(out.end(), kMarker, kMarker + kMarkerLength);
    for (const auto& n : names) {
        out.insert(out.end(), n.begin(), n.end());
        out.push_back('\r');
        out.push_back('\n');
    }
    return out;
}

namespace {

bool markerAt(const Bytes& file, std::size_t at) {
    return at + kMarkerLength <= file.size() && std::memcmp(file.data() + at, kMarker, kMarkerLength) == 0;
}

std::string defaultName(std::size_t index) { return "BANK " + std::to_string(index + 1); }

}  // namespace

std::size_t bankCount(const Bytes& file, std::size_t bankSize) {
    if (bankSize == 0 || file.size() < bankSize) return 0;
    // With bankSize 100 the marker is tried at 100, 200, ... and the first match gives the count:
    // a marker at 300 means 3 banks.
    for (std::size_t k = 1; k <= kMaxBanks && k * bankSize + kMarkerLength <= file.size(); ++k)
        if (markerAt(file, k * bankSize)) return k;
    return 0;
}

std::optional<Contents> read(const Bytes& file, std::size_t bankSize) {
    const std::size_t count = bankCount(file, bankSize);
    if (count == 0) return std::nullopt;

    Contents c;
    c.banks.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        const auto at = file.begin() + static_cast<std::ptrdiff_t>(k * bankSize);
        c.banks.emplace_back(at, at + static_cast<std::ptrdiff_t>(bankSize));
    }
    c.names.resize(count);
    for (std::size_t k = 0; k < count; ++k) c.names[k] = defaultName(k);

    // Names start right after the marker.
    std::size_t line = count * bankSize + kMarkerLength;
    for (std::size_t j = 0; j < count && line < file.size(); ++j) {
        const auto start = file.begin() + static_cast<std::ptrdiff_t>(line);
        const auto cr = std::find(start, file.end(), std::uint8_t{'\r'});
        if (cr == file.end()) break;
        if (cr != start) c.names[j] = std::string(start, cr);
        // The next line starts two bytes past CR, which skips its LF.
        line = static_cast<std::size_t>(cr - file.begin()) + 2;
    }
    return c;
}

}  // namespace vx::CollectionFile
