#pragma once
// The library file: a start marker, the records end to end, an end marker
// and the label section. No counts or lengths: the sections follow from the
// markers and the record size.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vx::LibraryFile {

inline constexpr std::string_view kStartMarker = "Doviz  Libr >";
inline constexpr std::string_view kEndMarker = "< Doviz  Libr";
inline constexpr std::string_view kFirstHeader = "CATEGORY00";

struct Sections {
    std::size_t records = 0;      // offset of the first record
    std::size_t recordCount = 0;  // whole records of recordSize bytes
    std::size_t labels = 0;       // offset of the label section; the file's size when it has none
};

// The sections of a file of records of recordSize bytes: the start marker at
// offset 0, the end marker at the first record-aligned offset that ends the
// file or is followed by the first category header. Markers inside records
// or labels are never taken. Nothing when the file is not of this format.
std::optional<Sections> findSections(std::string_view file, std::size_t recordSize);

// The bytes between the first start marker and the first end marker at or
// after offset 4; empty unless the end lies after the start.
std::string GET_DATA_FROM_BLOCK(const std::string& start, const std::string& end, const std::string& source);

}  // namespace vx::LibraryFile
