#pragma once
// Saving a whole file under a name the user picks, and the file dialogs and
// the whole-file read the phantom collections use.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "files/file_types.h"
#include "sysex/bytes.h"

namespace vx::FileH {

// Shows the save dialog (the title, the type as filter, the suggested name
// made safe) and replaces the chosen file atomically with data, the type's
// extension added when the name lacks it. False for a cancel or a failed
// write; a failed write tells the user which file and leaves it as it was.
bool File_Save_As(const Bytes& data, const std::string& title, const FileType& type, const std::string& suggestedName);
// The same with several types offered; a name that carries none of their
// extensions gets the first type's.
bool File_Save_As(const Bytes& data, const std::string& title, const std::vector<const FileType*>& types,
                  const std::string& suggestedName);
// The dialog service's open and save dialogs with one filter ("Label (*.ext
// ...)"); the suggested name is cleaned first. Nothing when the user cancels.
std::optional<std::string> Dialog_Load(const std::string& title, const std::string& filter,
                                       const std::string& suggested = "");
std::optional<std::string> Dialog_Save(const std::string& title, const std::string& filter,
                                       const std::string& suggested = "");
// The whole file; empty when it is missing, empty, unreadable or larger than
// maximum bytes (checked before any byte is read).
Bytes Load_Binary_File(const std::filesystem::path& path, std::uintmax_t maximum);
// The largest bank file: 128 combo data messages.
inline constexpr std::uintmax_t kLargestBankFile = 150656;
// Replaces the file at path with exactly data, atomically: when anything
// fails, the old file stays whole, the answer is false and `why` holds the
// reason. Never throws.
bool Save_a_File(const std::filesystem::path& path, const Bytes& data, std::string* why = nullptr) noexcept;

// The phantom windows are open; set by the windows as they open and close.
inline bool PHAN_WIN_P = false;
inline bool PHAN_WIN_C = false;

}  // namespace vx::FileH
