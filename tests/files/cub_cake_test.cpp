/*
 * Tests the two patch-name exports: the script and instrument-definition texts built from the
 * fixture's known patch names, their exact layout against golden files, writing them to the stored
 * paths with their messages and BULL flag, and keeping those paths in a paths file under the data
 * folder. Each test starts from reset intake state, with the data folder inside a temporary folder
 * and the names filled, so every text is built from the same input. Paths are set either directly
 * on the Declaration_Module names or through the PatchView dialogs, and ReadPaths reloads them as
 * a new start would.
 */
#include "files/cub_cake.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "base/paths.h"
#include "files/patch_view.h"
#include "params/declaration_module.h"
#include "support/intake_fixture.h"
#include "support/patch_names.h"
#include "support/services_fixture.h"
#include "support/temp_folder.h"

namespace vx {
namespace {

namespace fs = std::filesystem;
using Declaration_Module::BULL;
using Declaration_Module::CakePatchFileName;
using Declaration_Module::CubasePatchFileName;
using Lines = std::vector<std::string>;

// Written into the script header, so the expected script size is a fixed count plus this string's
// length.
const std::string kAddress = "https://vexaloom.test/help";
const fs::path kGolden = fs::path(VX_SOURCE_DIR) / "tests" / "files" / "golden";

std::string fileText(const fs::path& p) {
    auto bytes = readWholeFile(p);
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
}

// Lines split at LF; the text must end in one, which is not a line of its own.
Lines linesOf(const std::string& text) {
    Lines out;
    std::size_t at = 0;
    // Each pass takes the text up to the next LF; at ends one past the last LF found.
    for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        out.push_back(text.substr(at, end - at));
    // A final line without LF is dropped by the loop, and this check reports it.
    EXPECT_EQ(at, text.size()) << "text after the last line end";
    return out;
}

class PatchNameExport : public test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        test::resetIntakeState();
        // Paths read and saved by the exports go under this temporary data folder, which TearDown
        // clears again.
        setDataFolder(folder / "data");
        CubCake::WebAddress() = kAddress;
        test::fillPatchNames();
    }
    void TearDown() override {
        test::resetIntakeState();
        setDataFolder({});
        ServicesFixture::TearDown();
    }
    // The core as a new start finds it: module state gone, the paths read back.
    void restartCore() {
        test::resetIntakeState();
        CubCake::WebAddress() = kAddress;
        test::fillPatchNames();
        // Reloads the paths from the paths file in the data folder, so only what was saved there
        // survives.
        CubCake::ReadPaths();
    }
    std::string path(const std::string& name) const { return (folder / name).string(); }

    test::TempFolder folder;
};

TEST_F(PatchNameExport, BothTextsMatchTheirGoldenFilesByteForByte) {
    EXPECT_EQ(CubCake::CreateCubScr(), fileText(kGolden / "cubase_script.txt"));
    EXPECT_EQ(CubCake::CreateCakeScr(), fileText(kGolden / "cakewalk_instrument.ins"));
}

