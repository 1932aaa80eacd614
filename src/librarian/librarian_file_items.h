#pragma once
// Until the program and combo librarian windows exist: the handler of their
// File item "Load Sysex File" (File_LoadSysexFile), by the window's kind. The
// windows register it under that item name; it answers true.
#include "files/bank_collection.h"

namespace vx::LibrarianFileItems {

// Opens a SysEx or bank file into the bank loader of the kind.
bool _File_LoadSysexFile_Action(CollectionKind kind);

}  // namespace vx::LibrarianFileItems
