/*
 * Locates the sections of a library file by its markers and cuts text between two markers.
 * findSections tests end markers only at record-aligned offsets, so marker-like bytes inside
 * records are skipped.
 */
#include "librarian/library_file.h"

namespace vx::LibraryFile {

std::optional<Sections> findSections(std::string_view file, std::size_t recordSize) {
    if (recordSize == 0 || file.size() < kStartMarker.size() + kEndMarker.size() ||
        file.substr(0, kStartMarker.size()) != kStartMarker)
        return std::nullopt;
    const std::size_t first = kStartMarker.size();
    // With recordSize 100 and a 13-byte start marker, end markers are tested at 13, 113, 213 and
    // so on.
    for (std::size_t at = first; at + kEndMarker.size() <= file.size(); at += recordSize) {
        if (file.substr(at, kEndMarker.size()) != kEndMarker) continue;
        const std::size_t after = at + kEndMarker.size();
        // A match counts only if it ends the file or is followed by the first category header;
        // otherwise the scan moves on.
        if (after == file.size() || file.substr(after, kFirstHeader.size()) == kFirstHeader)
            return Sections{first, (at - first) / recordSize, after};
    }
    return std::nullopt;
}

std::string GET_DATA_FROM_BLOCK(const std::string& start, const std::string& end, const std::string& source) {
    const std::size_t s = source.find(start);
    // The search starts at offset 4, so an end marker at the very start is skipped. Sources of 4
    // bytes or fewer give an empty result.
    const std::size_t e = source.size() > 4 ? source.find(end, 4) : std::string::npos;
    if (s == std::string::npos || e == std::string::npos || e <= s) return {};
    const std::size_t from = s + start.size();
    return from < e ? source.substr(from, e - from) : std::string{};
}

}  // namespace vx::LibraryFile