TEST_F(PatchNameExport, TheCubaseScriptLaysOutBanksAToCWithTheirGroupsAndNumbers) {
    const std::string text = CubCake::CreateCubScr();
    const Lines lines = linesOf(text);
    // 13 header lines, 105 per bank for banks A to C (one bank header plus four groups of one
    // group header and 25 items), and a closing [end]: 13 + 315 + 1 = 329.
    ASSERT_EQ(lines.size(), 329u);
    EXPECT_EQ(text.size(), 11889u + kAddress.size());
    EXPECT_EQ(text.find('\r'), std::string::npos);
    // rfind at position 0 only matches at the start, so this is a prefix test that rules out any
    // bytes before the header.
    EXPECT_NE(text.rfind("[cubase parse file]\n", 0), std::string::npos) << "no byte-order mark";
    EXPECT_EQ(lines[4], "[creators last name]" + kAddress);
    EXPECT_EQ(lines[12], "[mode] Programs");
    // The last item listed is program 100 of bank C, since each bank stops at four groups of 25.
    EXPECT_TRUE(text.ends_with("] C100  " + test::patchName(2, 99) + "\n[end]\n"));
    for (int b = 0; b < 3; ++b) {
        const std::string letter(1, static_cast<char>('A' + b));
        const std::size_t start = 13 + 105 * static_cast<std::size_t>(b);
        EXPECT_EQ(lines[start], "[g1] Programs " + letter);
        // The first group header of each bank carries extra spaces; the other three do not.
        const std::string groups[] = {
            "[g2]        " + letter + "001 - " + letter + "025", "[g2] " + letter + "026 - " + letter + "050",
            "[g2] " + letter + "051 - " + letter + "075", "[g2] " + letter + "076 - " + letter + "100"};
        for (int g = 0; g < 4; ++g) {
            EXPECT_EQ(lines[start + 1 + 26 * static_cast<std::size_t>(g)], groups[g]);
            for (int i = 0; i < 25; ++i) {
                // k is the zero-based slot that goes into the bracket, while the label is
                // one-based: k = 0 gives "[p3, 0, 0, b] A001".
                const int k = 25 * g + i;
                char item[16];
                std::snprintf(item, sizeof item, "%03d", k + 1);
                EXPECT_EQ(lines[start + 2 + 26 * static_cast<std::size_t>(g) + static_cast<std::size_t>(i)],
                          "[p3, " + std::to_string(k) + ", 0, " + std::to_string(b) + "] " + letter + item + "  " +
                              test::patchName(b, k));
            }
        }
    }
    // Bank D and programs 101-128 are not listed.
    EXPECT_EQ(text.find("D001"), std::string::npos);
    EXPECT_EQ(text.find("A101"), std::string::npos);
}

TEST_F(PatchNameExport, TheCakewalkFileListsAll128ProgramsOfBanksAToC) {
    const std::string text = CubCake::CreateCakeScr();
    const Lines lines = linesOf(text);
    // 5 header lines, 130 per bank (bank header, 128 programs, one blank line) for three banks,
    // then 14 footer lines: 5 + 390 + 14 = 409.
    ASSERT_EQ(lines.size(), 409u);
    EXPECT_EQ(text.size(), 10106u);
    EXPECT_EQ(text.find('\r'), std::string::npos);
    // A semicolon, a space and 70 dashes make a 72-character rule.
    const std::string rule = "; " + std::string(70, '-');
    EXPECT_EQ(rule.size(), 72u);
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 5), (Lines{rule, "", "", ".Patch Names", ""}));
    for (int b = 0; b < 3; ++b) {
        const std::string letter(1, static_cast<char>('A' + b));
        const std::size_t start = 5 + 130 * static_cast<std::size_t>(b);
        EXPECT_EQ(lines[start], "[VUV Doviz Program Bank " + letter + "]");
        for (int p = 0; p < 128; ++p) {
            char label[16];
            std::snprintf(label, sizeof label, "%03d", p + 1);
            // The key is the zero-based slot and the label one-based: slot 9 of bank B reads
            // "9=B010 name".
            EXPECT_EQ(lines[start + 1 + static_cast<std::size_t>(p)],
                      std::to_string(p) + "=" + letter + label + " " + test::patchName(b, p));
        }
        EXPECT_EQ(lines[start + 129], "");
    }
    // The footer starts right after the third bank's blank line, at 5 + 3 × 130 = 395.
    EXPECT_EQ(Lines(lines.begin() + 395, lines.end()),
              (Lines{"", rule, "", "", ".Instrument Definitions", "", "[VUV Doviz Programs]",
                     "Patch[0]=VUV Doviz Program Bank A", "Patch[1]=VUV Doviz Program Bank B",
                     "Patch[2]=VUV Doviz Program Bank C", "[VUV Doviz Multies]", "Patch[4192]=VUV Doviz Multi Bank", "",
                     ""}));
    EXPECT_TRUE(text.ends_with("Multi Bank\n\n\n"));
}

TEST_F(PatchNameExport, NamesAreCopiedByteForByteAndASlotNeverFilledReadsBlank) {
    // Dropping the record's data makes this slot one whose name is shown as 16 spaces.
    Declaration_Module::bankProgram(2, 127)->Data.reset();
    const std::string cake = CubCake::CreateCakeScr();
    EXPECT_NE(cake.find("9=B010 " + test::patchName(1, 9) + "\n"), std::string::npos);
    // Slot 5 of bank B is expected blank in the same way, written as 16 spaces rather than left
    // out.
    EXPECT_NE(cake.find("5=B006 " + std::string(16, ' ') + "\n"), std::string::npos);
    EXPECT_NE(cake.find("127=C128 " + std::string(16, ' ') + "\n"), std::string::npos);
    EXPECT_NE(CubCake::CreateCubScr().find("[p3, 9, 0, 1] B010  " + test::patchName(1, 9) + "\n"), std::string::npos);
}

