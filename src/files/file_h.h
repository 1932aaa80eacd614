#pragma once
// Saving a whole file under a name the user picks.
// Until the file dialogs of every type exist: the save dialog and an atomic write.
#include <string>

#include "files/file_types.h"
#include "sysex/bytes.h"

namespace vx::FileH {

// Shows the save dialog (the title, the type as filter, the suggested name
// made safe) and replaces the chosen file atomically with data, the type's
// extension added when the name lacks it. False for a cancel or a failed
// write; a failed write tells the user which file and leaves it as it was.
bool File_Save_As(const Bytes& data, const std::string& title, const FileType& type, const std::string& suggestedName);

}  // namespace vx::FileH
