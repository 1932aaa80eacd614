/*
 * Checks that the desktop integration text agrees with the table from desktopTypes(). Each own
 * extension must appear exactly once in the MIME package XML, with its comment and glob weight.
 * The launcher entry must claim no type. The second test writes both files to a temporary folder
 * and runs xmllint, desktop-file-validate and update-mime-database on them, then reads back one
 * installed type.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "base/atomic_file.h"
#include "files/file_types.h"
#include "support/run_command.h"
#include "support/temp_folder.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

// Searches again one character past each hit, so overlapping matches all count: "aaa" holds "aa"
// twice.
std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(DesktopTypes, EveryOwnExtensionIsDeclaredOnceWithItsTypeName) {
    const std::map<std::string, std::string> expected{
        {".t4m", "Doviz Main Settings"},
        {".t4b", "Doviz Program Bank"},
        {".t4l", "Program Library"},
        {".t4s", "Sequence Templates"},
        {".tt4", "Doviz Data"},
        {".syx", "Raw Sysex Data"},
        {".t4_c", "Doviz Combo"},
        {".t4cb", "Doviz Combo Bank"},
        {".t4cl", "Doviz Combo Library"},
        {".t4p", "Doviz Program"},
        {".t4_banks", "Doviz Bank Collection"},
        {".t4_pbanks", "Doviz Program Bank Collection"},
        {".t4_cbanks", "Doviz Combo Bank Collection"},
    };
    std::map<std::string, std::string> declared;
    const std::string xml = mimePackageXml();
    for (const DesktopType& d : desktopTypes()) {
        // emplace answers false for an extension already seen, so a type declared twice fails
        // here.
        EXPECT_TRUE(declared.emplace(d.extension, d.comment).second) << d.extension;
        // .syx alone carries glob weight 10; every other extension must carry 50.
        EXPECT_EQ(d.weight, d.extension == ".syx" ? 10 : 50) << d.extension;
        // The quoted pattern "*.ext" must occur exactly once in the XML, so no extension is
        // globbed twice.
        EXPECT_EQ(count(xml, "\"*" + d.extension + "\""), 1u) << d.extension;
        // Pins the exact layout: the comment element follows its mime-type on the next line,
        // indented four spaces.
        EXPECT_EQ(count(xml, "<mime-type type=\"" + d.mimeType + "\">\n    <comment>" + d.comment + "</comment>"), 1u)
            << d.mimeType;
    }
    // Comparing the whole map catches both a missing extension and an extra one.
    EXPECT_EQ(declared, expected);
    // Thirteen glob elements in all, one per declared extension and none besides.
    EXPECT_EQ(count(xml, "<glob "), expected.size());
    EXPECT_EQ(desktopTypes().front().mimeType, "application/x-vexaloom-main-settings");
    // A launcher that claims no type: the editor opens no file named on its command line.
    const std::string entry = desktopEntry();
    EXPECT_EQ(entry.find("MimeType="), std::string::npos);
    EXPECT_EQ(entry.find("%f"), std::string::npos);
    // The trailing newline makes the categories value a whole line, not a prefix of a longer one.
    EXPECT_NE(entry.find("Categories=AudioVideo;Audio;Midi;\n"), std::string::npos);
    EXPECT_NE(entry.find("Icon=vexaloom\n"), std::string::npos);
}

TEST(DesktopTypes, TheDesktopToolsAcceptBothFiles) {
    test::TempFolder folder;
    // update-mime-database takes the folder above packages as its root, so the package file has to
    // sit in mime/packages.
    const fs::path packages = folder / "mime" / "packages";
    fs::create_directories(packages);
    ASSERT_TRUE(saveFileAtomically(packages / "vexaloom.xml", mimePackageXml()));
    ASSERT_TRUE(saveFileAtomically(folder / "vexaloom.desktop", desktopEntry()));
    // Single quotes make a path with spaces reach the shell as one argument.
    auto q = [](const fs::path& p) { return "'" + p.string() + "'"; };

    const auto xml = test::runCommand("xmllint --noout " + q(packages / "vexaloom.xml"));
    EXPECT_EQ(xml.status, 0) << xml.output;
    const auto entry = test::runCommand("desktop-file-validate " + q(folder / "vexaloom.desktop"));
    EXPECT_EQ(entry.status, 0) << entry.output;
    // The validator must print nothing, so a warning fails the test even when the exit status is
    // 0.
    EXPECT_EQ(entry.output, "");
    const auto update = test::runCommand("update-mime-database " + q(folder / "mime"));
    ASSERT_EQ(update.status, 0) << update.output;
    // After the database is built, each type has its own file under application/, named after the
    // type.
    auto program = readWholeFile(folder / "mime" / "application" / "x-vexaloom-program.xml");
    ASSERT_TRUE(program);
    EXPECT_NE(std::string(program->begin(), program->end()).find("<comment>Doviz Program</comment>"),
              std::string::npos);
}

}  // namespace
}  // namespace vx
