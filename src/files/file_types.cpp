#include "files/file_types.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace vx {
namespace {

std::vector<std::string> extensionsOf(const FileType& type) {
    std::vector<std::string> out;
    std::size_t from = 0;
    while (from <= type.Extensions.size()) {
        const std::size_t end = std::min(type.Extensions.find(';', from), type.Extensions.size());
        if (end > from) out.push_back(type.Extensions.substr(from, end - from));
        from = end + 1;
    }
    return out;
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

namespace T4_FileTypes {

const FileType& ApplicationVuvT4l() {
    static const FileType type{"Program Library", ".t4l"};
    return type;
}

const FileType& ApplicationVuvT4cl() {
    static const FileType type{"Doviz Combo Library", ".t4cl"};
    return type;
}

}  // namespace T4_FileTypes

std::string dialogFilter(const FileType& type) {
    std::string patterns;
    for (const auto& ext : extensionsOf(type)) patterns += (patterns.empty() ? "*" : " *") + ext;
    return type.Name + " (" + (patterns.empty() ? "*" : patterns) + ")";
}

std::filesystem::path withTypeExtension(const std::filesystem::path& path, const FileType& type) {
    const auto extensions = extensionsOf(type);
    if (extensions.empty()) return path;
    const std::string suffix = lower(path.extension().string());
    for (const auto& ext : extensions)
        if (suffix == lower(ext)) return path;
    std::filesystem::path out = path;
    out += extensions.front();
    return out;
}

}  // namespace vx
