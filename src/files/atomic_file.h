#pragma once
// Whole-file reads and atomic writes: a save goes to a temporary file in the
// same folder, is flushed to disk, then renamed over the old file, so a crash
// mid-save leaves the old file whole.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vx {

bool saveFileAtomically(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
                        std::string* why = nullptr);
bool saveFileAtomically(const std::filesystem::path& path, const std::string& text, std::string* why = nullptr);

// Far beyond any file the editor reads; a larger file is refused as unreadable.
inline constexpr std::uintmax_t kWholeFileCeiling = 256u * 1024 * 1024;

// Nothing when the file is missing, unreadable or larger than the ceiling.
std::optional<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& path);

}  // namespace vx
