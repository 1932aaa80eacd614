// Writes the launcher and the shared-mime-info package from the editor's file
// type table, so the two cannot drift from it: vexaloom.desktop and
// vexaloom.xml in the folder named on the command line.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "files/file_types.h"

namespace {
bool write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return static_cast<bool>(out);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!write(folder / "vexaloom.desktop", vx::desktopEntry()) ||
        !write(folder / "vexaloom.xml", vx::mimePackageXml())) {
        std::fprintf(stderr, "cannot write into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
