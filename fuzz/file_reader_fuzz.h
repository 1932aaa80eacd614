#pragma once
// The file readers the fuzz targets feed, by number.
#include <cstddef>
#include <cstdint>

namespace vx::fuzz {

enum Reader {
    kAllData = 1,
    kLibrary = 2,
    kRecord = 3,
    kBank = 4,
    kTemplates = 5,
    kSettings = 6,
    kSnapshots = 7,
    kCollection = 8,
    kSysexImport = 9,
};

// One run of the reader on the data; aborts when a check fails.
int readFile(int reader, const std::uint8_t* data, std::size_t size);

}  // namespace vx::fuzz
