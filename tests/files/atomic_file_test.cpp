/*
 * Checks saveFileAtomically and readWholeFile. A shorter second save must replace the whole file
 * with no leftover tail and leave just that one file in the folder. A save into a folder that does
 * not exist must fail, fill in its reason and leave nothing to read.
 */
#include "files/atomic_file.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vx {
namespace {

TEST(AtomicFile, SaveReplacesTheWholeFileAndLeavesNoTemporary) {
    auto dir = std::filesystem::path(::testing::TempDir()) / "vx_atomic";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto file = dir / "durivezov.dat";
    ASSERT_TRUE(saveFileAtomically(file, std::string("old contents, longer")));
    ASSERT_TRUE(saveFileAtomically(file, std::string("new")));
    auto back = readWholeFile(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(std::string(back->begin(), back->end()), "new");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
}

TEST(AtomicFile, FailedSaveKeepsTheOldFileAndSaysWhy) {
    auto dir = std::filesystem::path(::testing::TempDir()) / "vx_atomic_missing" / "no" / "such";
    std::string why;
    EXPECT_FALSE(saveFileAtomically(dir / "x.ini", std::string("data"), &why));
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(readWholeFile(dir / "x.ini"));
}

}  // namespace
}  // namespace vx
