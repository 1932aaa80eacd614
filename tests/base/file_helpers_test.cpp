/*
 * Tests the file helpers: turning a name into a file name, making a path absolute, replacing a
 * file whole, moving an unreadable file aside under a free name, and refusing files above a size
 * ceiling. Each file test works in its own test::TempFolder, and contents reads a file back as
 * text so it can be compared with what was written.
 */
#include "base/file_helpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/atomic_file.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& path) {
    auto bytes = readWholeFile(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
}

TEST(CheckFileName, SeparatorsAndPunctuationBecomeBlanksAndOnlyTheEndsAreTrimmed) {
    struct Row {
        std::string in, out;
    };
    // Separators and punctuation become blanks and blanks inside the name stay, e.g. "Bank: A.1,
    // B;C" keeps two blanks where ": " was. Only whitespace at the ends is trimmed, and every
    // other byte passes unchanged, UTF-8 or not.
    const Row rows[] = {
        {"Bass 1.2", "Bass 1 2"},
        {"Bank: A.1, B;C", "Bank  A 1  B C"},
        {"a/b\\c|d", "a b c d"},
        {"..x..", "x"},
        {"  Pads  ", "Pads"},
        {"Lead 16 chars   ", "Lead 16 chars"},
        {"\tname\r\n", "name"},
        {"/\\|.,:; ..", ""},
        {"", ""},
        {"Caf\xc3\xa9-2_x", "Caf\xc3\xa9-2_x"},
        {"\xe9t\xe9", "\xe9t\xe9"},  // not UTF-8: kept byte for byte
    };
    for (const Row& r : rows) EXPECT_EQ(Additions_Module::checkFileName(r.in), r.out) << r.in;
}

TEST(GetFolderPath, AnswersTheAbsolutePath) {
    EXPECT_EQ(Migration_Module::GetFolderPath("/tmp/x/y.dat"), "/tmp/x/y.dat");
    // A relative path is resolved against the working folder.
    EXPECT_EQ(Migration_Module::GetFolderPath("rel/y.dat"), (fs::current_path() / "rel/y.dat").string());
}

TEST(SaveFile, ReplacesTheFileWholeOrLeavesItAndSaysWhy) {
    test::TempFolder dir;
    const fs::path path = dir / "patches.syx";
    // The first content is longer than the second, so the check below also shows that the file is
    // truncated rather than overwritten in place.
    ASSERT_TRUE(Migration_Module::Save_File(path, "old content, longer"));
    ASSERT_TRUE(Migration_Module::Save_File(path, std::string("\xf0\x01\xf7", 3)));
    EXPECT_EQ(contents(path), "\xf0\x01\xf7");
    std::string why;
    {
        // While this scoped limit allows only two bytes, the fifty-byte save must fail and fill
        // why.
        test::FileSizeLimit full(2);
        EXPECT_FALSE(Migration_Module::Save_File(path, std::string(50, 'x'), &why));
    }
    EXPECT_FALSE(why.empty());
    // The failed save leaves the previous three bytes, and the folder holds only that one file, so
    // no partial or temporary file is left.
    EXPECT_EQ(contents(path), "\xf0\x01\xf7");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 1);
    // The save fails when the parent folders do not exist.
    EXPECT_FALSE(Migration_Module::Save_File(dir / "no" / "such" / "x.syx", "x"));
}

TEST(MoveAsideUnreadable, TakesTheNextFreeNameAndKeepsTheBytes) {
    test::TempFolder dir;
    const fs::path file = dir / "t4proglib.ini";
    EXPECT_EQ(moveAsideUnreadable(file), std::nullopt);  // nothing there
    // Each earlier name is still taken when the next file is moved, so the suffix counts up from
    // none to .1 and .2.
    const char* expected[] = {"t4proglib.ini.unreadable", "t4proglib.ini.unreadable.1", "t4proglib.ini.unreadable.2"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(saveFileAtomically(file, "damaged " + std::to_string(i)));
        auto moved = moveAsideUnreadable(file);
        ASSERT_TRUE(moved);
        EXPECT_EQ(*moved, dir / expected[i]);
        EXPECT_FALSE(fs::exists(file));
    }
    // Each moved file keeps the bytes it had, so no later move overwrote an earlier one.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(contents(dir / expected[i]), "damaged " + std::to_string(i));
}

TEST(WholeFileRead, RefusesAFileAboveTheCeiling) {
    test::TempFolder dir;
    const fs::path file = dir / "durivezov.dat";
    ASSERT_TRUE(saveFileAtomically(file, std::string("banks")));
    EXPECT_EQ(contents(file), "banks");
    // One byte above kWholeFileCeiling is enough for readWholeFile to refuse the whole file.
    fs::resize_file(file, kWholeFileCeiling + 1);  // sparse: nothing is written
    EXPECT_EQ(readWholeFile(file), std::nullopt);
}

}  // namespace
}  // namespace vx
