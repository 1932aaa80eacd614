#pragma once
// The file dialogs and the whole-file read the phantom collections use.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "sysex/bytes.h"

namespace vx::FileH {

// Until the file module's own dialogs exist: the dialog service's open and
// save dialogs with one filter ("Label (*.ext ...)"); the suggested name is
// cleaned first. Nothing when the user cancels.
std::optional<std::string> Dialog_Load(const std::string& title, const std::string& filter,
                                       const std::string& suggested = "");
std::optional<std::string> Dialog_Save(const std::string& title, const std::string& filter,
                                       const std::string& suggested = "");
// The whole file; empty when it is missing, empty, unreadable or larger than
// maximum bytes (checked before any byte is read).
Bytes Load_Binary_File(const std::filesystem::path& path, std::uintmax_t maximum);

}  // namespace vx::FileH
