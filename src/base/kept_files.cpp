#include "base/kept_files.h"

#include <map>
#include <optional>

namespace vx::KeptFiles {
namespace {

struct Kept {
    std::string shown;  // the path as the file was kept, as messages name it
    std::optional<std::vector<std::uint8_t>> asLoaded;
    bool changed = false;
};

// By the path's plain form, so "folder/name" and "folder//name" are one file.
std::map<std::string, Kept>& files() {
    static std::map<std::string, Kept> kept;
    return kept;
}

std::string key(const std::filesystem::path& file) { return file.lexically_normal().string(); }

Kept* find(const std::filesystem::path& file) {
    const auto it = files().find(key(file));
    return it == files().end() ? nullptr : &it->second;
}

}  // namespace

void keep(const std::filesystem::path& file) { files().try_emplace(key(file), Kept{file.string(), {}, false}); }

bool isKept(const std::filesystem::path& file) { return find(file) != nullptr; }

void loadedAs(const std::filesystem::path& file, std::vector<std::uint8_t> bytes) {
    if (Kept* kept = find(file)) kept->asLoaded = std::move(bytes);
}

bool holdBack(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    Kept* kept = find(file);
    if (!kept) return false;
    kept->changed = !kept->asLoaded || *kept->asLoaded != bytes;
    return true;
}

std::vector<std::string> unsavedChanges() {
    std::vector<std::string> lines;
    for (const auto& [path, kept] : files())
        if (kept.changed)
            lines.push_back(kept.shown + " was left as it was, so this run's changes to it are not saved.");
    return lines;
}

void reset() { files().clear(); }

}  // namespace vx::KeptFiles
