#include "librarian/module_list.h"

#include <filesystem>

#include "app/services.h"
#include "files/atomic_file.h"
#include "files/file_helpers.h"

namespace vx::Module_List {

std::optional<Bytes> File_Load_As(const std::string& title, const std::string& filter,
                                  const std::string& suggestedName) {
    // The open dialog of the service takes no suggested name; every caller passes none.
    (void)suggestedName;
    const auto chosen = dialogs().openFile(title, {filter});
    if (!chosen) return Bytes{};
    try {
        return readWholeFile(Migration_Module::GetFolderPath(*chosen));
    } catch (const std::filesystem::filesystem_error&) {
        return std::nullopt;
    }
}

}  // namespace vx::Module_List
