#pragma once
// Whole-file access by full path for the file readers and writers: one read
// (with the whole-file reader's size ceiling) and one atomic replace.
#include <filesystem>
#include <optional>
#include <string>

#include "midi/midi_backend.h"

namespace vx {

namespace Files_Module {

// The whole file: an empty block when nothing is at the path, nothing when it
// cannot be read, is not a regular file or is beyond the ceiling.
std::optional<Bytes> Load_File(const std::filesystem::path& path);

}  // namespace Files_Module

namespace ZZZZZ {

// The whole file as bytes; empty when nothing is there, the file is empty or
// it cannot be read.
std::string Open_File(const std::filesystem::path& path);
// Replaces the file atomically: on failure the old file stays whole. False on
// failure, with the reason in `why`.
bool Save_Settings(const std::filesystem::path& path, const Bytes& data, std::string* why = nullptr);

}  // namespace ZZZZZ

}  // namespace vx