// Each row writes both exports to one kind of target.
struct Target {
    const char* what;
    std::string (*place)(const fs::path& folder, const std::string& name);  // the path to set, after preparing it
    // Whether both exports are expected to reach their files for this target.
    bool written;
};

// An ordinary path in an existing folder.
std::string plainFile(const fs::path& folder, const std::string& name) { return (folder / name).string(); }
// A path inside a folder that is never created.
std::string missingFolder(const fs::path& folder, const std::string& name) {
    return (folder / "nowhere" / name).string();
}
std::string readOnlyFile(const fs::path& folder, const std::string& name) {
    const fs::path p = folder / name;
    // The file gets content first and then loses write permission, so a failed export must leave
    // "keep me" in place.
    EXPECT_TRUE(saveFileAtomically(p, std::string("keep me")));
    fs::permissions(p, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    return p.string();
}
std::string aFolder(const fs::path& folder, const std::string& name) {
    // A directory stands at the path, so no file can be written there.
    fs::create_directories(folder / name);
    return (folder / name).string();
}
std::string shortPath(const fs::path&, const std::string& name) {
    // A valid path under 10 bytes: the current folder is the test's own.
    return name == "s.txt" ? "s.txt" : "s.ins";
}

TEST_F(PatchNameExport, EachTargetGivesItsMessagesOutcomeAndText) {
    const Target targets[] = {
        {"writable file", plainFile, true},       {"missing folder", missingFolder, false},
        {"read-only file", readOnlyFile, false},  {"folder", aFolder, false},
        {"path under 10 bytes", shortPath, true},
    };
    // The working folder is saved and restored at the end, because each target switches into its
    // own subfolder so that the short relative paths land there.
    const fs::path cwd = fs::current_path();
    fs::current_path(folder.path());
    for (const Target& t : targets) {
        SCOPED_TRACE(t.what);
        const fs::path sub = folder / t.what;
        fs::create_directories(sub);
        fs::current_path(sub);
        CubasePatchFileName = t.place(sub, "s.txt");
        CakePatchFileName = t.place(sub, "s.ins");
        // Contents before the export, compared afterwards to show a failed write changes nothing.
        const std::string cubBefore = fileText(CubasePatchFileName);
        const std::string cakeBefore = fileText(CakePatchFileName);
        dialogs.clear();

        std::string text = "old";
        // BULL starts opposite to the expected outcome, so its final value shows the export set
        // it.
        BULL = !t.written;
        // The script text is handed back through text whether or not the file could be written.
        EXPECT_EQ(CubCake::CreateCubFile(text, true), t.written);
        EXPECT_EQ(BULL, t.written);
        EXPECT_EQ(text, CubCake::CreateCubScr());
        BULL = !t.written;
        // The instrument export returns its text when a path is set, whether or not the write
        // succeeds.
        EXPECT_EQ(CubCake::CreateCakeFile(), CubCake::CreateCakeScr());
        EXPECT_EQ(BULL, t.written);

        if (t.written) {
            EXPECT_EQ(dialogs.messages(), (Lines{"Cubase script created in: \n" + CubasePatchFileName,
                                                 "Cakewalk Instrument File created in: \n" + CakePatchFileName}));
            EXPECT_EQ(fileText(CubasePatchFileName), text);
            EXPECT_EQ(fileText(CakePatchFileName), CubCake::CreateCakeScr());
        } else {
            EXPECT_EQ(dialogs.messages(),
                      (Lines{"Invalid Path\nUse PatchView's File Menu to set new path to Cubase script",
                             "Invalid Path\nUse PatchView's File Menu to set new path to Cakewalk INS"}));
            // Whatever stood at the path stays as it was.
            EXPECT_EQ(fileText(CubasePatchFileName), cubBefore);
            EXPECT_EQ(fileText(CakePatchFileName), cakeBefore);
        }
    }
    fs::current_path(cwd);
}

TEST_F(PatchNameExport, AnEmptyPathWritesAndSaysNothing) {
    std::string text;
    BULL = true;
    // With no stored path nothing is written and no dialog appears, yet the script text is still
    // built; the instrument export returns an empty string instead.
    EXPECT_FALSE(CubCake::CreateCubFile(text, true));
    EXPECT_FALSE(BULL);
    EXPECT_EQ(text, CubCake::CreateCubScr());
    BULL = true;
    EXPECT_EQ(CubCake::CreateCakeFile(), "");
    EXPECT_FALSE(BULL);
    EXPECT_TRUE(dialogs.asked().empty());
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST_F(PatchNameExport, WithoutAnnounceAWrittenScriptIsNotConfirmed) {
    CubasePatchFileName = path("quiet.txt");
    std::string text;
    // announce false suppresses the confirmation message only; the file is still written.
    EXPECT_TRUE(CubCake::CreateCubFile(text, false));
    EXPECT_TRUE(dialogs.asked().empty());
    EXPECT_EQ(fileText(CubasePatchFileName), text);
}

TEST_F(PatchNameExport, ChosenPathsSurviveARestartAndExportTheSameBytes) {
    // The answers are consumed in order: the first by SetCubasePath, the second by SetCakePath.
    dialogs.answerFile(path("daw/VUV Doviz.txt"));
    dialogs.answerFile(path("daw/my doviz"));  // no extension: ".ins" is added
    // The folder must exist before the exports write into it.
    fs::create_directories(folder / "daw");
    ASSERT_TRUE(PatchView::SetCubasePath());
    ASSERT_TRUE(PatchView::SetCakePath());
    ASSERT_EQ(dialogs.asked().size(), 2u);
    EXPECT_EQ(dialogs.asked()[0].kind, "save");
    // Both save dialogs suggest a fixed file name; only the second answer lacks an extension and
    // gets ".ins".
    EXPECT_EQ(dialogs.asked()[0].suggested, "VUV Doviz.txt");
    EXPECT_EQ(dialogs.asked()[1].suggested, "VUV Doviz.ins");

    std::string script;
    ASSERT_TRUE(CubCake::CreateCubFile(script, false));
    CubCake::CreateCakeFile();
    const std::string cub = fileText(path("daw/VUV Doviz.txt"));
    const std::string cake = fileText(path("daw/my doviz.ins"));

    restartCore();
    EXPECT_EQ(CubasePatchFileName, path("daw/VUV Doviz.txt"));
    EXPECT_EQ(CakePatchFileName, path("daw/my doviz.ins"));
    ASSERT_TRUE(CubCake::CreateCubFile(script, false));
    CubCake::CreateCakeFile();
    EXPECT_EQ(fileText(path("daw/VUV Doviz.txt")), cub);
    EXPECT_EQ(fileText(path("daw/my doviz.ins")), cake);
}

TEST_F(PatchNameExport, AMissingEmptyOrGarbledPathsFileGivesEmptyPaths) {
    const struct {
        const char* what;
        std::string content;  // nothing written for "missing"
    } rows[] = {
        {"missing", ""},
        {"empty", std::string()},
        {"binary junk", std::string("\x00\xFF\n\n\x01\x13\n\n", 8)},
        {"relative paths", "daw/a.txt\n\nb.ins\n\n"},
        {"control bytes", std::string("/tmp/a\x01.txt\n\n/tmp/b\t.ins\n\n")},
        {"no line pairs", "/tmp/a.txt\n/tmp/b.ins\n"},
    };
    // The paths file lives in the data folder set by SetUp.
    const fs::path file = folder / "data" / CubCake::kPathsFile;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        fs::remove(file);
        fs::create_directories(file.parent_path());
        if (std::string(r.what) != "missing") {
            ASSERT_TRUE(saveFileAtomically(file, r.content));
        }
        // Old values are set first to show ReadPaths clears them rather than leaving them
        // untouched.
        CubasePatchFileName = "/old/a.txt";
        CakePatchFileName = "/old/b.ins";
        CubCake::ReadPaths();
        EXPECT_EQ(CubasePatchFileName, "");
        EXPECT_EQ(CakePatchFileName, "");
    }
    // One good line keeps its path while the other reads empty.
    ASSERT_TRUE(saveFileAtomically(file, std::string("/x/a.txt\n\nrubbish\n\n")));
    CubCake::ReadPaths();
    EXPECT_EQ(CubasePatchFileName, "/x/a.txt");
    EXPECT_EQ(CakePatchFileName, "");
}

}  // namespace
}  // namespace vx
