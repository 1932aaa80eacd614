#include "files/files_module.h"

#include <system_error>

#include "files/atomic_file.h"

namespace vx {

namespace Files_Module {

std::optional<Bytes> Load_File(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return Bytes{};
    return readWholeFile(path);
}

}  // namespace Files_Module

namespace ZZZZZ {

std::string Open_File(const std::filesystem::path& path) {
    auto bytes = Files_Module::Load_File(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string{};
}

bool Save_Settings(const std::filesystem::path& path, const Bytes& data, std::string* why) {
    return saveFileAtomically(path, data, why);
}

}  // namespace ZZZZZ

}  // namespace vx
