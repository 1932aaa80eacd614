// Installs the build into a temporary prefix and starts the installed editor
// from another working folder, with the source tree's resources out of reach.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/ui/skin_pictures.h"
#include "base/atomic_file.h"
#include "files/file_types.h"
#include "support/run_command.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

using test::CommandResult;
using test::runCommand;

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

class Installation : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::path(::testing::TempDir()) /
                ("vx_install_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "elsewhere");
        fs::create_directories(root_ / "home");
        prefix_ = root_ / "prefix";
    }
    void TearDown() override { fs::remove_all(root_); }

    // The installed editor, started offscreen from another working folder.
    // `before` runs first in the same shell (e.g. to hide a folder).
    CommandResult startInstalled(const std::string& environment, const std::string& before = "") {
        const std::string start = "cd " + quoted(root_ / "elsewhere") +
                                  " && exec env -u DISPLAY -u WAYLAND_DISPLAY -u VEXALOOM_RESOURCES "
                                  "QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=" +
                                  quoted(root_ / "home") + " VEXALOOM_QUIT_AFTER_MS=300 " + environment + " " +
                                  quoted(prefix_ / "bin" / "vexaloom");
        return runCommand(before.empty() ? "sh -c \"" + start + "\""
                                         : "unshare --mount sh -c \"" + before + " && " + start + "\"");
    }

    fs::path root_, prefix_;
};

TEST_F(Installation, PutsEverythingInPlaceAndTheInstalledEditorFindsItsResources) {
    const CommandResult install = runCommand("'" VX_CMAKE_COMMAND "' --install '" VX_BINARY_DIR "' --prefix " +
                                             quoted(prefix_));
    ASSERT_EQ(install.status, 0) << install.output;

    const fs::path exe = prefix_ / "bin" / "vexaloom";
    ASSERT_TRUE(fs::is_regular_file(exe));
    EXPECT_NE(fs::status(exe).permissions() & fs::perms::owner_exec, fs::perms::none);
    const fs::path shared = prefix_ / "share" / "vexaloom";
    for (const char* file : {"zevevurazu", "tnapslpak"}) EXPECT_TRUE(fs::is_regular_file(shared / file)) << file;
    for (const SkinPicture& row : kSkinPictures) EXPECT_TRUE(fs::is_regular_file(shared / row.file)) << row.file;
    const fs::path launcher = prefix_ / "share" / "applications" / "vexaloom.desktop";
    ASSERT_TRUE(fs::is_regular_file(launcher));
    // Both written from the file type table.
    auto text = [](const fs::path& p) {
        auto b = readWholeFile(p);
        return b ? std::string(b->begin(), b->end()) : std::string("<none>");
    };
    EXPECT_EQ(text(launcher), desktopEntry());
    EXPECT_EQ(text(prefix_ / "share" / "mime" / "packages" / "vexaloom.xml"), mimePackageXml());
    EXPECT_TRUE(fs::is_regular_file(prefix_ / "share" / "icons" / "hicolor" / "48x48" / "apps" / "vexaloom.png"));

    if (runCommand("command -v desktop-file-validate").status == 0) {
        const CommandResult check = runCommand("desktop-file-validate " + quoted(launcher));
        EXPECT_EQ(check.status, 0) << check.output;
        EXPECT_EQ(check.output, "");
    }

    // In a mount namespace of its own, the source tree's resources are covered
    // by an empty folder: only the installed copy can be found.
    const fs::path source = fs::path(VX_SOURCE_DIR) / "resources";
    const std::string hide = "mount -t tmpfs -o ro none " + quoted(source) + " && test ! -e " +
                             quoted(source / "zevevurazu");
    const bool canHide = runCommand("unshare --mount sh -c \"" + hide + "\"").status == 0;
    if (!canHide) std::printf("No mount namespace here: the source tree's resources stay reachable.\n");
    const CommandResult started = startInstalled("", canHide ? hide : "");
    EXPECT_EQ(started.status, 0) << started.output;
    EXPECT_EQ(started.output.find("Resources missing"), std::string::npos) << started.output;

    // The same check says so when the resources are missing.
    fs::create_directories(root_ / "empty");
    const CommandResult bare = startInstalled("VEXALOOM_RESOURCES=" + quoted(root_ / "empty"), canHide ? hide : "");
    EXPECT_EQ(bare.status, 0) << bare.output;
    EXPECT_NE(bare.output.find("Resources missing"), std::string::npos) << bare.output;
}

}  // namespace
}  // namespace vx
