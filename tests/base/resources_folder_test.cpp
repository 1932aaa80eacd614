// Where the editor finds its resources: the environment, an installed copy, the
// source tree, then the folder "Resources" beside the executable's folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/paths.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

TEST(ResourcesFolder, TakenInTheOrderEnvironmentInstalledSourceTreeBundle) {
    const fs::path root = fs::temp_directory_path() /
                          ("vx_resources_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(root);
    const fs::path exe = root / "prefix" / "bin";
    const fs::path installed = root / "prefix" / "share" / "vexaloom";
    const fs::path bundle = root / "prefix" / "Resources";
    const fs::path source = root / "source" / "resources";
    fs::create_directories(exe);

    // Nothing there: the compiled-in folder all the same (everything reads empty).
    EXPECT_EQ(findResourcesFolder(nullptr, exe, source), source);
    fs::create_directories(bundle);
    EXPECT_EQ(findResourcesFolder(nullptr, exe, source), bundle);
    fs::create_directories(source);
    EXPECT_EQ(findResourcesFolder(nullptr, exe, source), source);
    EXPECT_EQ(findResourcesFolder("", exe, source), source);
    fs::create_directories(installed);
    EXPECT_EQ(findResourcesFolder(nullptr, exe, source), installed);
    // The environment wins, even when the folder it names is missing.
    EXPECT_EQ(findResourcesFolder("/elsewhere/res", exe, source), fs::path("/elsewhere/res"));
    // An unknown executable folder never turns into the working folder.
    EXPECT_EQ(findResourcesFolder(nullptr, {}, source), source);
    fs::remove_all(root);
}

}  // namespace
}  // namespace vx
