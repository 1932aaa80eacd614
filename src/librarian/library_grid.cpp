#include "librarian/library_grid.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "app/services.h"
#include "files/atomic_file.h"
#include "files/file_types.h"
#include "files/sysex_class.h"
#include "librarian/module_list.h"
#include "sysex/vuv_zip.h"

namespace vx {
namespace {

template <class Kind>
struct Import;

template <>
struct Import<ProgramLibraryKind> {
    static constexpr const char* kTitle = "Load Zezu4 Programs";
    static FileFilter filter() { return programLibraryImportFilter(); }
    static Library_pClass& library() { return Module_List::P_LIB; }
    static bool sysex(SysexClass& s, const Bytes& data) { return s.Load_To_PrgLibrary_P(data); }
};

template <>
struct Import<ComboLibraryKind> {
    static constexpr const char* kTitle = "Load Zezu4 Combos";
    static FileFilter filter() { return comboLibraryImportFilter(); }
    static Library_cClass& library() { return Module_List::C_LIB; }
    static bool sysex(SysexClass& s, const Bytes& data) { return s.Load_To_PrgLibrary_C(data); }
};

void call(const std::function<void()>& f) {
    if (f) f();
}

std::string fileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// The record a single-record file holds: the record itself, or the payload of
// an edit-buffer or stored dump. A dump is taken only when its message (the
// first F0 to the first F7 from the 15th byte on) is the whole input and
// unpacks to a whole record; a shorter cut would unpack bytes past it.
template <class RecordKind>
std::optional<Bytes> singleRecord(const Bytes& data) {
    if (data.size() == RecordKind::kBlockSize) return data;
    std::size_t payload = 0;
    if (data.size() == RecordKind::kEditLength)
        payload = RecordKind::kEditPayloadPos;
    else if (data.size() == RecordKind::kDumpLength)
        payload = RecordKind::kDumpPayloadPos;
    else
        return std::nullopt;
    constexpr std::size_t kFirstEnd = 14;
    const auto start = std::find(data.begin(), data.end(), 0xF0);
    const auto end = std::find(data.begin() + kFirstEnd, data.end(), 0xF7);
    if (start != data.begin() || end != data.end() - 1) return std::nullopt;
    const auto from = data.begin() + static_cast<std::ptrdiff_t>(payload);
    Bytes record = VUV_Zip::UnPackData(Bytes(from, from + static_cast<std::ptrdiff_t>(RecordKind::kPackedSize)));
    if (record.size() != RecordKind::kBlockSize) return std::nullopt;
    return record;
}

}  // namespace

template <class Kind>
void LibraryGrid<Kind>::tellUnread(const std::string& name) const {
    dialogs().message(std::string("No Zezu4 ") + Kind::kWhat + "s found in " + name + ".");
}

template <class Kind>
bool LibraryGrid<Kind>::Load_LibraryPrg_As(const std::string&) {
    auto& library = Import<Kind>::library();
    const auto file = Module_List::File_Load_As(Import<Kind>::kTitle, {dialogFilter(Kind::fileType())}, "");
    if (!file.path) return true;
    const std::string name = fileName(*file.path);
    if (!file.bytes) {
        dialogs().message(name + " could not be read. The library is unchanged.");
        return true;
    }
    const Bytes& data = *file.bytes;
    if (data.size() < kSmallestLoad) {
        tellUnread(name);
        return true;
    }
    if (library.file_Load(std::string(data.begin(), data.end()))) {
        call(DISPLAY_CATS);
        call(DISPLAY_BANK);
        return true;
    }
    sortCancelled_ = false;
    if (Load_LibraryPrgSysex_File(data)) return true;
    if (sortCancelled_) return false;
    if (Load_Program_Single_to_Lib(data)) return true;
    tellUnread(name);
    return false;
}

template <class Kind>
bool LibraryGrid<Kind>::Load_LibraryPrg_Import_As(const std::string&) {
    const auto file = Module_List::File_Load_As(Import<Kind>::kTitle, filterTexts(Import<Kind>::filter()), "");
    if (!file.path) return true;
    const std::string name = fileName(*file.path);
    if (!file.bytes) {
        dialogs().message(name + " could not be read. The library is unchanged.");
        return true;
    }
    // 400 bytes, not 1000: the dialog offers single-record files, which are shorter.
    if (file.bytes->size() < kSmallestImport) {
        tellUnread(name);
        return true;
    }
    const bool taken = Import_Data(*file.bytes);
    if (!taken && !sortCancelled_) tellUnread(name);
    return taken;
}

template <class Kind>
bool LibraryGrid<Kind>::Import_Data(const Bytes& data) {
    sortCancelled_ = false;
    if (Import<Kind>::library().file_Load(std::string(data.begin(), data.end()))) {
        call(DISPLAY_CATS);
        call(DISPLAY_BANK);
        return true;
    }
    if (Load_Program_Single_to_Lib(data)) return true;
    if (!Load_LibraryPrgSysex_File(data)) return false;
    call(DISPLAY_CATS);
    return true;
}

template <class Kind>
bool LibraryGrid<Kind>::Load_Program_Single_to_Lib(const Bytes& data) {
    using RecordKind = typename Kind::RecordKind;
    auto record = singleRecord<RecordKind>(data);
    if (!record) return false;
    auto& library = Import<Kind>::library();
    // A byte that names no category files the record under the first one.
    long long cat = (*record)[RecordKind::kCategoryPos];
    if (cat >= kLibraryCategories) cat = 0;
    if (!library.AddItem(*record, cat)) return false;
    library.Current_Cat = cat;
    call(ChangeCategory);
    return true;
}

template <class Kind>
bool LibraryGrid<Kind>::Load_LibraryPrgSysex_File(const Bytes& data) {
    SysexClass sysex;
    const bool filed = Import<Kind>::sysex(sysex, data);
    sortCancelled_ = !filed && sysex.Asked;
    if (filed) call(ChangeCategory);
    return filed;
}

template <class Kind>
void LibraryGrid<Kind>::Drop_File_toLib(const std::string& path, long long, const std::string&, long long) {
    if (path.empty()) return;
    const auto data = readWholeFile(path);
    if (!data || data->size() < kSmallestImport) return;
    if (!Import_Data(*data) && !sortCancelled_) tellUnread(fileName(path));
}

template class LibraryGrid<ProgramLibraryKind>;
template class LibraryGrid<ComboLibraryKind>;

}  // namespace vx
