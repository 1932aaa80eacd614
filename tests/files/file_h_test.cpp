// The file routines of the phantom collections and the libraries: the
// dialogs they ask through, the whole-file read with its cap, and saves
// that replace a file whole or not at all.
#include "files/file_h.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "files/file_types.h"
#include "support/file_size_limit.h"
#include "support/services_fixture.h"
#include "support/temp_folder.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

class FileHTest : public test::ServicesFixture {
protected:
    fs::path file(const std::string& name, std::optional<std::size_t> size = std::nullopt) const {
        const auto p = folder.path() / name;
        if (size) {
            EXPECT_TRUE(saveFileAtomically(p, Bytes(*size, 0x5A)));
        }
        return p;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(folder.path())) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    test::TempFolder folder;
};

TEST_F(FileHTest, LoadBinaryFileAnswersWholeFilesWithinTheCapAndNothingElse) {
    fs::create_directories(folder.path() / "a folder");
    const struct {
        const char* what;
        fs::path path;
        std::uintmax_t cap;
        std::size_t expected;
    } rows[] = {
        {"missing", file("missing.syx"), 100, 0},
        {"empty", file("empty.syx", 0), 100, 0},
        {"ten bytes", file("ten.syx", 10), 100, 10},
        {"exactly the cap", file("cap.syx", 10), 10, 10},
        {"one byte over the cap", file("over.syx", 11), 10, 0},
        {"a folder", folder.path() / "a folder", 100, 0},
        {"a name that is not ASCII", file("B\xc3\xa4nk \xc3\xbc.syx", 10), 100, 10},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(FileH::Load_Binary_File(r.path, r.cap), Bytes(r.expected, 0x5A));
    }
}

TEST_F(FileHTest, SaveAFileReplacesTheFileWholeOrNotAtAll) {
    const Bytes hundred(100, 1);
    const Bytes ten(10, 2);
    const auto target = file("bank.syx");
    // Longer data over a shorter file, and the other way round.
    ASSERT_TRUE(FileH::Save_a_File(target, hundred));
    ASSERT_TRUE(FileH::Save_a_File(target, ten));
    EXPECT_EQ(readWholeFile(target), ten);
    EXPECT_TRUE(FileH::Save_a_File(target, Bytes{}));
    EXPECT_EQ(readWholeFile(target), Bytes{});
    ASSERT_TRUE(FileH::Save_a_File(target, hundred));
    {
        // The disk fills up halfway through the new file.
        test::FileSizeLimit full(50);
        EXPECT_FALSE(FileH::Save_a_File(target, Bytes(200, 3)));
    }
    EXPECT_EQ(readWholeFile(target), hundred);
    EXPECT_EQ(names(), std::vector<std::string>{"bank.syx"});
    // A folder that cannot hold the file: a plain file stands in its place.
    EXPECT_FALSE(FileH::Save_a_File(target / "inside.syx", ten));
    EXPECT_EQ(readWholeFile(target), hundred);
    // A path that is not ASCII comes back to the same file.
    const auto other = folder.path() / "Sch\xc3\xb6n \xe2\x99\xaa.t4b";
    ASSERT_TRUE(FileH::Save_a_File(other, ten));
    EXPECT_EQ(FileH::Load_Binary_File(other, 100), ten);
}

TEST_F(FileHTest, FileSaveAsWritesTheChosenFileAndAnswersWhetherItWrote) {
    const Bytes data(30, 7);
    const std::vector<const FileType*> types{&Ph_FileTypes::RawSysexData(), &Ph_FileTypes::ProgramBank()};
    const std::vector<std::string> filters{dialogFilter(Ph_FileTypes::RawSysexData()),
                                           dialogFilter(Ph_FileTypes::ProgramBank())};
    // Cancel: nothing written, nothing told.
    dialogs.answerFile(std::nullopt);
    EXPECT_FALSE(FileH::File_Save_As(data, "Save Zezu4 Program Bank", types, "Bank: A.1, B;C"));
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].kind, "save");
    EXPECT_EQ(dialogs.asked()[0].text, "Save Zezu4 Program Bank");
    EXPECT_EQ(dialogs.asked()[0].options, filters);
    EXPECT_EQ(dialogs.asked()[0].suggested, "Bank  A 1  B C");
    EXPECT_TRUE(names().empty());
    // A name without an extension gets the first type's; one of the offered
    // types' extensions is kept.
    dialogs.answerFile((folder.path() / "plain").string());
    EXPECT_TRUE(FileH::File_Save_As(data, "t", types, ""));
    dialogs.answerFile((folder.path() / "typed.t4b").string());
    EXPECT_TRUE(FileH::File_Save_As(data, "t", types, ""));
    EXPECT_EQ(names(), (std::vector<std::string>{"plain.syx", "typed.t4b"}));
    EXPECT_EQ(readWholeFile(folder.path() / "typed.t4b"), data);
    EXPECT_EQ(dialogs.asked()[1].suggested, "");
    // A failed write: false, the old file whole, one message.
    dialogs.clear();
    dialogs.answerFile((folder.path() / "typed.t4b").string());
    {
        test::FileSizeLimit full(10);
        EXPECT_FALSE(FileH::File_Save_As(data, "t", types, ""));
    }
    EXPECT_EQ(readWholeFile(folder.path() / "typed.t4b"), data);
    EXPECT_EQ(dialogs.messages().size(), 1u);
}

TEST_F(FileHTest, TheDialogsPassTheirTitleAndFilterAndACleanedName) {
    dialogs.answerFile("/somewhere/chosen.t4_pbanks");
    EXPECT_EQ(FileH::Dialog_Save("Save Program Banks Collection", "F (*.t4_pbanks)", "My.Banks"),
              std::optional<std::string>("/somewhere/chosen.t4_pbanks"));
    dialogs.answerFile(std::nullopt);
    EXPECT_EQ(FileH::Dialog_Load("Load Program Banks Collection", "F (*.t4_pbanks)"), std::nullopt);
    ASSERT_EQ(dialogs.asked().size(), 2u);
    EXPECT_EQ(dialogs.asked()[0].kind, "save");
    EXPECT_EQ(dialogs.asked()[0].suggested, "My Banks");
    EXPECT_EQ(dialogs.asked()[0].options, std::vector<std::string>{"F (*.t4_pbanks)"});
    EXPECT_EQ(dialogs.asked()[1].kind, "open");
    EXPECT_EQ(dialogs.asked()[1].text, "Load Program Banks Collection");
}

}  // namespace
}  // namespace vx
