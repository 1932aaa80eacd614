#pragma once
// The bank collection file: the banks back to back, the ten bytes
// "endofbanks", then one name per bank, each ended by CR LF. No header, no
// count: the marker's place gives the number of banks.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "sysex/bytes.h"

namespace vx::CollectionFile {

inline constexpr const char* kMarker = "endofbanks";
inline constexpr std::size_t kMarkerLength = 10;
inline constexpr std::size_t kMaxBanks = 1001;

struct Contents {
    std::vector<Bytes> banks;
    std::vector<std::string> names;  // one per bank
};

// The file's bytes; every bank must be bankSize bytes long.
Bytes write(const std::vector<Bytes>& banks, const std::vector<std::string>& names);

// The number of banks before the marker; 0 when the file is not a
// collection (read's test, with no copy of the banks).
std::size_t bankCount(const Bytes& file, std::size_t bankSize);

// The marker counts only where the writer puts it, after a whole number of
// banks (at most kMaxBanks). A name line ends at CR, the next one starts two
// bytes later; an empty line, or a bank without a line, reads "BANK " and the
// bank's number; bytes after the last CR are ignored. Nothing when the file
// is not a collection.
std::optional<Contents> read(const Bytes& file, std::size_t bankSize);

}  // namespace vx::CollectionFile
