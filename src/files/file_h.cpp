#include "files/file_h.h"

#include "app/services.h"
#include "files/atomic_file.h"
#include "files/file_helpers.h"

namespace vx::FileH {

bool File_Save_As(const Bytes& data, const std::string& title, const FileType& type, const std::string& suggestedName) {
    const auto chosen = dialogs().saveFile(title, Additions_Module::checkFileName(suggestedName), {dialogFilter(type)});
    if (!chosen || chosen->empty()) return false;
    const auto path = withTypeExtension(*chosen, type);
    if (saveFileAtomically(path, data)) return true;
    dialogs().message("The file \"" + path.string() + "\" could not be saved.");
    return false;
}

}  // namespace vx::FileH
