#pragma once
// The handlers of the librarian windows' File items "Load Sysex File"
// (File_LoadSysexFile) and "Save All Banks as Sysex File"
// (File_SaveAllBanksasSysexFile), by the window's kind; each answers true.
#include "files/bank_collection.h"

namespace vx::LibrarianFileItems {

// Opens a SysEx or bank file into the bank loader of the kind.
bool _File_LoadSysexFile_Action(CollectionKind kind);
// Presents the SysEx saver of the kind in its start state, in front.
bool _File_SaveAllBanksasSysexFile_Action(CollectionKind kind);

}  // namespace vx::LibrarianFileItems
