/*
 * Loads and saves documents chosen by a numeric code. typeOf maps the code to a file type, and the
 * call then runs the open or save dialog. A load hands the bytes to a handler in the replaceable
 * handlers table; a save asks a handler for the bytes to write. defaultHandlers wires that table
 * to VUV_FileL_Module and the two snapshot windows, and reset restores it. Each call leaves
 * FILEMANData, DefExt, FILEMANFileName and FILEMANDialogTitle describing the last dialog, and for
 * raw SysEx the caller reads FILEMANData itself. installTargets routes the transmit targets' save
 * to F_SAVE.
 */
#include "files/files_module.h"

#include <system_error>
#include <type_traits>

#include "base/atomic_file.h"
#include "base/file_helpers.h"
#include "base/services.h"
#include "files/file_types.h"
#include "files/vuv_filel_module.h"
#include "snapshots/snap_window.h"
#include "transfer/transmit_support.h"

namespace vx {

namespace Files_Module {
namespace {

// Files shorter than this are handed to no reader.
constexpr std::size_t kShortestContent = 10;

// For example, bank 1 gives "Program Bank B".
std::string bankName(const char* kind, int bank) { return std::string(kind) + " Bank " + char('A' + bank); }

bool onlyForBank(int bank) { return bank >= 0 && bank <= 3; }

// Codes whose readers stay silent on a file they cannot use: the dialog
// says so for them.
bool toldHere(int code) { return code == kProgram || code == kProgramBank || code == kCombo || code == kComboBank; }

std::string fileNameOf(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    // A path ending in a slash has an empty file name, so the whole path is shown instead.
    return name.empty() ? path : name;
}

void nothingLoaded(int code, const std::string& path) {
    if (toldHere(code)) dialogs().message("Nothing could be loaded from " + fileNameOf(path) + ".");
}

template <class Fn, class... Args>
auto call(const Fn& fn, Args&&... args) {
    using R = decltype(fn(std::forward<Args>(args)...));
    if constexpr (std::is_void_v<R>) {
        if (fn) fn(std::forward<Args>(args)...);
    } else {
        if (!fn) return R{};
        return fn(std::forward<Args>(args)...);
    }
}

}  // namespace

Handlers defaultHandlers() {
    Handlers h;
    using namespace VUV_FileL_Module;
    h.loadProgram = Filter_Program_Single;
    h.loadProgramBank = Load_Program_Bank;
    h.loadAllData = Load_Doviz_All;
    h.loadTemplates = Load_Sequence_Templates;
    h.loadCombo = Load_Combo_Single;
    h.loadComboBank = Load_Combo_Bank;
    h.saveProgramBank = Save_Program_Bank;
    h.saveAllData = Save_Doviz_All;
    h.saveTemplates = Save_Sequence_Templates;
    h.saveComboBank = Save_Combo_Bank;
    // The snapshot loaders return nothing, so F_LOAD counts them as loaded.
    h.loadProgramSnaps = [](const Bytes& content) { SNAP_P.Load_Snaps(content); };
    h.loadComboSnaps = [](const Bytes& content) { SNAP_C.Load_Snaps(content); };
    h.saveProgramSnaps = [] { return SNAP_P.Save_Snaps(); };
    h.saveComboSnaps = [] { return SNAP_C.Save_Snaps(); };
    return h;
}

// Unknown codes give null, which both F_LOAD and F_SAVE reject before any dialog.
const FileType* typeOf(int code) {
    using namespace T4_FileTypes;
    switch (code) {
        case kProgram:
            return &ApplicationVuvT4p();
        case kProgramBank:
            return &ApplicationVuvT4b();
        case kAllData:
            return &ApplicationVuvTt4();
        case kRawSysex:
            return &ApplicationVuvbSyx();
        case kTemplates:
            return &ApplicationVuvT4s();
        case kCombo:
            return &ApplicationVuvT4C();
        case kComboBank:
            return &ApplicationVuvT4cb();
        case kProgramSnaps:
            return &ApplicationVuvT4l();
        case kComboSnaps:
            return &ApplicationVuvT4cl();
        default:
            return nullptr;
    }
}

std::string defaultExtension(int code) {
    const FileType* type = typeOf(code);
    if (!type) return {};
    const auto list = type->extensionList();
    // For example, kProgramBank gives ".t4b".
    return list.empty() ? std::string{} : list.front();
}

bool CheckExtensions(const std::string& extension) {
    static const char* const known[] = {".t4m", ".t4b",  ".syx",  ".t4l",  ".t4s",
                                        ".tt4", ".t4_c", ".t4cb", ".t4cl", ".t4p"};
    if (extension.empty()) return false;
    for (const char* k : known) {
        const std::string_view kv = k;
        if (kv.size() != extension.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < kv.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(extension[i])) == kv[i];
        if (same) return true;
    }
    return false;
}

std::string withExtension(const std::string& path, const std::string& defExt) {
    const std::string name = std::filesystem::path(path).filename().string();
    const std::size_t dot = name.find_last_of('.');
    // Only the file name is checked. "Bank.SYX" is kept, while "bank.txt" becomes "bank.txt.t4b"
    // with a ".t4b" default.
    if (dot != std::string::npos && CheckExtensions(name.substr(dot))) return path;
    return path + defExt;
}

bool F_LOAD(int code, const std::string& text, int bank, int) {
    const FileType* type = typeOf(code);
    if (!type) return false;
    // The shared state is reset before the dialog, so a cancel leaves FILEMANData holding empty
    // bytes rather than none.
    DefExt = defaultExtension(code);
    VUV_FileL_Module::FILEMANFileName = text;
    VUV_FileL_Module::FILEMANDialogTitle = "Load " + type->Name;
    FILEMANData = Bytes{};
    const auto chosen = dialogs().openFile(VUV_FileL_Module::FILEMANDialogTitle, filterTexts({type}));
    if (!chosen) return false;
    const std::string path = Migration_Module::GetFolderPath(*chosen);
    VUV_FileL_Module::FILEMANFileName = path;
    ReadFile file = readChosenFile(path);
    FILEMANData = std::move(file.bytes);
    if (!FILEMANData) {
        dialogs().message(couldNotRead(path, file.why));
        // A read that reports an empty file leaves empty bytes, while any other read failure
        // leaves none.
        if (file.empty) FILEMANData = Bytes{};
        return false;
    }
    // For example, a 9-byte file stops here; only raw SysEx stays silent.
    if (FILEMANData->size() < kShortestContent) {
        // No reader sees it, so none can say so; raw SysEx is the caller's to judge.
        if (code != kRawSysex) dialogs().message("Nothing could be loaded from " + fileNameOf(path) + ".");
        return false;
    }
    // Handlers get a copy, and FILEMANData keeps the bytes as read.
    const Bytes content = *FILEMANData;
    // Starting at true makes the snapshot and raw-SysEx cases count as loaded.
    bool loaded = true;
    switch (code) {
        case kProgram:
            loaded = call(handlers.loadProgram, content);
            break;
        case kProgramBank:
            loaded = call(handlers.loadProgramBank, content, bank);
            break;
        case kAllData:
            loaded = call(handlers.loadAllData, content);
            break;
        case kTemplates:
            loaded = call(handlers.loadTemplates, content);
            break;
        case kCombo:
            loaded = call(handlers.loadCombo, content);
            break;
        case kComboBank:
            loaded = call(handlers.loadComboBank, content, bank);
            break;
        case kProgramSnaps:
            call(handlers.loadProgramSnaps, content);
            break;
        case kComboSnaps:
            call(handlers.loadComboSnaps, content);
            break;
        default:
            break;  // raw SysEx: the caller reads FILEMANData
    }
    // Only the codes in toldHere show the message.
    if (!loaded) nothingLoaded(code, path);
    return loaded;
}

bool F_SAVE(int code, const std::string& name, int bank, const Bytes& text) {
    // The name is cleared first, so a failed or cancelled save leaves it empty.
    VUV_FileL_Module::FILEMANFileName.clear();
    const FileType* type = typeOf(code);
    // Raw SysEx is never saved through this path.
    if (!type || code == kRawSysex) return false;
    std::string suggested = name;
    Bytes content;
    switch (code) {
        case kProgram:
        case kCombo:
            content = text;
            break;
        case kProgramBank:
            content = call(handlers.saveProgramBank, bank);
            // Banks 0-3 replace the suggested name with the bank's name; any other bank keeps the
            // caller's name.
            if (onlyForBank(bank)) suggested = bankName("Program", bank);
            break;
        case kComboBank:
            content = call(handlers.saveComboBank, bank);
            if (onlyForBank(bank)) suggested = bankName("Combo", bank);
            break;
        case kAllData:
            content = call(handlers.saveAllData);
            break;
        case kTemplates:
            content = call(handlers.saveTemplates);
            break;
        case kProgramSnaps:
            content = call(handlers.saveProgramSnaps);
            break;
        case kComboSnaps:
            content = call(handlers.saveComboSnaps);
            break;
        default:
            break;
    }
    // Empty content (an unset handler or nothing to save) returns false before any dialog appears.
    if (content.empty()) return false;
    FILEMANData = content;
    DefExt = defaultExtension(code);
    VUV_FileL_Module::FILEMANFileName = suggested;
    VUV_FileL_Module::FILEMANDialogTitle = "Save " + type->Name + " As";
    const auto chosen = dialogs().saveFile(VUV_FileL_Module::FILEMANDialogTitle,
                                           Additions_Module::checkFileName(suggested), filterTexts({type}));
    if (!chosen) return false;
    const std::string given = Migration_Module::GetFolderPath(*chosen);
    // The extension is added to the path from the dialog; mayReplaceCompleted then sees both
    // forms.
    const std::string path = withExtension(given, DefExt);
    if (!mayReplaceCompleted(given, path)) return false;
    VUV_FileL_Module::FILEMANFileName = path;
    std::string why;
    // The bytes are copied into a string for Save_File.
    if (Migration_Module::Save_File(path, std::string(content.begin(), content.end()), &why)) return true;
    dialogs().message(couldNotSave(path, why));
    return false;
}

std::optional<Bytes> Load_File(const std::filesystem::path& path) {
    std::error_code ec;
    // symlink_status counts a dangling link as present, so it goes on to the read; a missing path
    // or a status error gives empty bytes instead of nullopt.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return Bytes{};
    return readWholeFile(path);
}

void installTargets() {
    auto save = [](int code, const std::string& name, int bank, const Bytes& content) {
        // F_SAVE's answer is dropped, because the target's save returns nothing.
        F_SAVE(code, name, bank, content);
    };
    Transmit_Support::programTargets.save = save;
    Transmit_Support::comboTargets.save = save;
}

void reset() {
    FILEMANData.reset();
    DefExt.clear();
    // reset puts the default table back in place of any handlers set since.
    handlers = defaultHandlers();
}

}  // namespace Files_Module

namespace ZZZZZ {

std::string Open_File(const std::filesystem::path& path) {
    auto bytes = Files_Module::Load_File(path);
    // A missing file and a failed read both give an empty string.
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string{};
}

bool Save_Settings(const std::filesystem::path& path, const Bytes& data, std::string* why) {
    return saveFileAtomically(path, data, why);
}

}  // namespace ZZZZZ

}  // namespace vx
