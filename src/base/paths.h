#pragma once
// Where the editor keeps its files: the data folder "Vexaloom" in the user's
// preferences folder, and the resources folder shipped with the application.
#include <filesystem>
#include <string>

namespace vx {

// The data folder. Defaults to $XDG_CONFIG_HOME/Vexaloom or ~/.config/Vexaloom;
// tests point it elsewhere.
std::filesystem::path dataFolder();
void setDataFolder(const std::filesystem::path& folder);
// Creates the data folder when missing and checks it can be written. On failure
// returns false and says why in `why`.
bool prepareDataFolder(std::string& why);

std::filesystem::path resourcesFolder();
void setResourcesFolder(const std::filesystem::path& folder);

// The resources folder the editor runs with: `fromEnvironment` when given
// (VEXALOOM_RESOURCES, taken as it is); else the first existing folder of
// share/vexaloom beside the executable's folder (an installed copy),
// `compiledIn` (the source tree's, for a build tree), and Resources beside the
// executable's folder. With none of them there, `compiledIn`.
std::filesystem::path findResourcesFolder(const char* fromEnvironment, const std::filesystem::path& executableFolder,
                                          const std::filesystem::path& compiledIn);

}  // namespace vx
