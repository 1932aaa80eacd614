/*
 * Runs the file dialogs and whole-file reads and writes for the bank windows. File_Save_As builds
 * one filter per offered type and shows the save dialog. It keeps the chosen name if it already
 * has one of the offered extensions, and otherwise adds the first type's extension. It then asks
 * mayReplaceCompleted before writing through Save_a_File, which wraps saveFileAtomically and
 * catches everything. Load_Binary_File checks the size before reading, and empty bytes stand for
 * every failure.
 */
#include "files/file_h.h"

#include <algorithm>
#include <system_error>

#include "base/atomic_file.h"
#include "base/file_helpers.h"
#include "base/services.h"

namespace vx::FileH {

bool File_Save_As(const Bytes& data, const std::string& title, const FileType& type, const std::string& suggestedName) {
    // The single-type form wraps its type in a one-element list.
    return File_Save_As(data, title, std::vector<const FileType*>{&type}, suggestedName);
}

bool File_Save_As(const Bytes& data, const std::string& title, const std::vector<const FileType*>& types,
                  const std::string& suggestedName) {
    // With no types there is no dialog, and the answer is false.
    if (types.empty()) return false;
    std::vector<std::string> filters;
    for (const FileType* t : types) filters.push_back(dialogFilter(*t));
    const auto chosen = dialogs().saveFile(title, Additions_Module::checkFileName(suggestedName), filters);
    // A cancelled dialog and an empty answer are both treated as cancel.
    if (!chosen || chosen->empty()) return false;
    // The dialog's answer goes through GetFolderPath before its name is checked.
    const std::filesystem::path given = Migration_Module::GetFolderPath(*chosen);
    const std::string name = given.filename().string();
    // For example, with the program-bank and program types offered, "bank.SYX" matches .syx in any
    // letter case and is kept, while "bank" becomes "bank.t4b".
    const bool typed = std::any_of(types.begin(), types.end(), [&](const FileType* t) { return t->matches(name); });
    const std::filesystem::path path = typed ? given : withTypeExtension(given, *types.front());
    // mayReplaceCompleted sees both the typed path and the final path; false stops the save before
    // anything is written.
    if (!mayReplaceCompleted(given, path)) return false;
    std::string why;
    if (Save_a_File(path, data, &why)) return true;
    // The message names the final path, including any added extension.
    dialogs().message(couldNotSave(path.string(), why));
    return false;
}

std::optional<std::string> Dialog_Load(const std::string& title, const std::string& filter,
                                       const std::string& suggested) {
    (void)suggested;  // the open dialog suggests no name
    return dialogs().openFile(title, {filter});
}

std::optional<std::string> Dialog_Save(const std::string& title, const std::string& filter,
                                       const std::string& suggested) {
    return dialogs().saveFile(title, Additions_Module::checkFileName(suggested), {filter});
}

Bytes Load_Binary_File(const std::filesystem::path& path, std::uintmax_t maximum) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // A size error, an empty file or a file over maximum returns empty bytes without opening the
    // file.
    if (ec || size == 0 || size > maximum) return {};
    auto bytes = readWholeFile(path);
    // A failed read also becomes empty bytes, so callers cannot tell it apart from the other
    // failures.
    return bytes ? std::move(*bytes) : Bytes{};
}

bool Save_a_File(const std::filesystem::path& path, const Bytes& data, std::string* why) noexcept {
    try {
        return saveFileAtomically(path, data, why);
    } catch (...) {
        // A failure must not unwind into the window that asked.
        return false;
    }
}

}  // namespace vx::FileH
