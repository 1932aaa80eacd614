#include "librarian/library_grid.h"

#include <vector>

#include "app/services.h"
#include "files/atomic_file.h"
#include "files/file_helpers.h"
#include "files/file_types.h"
#include "files/sysex_class.h"
#include "librarian/module_list.h"

namespace vx {
namespace {

template <class Kind>
struct Import;

template <>
struct Import<ProgramLibraryKind> {
    static constexpr const char* kTitle = "Load Zezu4 Programs";
    static std::vector<std::string> filters() {
        using namespace T4_FileTypes;
        return {dialogFilter(ApplicationVuvT4b()), dialogFilter(ApplicationVuvT4l()), dialogFilter(ApplicationVuvT4p()),
                dialogFilter(ApplicationVuvSyx())};
    }
    static Library_pClass& library() { return Module_List::P_LIB; }
    static bool sysex(const Bytes& data) { return SysexClass{}.Load_To_PrgLibrary_P(data); }
};

template <>
struct Import<ComboLibraryKind> {
    static constexpr const char* kTitle = "Load Zezu4 Combos";
    static std::vector<std::string> filters() {
        using namespace T4_FileTypes;
        return {dialogFilter(ApplicationVuvT4cb()), dialogFilter(ApplicationVuvT4cl()),
                dialogFilter(ApplicationVuvT4C()), dialogFilter(ApplicationVuvbSyx())};
    }
    static Library_cClass& library() { return Module_List::C_LIB; }
    static bool sysex(const Bytes& data) { return SysexClass{}.Load_To_PrgLibrary_C(data); }
};

}  // namespace

template <class Kind>
bool LibraryGrid<Kind>::Load_LibraryPrg_Import_As(const std::string&) {
    // The library's open dialog offers one file type; the import offers four.
    const auto chosen = dialogs().openFile(Import<Kind>::kTitle, Import<Kind>::filters());
    if (!chosen) return true;
    const auto data = readWholeFile(Migration_Module::GetFolderPath(*chosen));
    if (!data || data->size() < kSmallestImport) return true;
    return Import_Data(*data);
}

template <class Kind>
bool LibraryGrid<Kind>::Import_Data(const Bytes& data) {
    if (Import<Kind>::library().file_Load(std::string(data.begin(), data.end()))) return true;
    return Load_LibraryPrgSysex_File(data);
}

template <class Kind>
bool LibraryGrid<Kind>::Load_LibraryPrgSysex_File(const Bytes& data) {
    const bool filed = Import<Kind>::sysex(data);
    if (filed && ChangeCategory) ChangeCategory();
    return filed;
}

template class LibraryGrid<ProgramLibraryKind>;
template class LibraryGrid<ComboLibraryKind>;

}  // namespace vx
