#pragma once
// The library grids' file loading: the librarian windows' "Load" button, their
// "Import" button and "Load File" item, and the import of a file by its path.
// Every road only adds records (and the labels a library file brings); a file
// the user chose that nothing can read is named in one message.
//
// Until the library grids exist: these commands alone, with the host's
// redraws as hooks.
#include <functional>
#include <string>

#include "librarian/library_store.h"
#include "sysex/bytes.h"

namespace vx {

template <class Kind>
class LibraryGrid {
public:
    // "Load" reads nothing smaller; "Import", "Load File" and the import by
    // path take single records from this size on.
    static constexpr std::size_t kSmallestLoad = 1000;
    static constexpr std::size_t kSmallestImport = 400;

    // Raised when records were filed; the host shows the categories again.
    std::function<void()> ChangeCategory;
    // Until the librarian windows exist: the host's category display and bank pane.
    std::function<void()> DISPLAY_CATS;
    std::function<void()> DISPLAY_BANK;

    // "Load": the open dialog for library files, then the library file
    // reader, the SysEx import, the single-record reader. False when a file
    // of 1000 bytes or more was taken by none; true otherwise.
    bool Load_LibraryPrg_As(const std::string& unused = {});
    // "Import" and "Load File": the open dialog offers bank, library, single
    // and SysEx files; a cancel or a file under 400 bytes answers true,
    // anything else the answer of Import_Data.
    bool Load_LibraryPrg_Import_As(const std::string& unused = {});
    // The library file reader, the single-record reader, the SysEx import;
    // true when one took the data.
    bool Import_Data(const Bytes& data);
    // One record of exactly the record size, an edit-buffer dump or a stored
    // dump, filed under its own category (0 when its byte names none), which
    // becomes the one shown. A dump must be one whole message.
    bool Load_Program_Single_to_Lib(const Bytes& data);
    // The SysEx import of the kind; ChangeCategory when it filed records.
    bool Load_LibraryPrgSysex_File(const Bytes& data);
    // The whole file at path, from 400 bytes on, to Import_Data. The other
    // arguments are not read.
    void Drop_File_toLib(const std::string& path, long long = 0, const std::string& = {}, long long = 0);

private:
    void tellUnread(const std::string& name) const;
    // Set when the user cancelled the last SysEx import's sort question.
    bool sortCancelled_ = false;
};

using ListBox_ProgLib_Class = LibraryGrid<ProgramLibraryKind>;
using ListBox_CombLib_Class = LibraryGrid<ComboLibraryKind>;

extern template class LibraryGrid<ProgramLibraryKind>;
extern template class LibraryGrid<ComboLibraryKind>;

}  // namespace vx
