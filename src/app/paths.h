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

}  // namespace vx
