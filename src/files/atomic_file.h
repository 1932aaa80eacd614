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

// Nothing when the file is missing or unreadable.
std::optional<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& path);

}  // namespace vx
