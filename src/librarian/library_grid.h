#pragma once
// The library grids' file import (the librarian windows' "Import" button and
// "Load File" item).
//
// Until the library grids exist: the import command as far as library and
// SysEx files go. The open dialog, then the library file reader, then the
// SysEx import; the single-record reader, the load command and the host
// window's redraws come with the grids.
#include <functional>
#include <string>

#include "librarian/library_store.h"
#include "sysex/bytes.h"

namespace vx {

template <class Kind>
class LibraryGrid {
public:
    static constexpr std::size_t kSmallestImport = 1000;

    // Raised when an import has filed records; the host shows the categories again.
    std::function<void()> ChangeCategory;

    // The open dialog offers SysEx, bank, single-record and library files; a
    // cancelled dialog or a file under 1000 bytes changes nothing and answers
    // true. Otherwise the answer of Import_Data.
    bool Load_LibraryPrg_Import_As(const std::string& unused = {});
    // The library file reader, then the SysEx import; true when one took the data.
    bool Import_Data(const Bytes& data);
    // The SysEx import of the kind; ChangeCategory when it filed records.
    bool Load_LibraryPrgSysex_File(const Bytes& data);
};

using ListBox_ProgLib_Class = LibraryGrid<ProgramLibraryKind>;
using ListBox_CombLib_Class = LibraryGrid<ComboLibraryKind>;

extern template class LibraryGrid<ProgramLibraryKind>;
extern template class LibraryGrid<ComboLibraryKind>;

}  // namespace vx
