/*
 * Resolves the data and resources folders, each of which a setter can override through a
 * function-local static path; an empty override means none. dataFolder falls back through
 * XDG_CONFIG_HOME, HOME and the working folder. prepareDataFolder creates the folder and proves it
 * writable with a throwaway file. findResourcesFolder picks the first existing candidate.
 */
#include "base/paths.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

#include "base/atomic_file.h"

namespace vx {
namespace {
std::filesystem::path& dataOverride() {
    static std::filesystem::path p;
    return p;
}
std::filesystem::path& resources() {
    static std::filesystem::path p;
    return p;
}
}  // namespace

std::filesystem::path dataFolder() {
    if (!dataOverride().empty()) return dataOverride();
    // A variable that is set but empty counts as unset, so it never yields a relative path.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "Vexaloom";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".config" / "Vexaloom";
    return std::filesystem::current_path() / "Vexaloom";
}

void setDataFolder(const std::filesystem::path& folder) { dataOverride() = folder; }

bool prepareDataFolder(std::string& why) {
    std::error_code ec;
    auto folder = dataFolder();
    std::filesystem::create_directories(folder, ec);
    // The is_directory test also rejects a path that exists but is not a folder, reported as "not
    // a folder" when no error code was set.
    if (ec || !std::filesystem::is_directory(folder)) {
        why = "Cannot create the data folder " + folder.string() + ": " + (ec ? ec.message() : "not a folder");
        return false;
    }
    // A new file of our own: whatever lies at a fixed name (a link planted
    // there) is never opened.
    std::filesystem::path probe;
    const int fd = createNewFile(folder / ".write-test-", probe);
    if (fd < 0) {
        why = "The data folder " + folder.string() + " cannot be written: settings and banks will not be saved.";
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

std::filesystem::path resourcesFolder() { return resources(); }
void setResourcesFolder(const std::filesystem::path& folder) { resources() = folder; }

std::filesystem::path findResourcesFolder(const char* fromEnvironment, const std::filesystem::path& executableFolder,
                                          const std::filesystem::path& compiledIn) {
    if (fromEnvironment && *fromEnvironment) return fromEnvironment;
    // An unknown executable folder must not turn into the working folder.
    std::vector<std::filesystem::path> candidates;
    // For an executable in /opt/vx/bin this gives /opt/vx/share/vexaloom once lexically_normal
    // folds the "..".
    if (!executableFolder.empty())
        candidates.push_back((executableFolder / ".." / "share" / "vexaloom").lexically_normal());
    candidates.push_back(compiledIn);
    if (!executableFolder.empty()) candidates.push_back((executableFolder / ".." / "Resources").lexically_normal());
    for (const auto& candidate : candidates) {
        std::error_code ec;
        // An error from is_directory counts as not there and the next candidate is tried; an empty
        // compiledIn is skipped here but still returned at the end.
        if (!candidate.empty() && std::filesystem::is_directory(candidate, ec)) return candidate;
    }
    return compiledIn;
}

}  // namespace vx
