/*
 * Tests how App_Module reads and writes files in its data folder: whole-file loads and saves, line
 * lists ended by pairs of line feeds, the MIDI settings file and the preferences file. The fixture
 * points the data folder at a fresh temporary folder for each test and resets the MIDI, key-piano,
 * preference and kept-file state before and after it, so module globals do not carry from one test
 * to the next. Several tests force failures: a folder that cannot be made, a disk that fills,
 * files that cannot be read and are moved aside, and links that must stay links. Helpers write
 * bytes with the atomic save and read them back with the whole-file read.
 */
#include "base/app_module.h"
#include "midi/midi_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "base/file_helpers.h"
#include "base/kept_files.h"
#include "base/paths.h"
#include "base/pref_module.h"
#include "midi/midi_module.h"
#include "performance/key_piano_module.h"
#include "support/file_size_limit.h"
#include "support/services_fixture.h"
#include "support/temp_folder.h"

namespace vx {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using ByteBlock = std::vector<std::uint8_t>;

class DataFolderFiles : public test::ServicesFixture {
protected:
    // The base fixture is set up first, then the data folder is pointed at this test's folder,
    // then the module state is cleared so each test starts from the reset values.
    void SetUp() override {
        ServicesFixture::SetUp();
        setDataFolder(folder_.path());
        resetModules();
    }
    // Undoes SetUp in reverse order: module state first, then the data folder is set to an empty
    // path, then the base fixture.
    void TearDown() override {
        resetModules();
        setDataFolder({});
        ServicesFixture::TearDown();
    }
    // Also called partway through a test to mimic a fresh start, so that a following read shows
    // only what came from the file.
    static void resetModules() {
        MIDI_Module::reset();
        Key_Piano_Module::reset();
        Pref_Module::reset();
        KeptFiles::reset();
    }

    fs::path file(const std::string& name) const { return folder_ / name; }
    // The ASSERT inside this void helper leaves only the helper on failure. The test keeps
    // running, and its later checks fail against the missing file.
    void put(const std::string& name, const std::string& bytes) const {
        ASSERT_TRUE(saveFileAtomically(file(name), bytes));
    }
    std::string contentsAt(const fs::path& path) const {
        auto bytes = readWholeFile(path);
        return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
    }
    std::string contents(const std::string& name) const { return contentsAt(file(name)); }
    // Sorted because directory_iterator order is unspecified, so two listings of the same folder
    // compare equal.
    std::vector<std::string> folderNames() const {
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(folder_.path())) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // A file the whole-file read refuses: one byte above its ceiling, sparse.
    void putOversized(const std::string& name) const {
        put(name, "x");
        fs::resize_file(file(name), kWholeFileCeiling + 1);
    }

    // The test's data folder. file() joins names onto it.
    test::TempFolder folder_;
};

// --- the data folder ---------------------------------------------------------

TEST_F(DataFolderFiles, TheDataFolderIsMadeAtEveryAccessWhenMissing) {
    // The folder is removed before the first access, so EDITOR_FOLDER has to make it again. The
    // answer carries a trailing "/".
    fs::remove_all(folder_.path());
    const std::string folder = App_Module::EDITOR_FOLDER();
    EXPECT_EQ(folder, folder_.path().string() + "/");
    EXPECT_TRUE(fs::is_directory(folder_.path()));
    // The preference path is the parent of the data folder, also ending in "/".
    EXPECT_EQ(App_Module::app_Pref_Path(), folder_.path().parent_path().string() + "/");
    EXPECT_EQ(App_Module::FILE_SEP(), "/");

    // Deleted while running: the next save makes it again.
    fs::remove_all(folder_.path());
    // A save after the folder is deleted remakes it. The MIDI write below does the same.
    EXPECT_TRUE(App_Module::Save_PREFER("durivezov.dat", ByteBlock{1, 2, 3}));
    EXPECT_EQ(contents("durivezov.dat"), "\x01\x02\x03");
    fs::remove_all(folder_.path());
    App_Module::ReadWrite_MIDI("W");
    EXPECT_TRUE(fs::exists(file(App_Module::kMidiSettingsFile)));
}

TEST_F(DataFolderFiles, AFolderThatCannotBeMadeFailsTheSavesAndLoadsAnswerEmpty) {
    // The data folder would have to live inside a plain file.
    put("blocker", "not a folder");
    // Any folder under "blocker" would need a plain file as its parent, so it can never be made.
    setDataFolder(file("blocker") / "Vexaloom");
    // Callers react differently. EDITOR_FOLDER and the preferences write throw. The binary saves
    // return false. The MIDI write lets nothing escape. Loads give empty values, and both reads
    // run without throwing.
    EXPECT_THROW(App_Module::EDITOR_FOLDER(), fs::filesystem_error);
    EXPECT_FALSE(App_Module::Save_PREFER("durivezov.dat", ByteBlock{1}));
    EXPECT_FALSE(App_Module::Preference_File_Save_Bin("soundPad.prfn", ByteBlock{1}));
    EXPECT_NO_THROW(App_Module::ReadWrite_MIDI("W"));
    EXPECT_THROW(App_Module::ReadWrite_Pref("W"), std::runtime_error);
    EXPECT_EQ(App_Module::Load_PREFER("durivezov.dat"), "");
    EXPECT_EQ(App_Module::Preference_File_Load_Bin("soundPad.prfn"), ByteBlock{});
    EXPECT_NO_THROW(App_Module::ReadWrite_Pref("R"));
    EXPECT_NO_THROW(App_Module::ReadWrite_MIDI("R"));
    // Nothing was written over the plain file that blocked the folder.
    EXPECT_EQ(contents("blocker"), "not a folder");
}

// --- whole files of the data folder ---------------------------------------------

TEST_F(DataFolderFiles, WholeFilesRoundTripAndMissingOrEmptyFilesLoadEmpty) {
    // NUL, 0xFF, line feeds and a high byte show that the loads and saves are byte-exact and do
    // not split lines.
    const ByteBlock bytes{0, 0xFF, '\n', '\n', 0x80, 'a'};
    for (const char* name : {"durivezov.dat", "t4proglib.ini", "t4comblib.ini"}) {
        EXPECT_EQ(App_Module::Load_PREFER(name), "") << name;
        EXPECT_TRUE(App_Module::Save_PREFER(name, bytes)) << name;
        EXPECT_EQ(App_Module::Load_PREFER(name), std::string(bytes.begin(), bytes.end())) << name;
    }
    for (const char* name : {"soundGen.prfn", "soundMorph.prfn", "soundPad.prfn"}) {
        // A missing file loads as an empty block, not as no block. Only an unreadable file gives
        // std::nullopt, as the aside test shows.
        EXPECT_EQ(App_Module::Preference_File_Load_Bin(name), ByteBlock{}) << name;
        EXPECT_TRUE(App_Module::Preference_File_Save_Bin(name, bytes)) << name;
        EXPECT_EQ(App_Module::Preference_File_Load_Bin(name), bytes) << name;
    }
    // A load of a missing file creates nothing; an empty block replaces a file with an empty one.
    EXPECT_FALSE(fs::exists(file("t4phantompbanks.dat")));
    App_Module::Load_PREFER("t4phantompbanks.dat");
    App_Module::Preference_File_Load_Bin("t4phantomcmbs.dat");
    EXPECT_FALSE(fs::exists(file("t4phantompbanks.dat")));
    EXPECT_FALSE(fs::exists(file("t4phantomcmbs.dat")));
    // Saving an empty block leaves an empty file rather than removing it. The binary load then
    // reads that file as an empty block.
    EXPECT_TRUE(App_Module::Save_PREFER("durivezov.dat", {}));
    EXPECT_EQ(contents("durivezov.dat"), "");
    EXPECT_EQ(App_Module::Preference_File_Load_Bin("durivezov.dat"), ByteBlock{});
}

TEST_F(DataFolderFiles, AFailedSaveLeavesTheOldFileWholeAndNoTemporary) {
    put("durivezov.dat", "old banks");
    put("soundGen.prfn", "old settings");
    put("t4prf.ini", "old prefs\n");
    put(App_Module::kMidiSettingsFile, "old ports\n\n");
    // The names before the failing saves. Comparing them afterwards shows that no temporary file
    // was left behind.
    const auto before = folderNames();
    {
        test::FileSizeLimit full(4);  // the disk fills after four bytes
        EXPECT_FALSE(App_Module::Save_PREFER("durivezov.dat", ByteBlock(100, 7)));
        EXPECT_FALSE(App_Module::Preference_File_Save_Bin("soundGen.prfn", ByteBlock(100, 7)));
        // On a failed write the preferences write throws. The MIDI write returns nothing, so only
        // its untouched file is checked.
        EXPECT_THROW(App_Module::ReadWrite_Pref("W"), std::runtime_error);
        App_Module::ReadWrite_MIDI("W");
        // Ten lines of "line" plus their line-feed pairs need more than the four allowed bytes, so
        // WRITE_T_FILE reports false.
        EXPECT_FALSE(App_Module::WRITE_T_FILE(Lines(10, "line"), file("lines.ini")));
    }
    EXPECT_EQ(contents("durivezov.dat"), "old banks");
    EXPECT_EQ(contents("soundGen.prfn"), "old settings");
    EXPECT_EQ(contents("t4prf.ini"), "old prefs\n");
    EXPECT_EQ(contents(App_Module::kMidiSettingsFile), "old ports\n\n");
    // The same sorted names as before, so each failed save removed its temporary file.
    EXPECT_EQ(folderNames(), before);

    // Without the fault the same saves replace each file whole.
    EXPECT_TRUE(App_Module::Save_PREFER("durivezov.dat", ByteBlock{'n', 'e', 'w'}));
    EXPECT_EQ(contents("durivezov.dat"), "new");
    EXPECT_EQ(folderNames(), before);
}

TEST_F(DataFolderFiles, AnUnreadableFileIsMovedAsideAndNeverOverwritten) {
    putOversized("durivezov.dat");
    // SetAside receives the read's report: whether the file was unreadable and where it was moved.
    App_Module::SetAside aside;
    EXPECT_EQ(App_Module::Load_PREFER("durivezov.dat", &aside), "");
    EXPECT_TRUE(aside.unreadable);
    EXPECT_EQ(aside.movedTo, file("durivezov.dat.unreadable"));
    // The unreadable file was renamed, not copied, so its own name is free for the next save.
    EXPECT_FALSE(fs::exists(file("durivezov.dat")));

    // The quit-time save writes a new file beside it and leaves the old one untouched.
    EXPECT_TRUE(App_Module::Save_PREFER("durivezov.dat", ByteBlock{'n', 'e', 'w'}));
    EXPECT_EQ(contents("durivezov.dat"), "new");
    // The moved file is left exactly as it was, still one byte over the ceiling.
    EXPECT_EQ(fs::file_size(file("durivezov.dat.unreadable")), kWholeFileCeiling + 1);

    // Next time the name is taken: a number is added.
    putOversized("durivezov.dat");
    // Cleared so that fields from the earlier load cannot pass this check.
    aside = {};
    App_Module::Load_PREFER("durivezov.dat", &aside);
    // ".unreadable" is already taken, so ".1" is added.
    EXPECT_EQ(aside.movedTo, file("durivezov.dat.unreadable.1"));
    EXPECT_TRUE(fs::exists(file("durivezov.dat.unreadable")));

    // A folder where a file should be cannot be read either; the binary load answers no block.
    fs::create_directory(file("soundGen.prfn"));
    aside = {};
    // An unreadable file gives no block at all, unlike a missing file, which gives an empty one.
    EXPECT_EQ(App_Module::Preference_File_Load_Bin("soundGen.prfn", &aside), std::nullopt);
    EXPECT_EQ(aside.movedTo, file("soundGen.prfn.unreadable"));
    // The directory has been moved aside, so the save can make a plain file at that name.
    EXPECT_TRUE(App_Module::Preference_File_Save_Bin("soundGen.prfn", ByteBlock{1}));
    EXPECT_EQ(contents("soundGen.prfn"), "\x01");

    // A file that reads is not reported.
    aside = {};
    // durivezov.dat now holds "new", which reads, so unreadable stays false.
    App_Module::Load_PREFER("durivezov.dat", &aside);
    EXPECT_FALSE(aside.unreadable);
}

// A link in the data folder is followed when it leads to a file; a loop or a
// dangling link is an unreadable file that stays where it is, and no save
// replaces a link with a plain file.
TEST_F(DataFolderFiles, LinksAreFollowedAndNeverReplacedByAPlainFile) {
    const fs::path elsewhere = folder_ / "elsewhere";
    fs::create_directory(elsewhere);
    ASSERT_TRUE(saveFileAtomically(elsewhere / "lib.ini", std::string("kept")));
    // t4proglib.ini is a link into the "elsewhere" folder, where the real file lives.
    fs::create_symlink(elsewhere / "lib.ini", file("t4proglib.ini"));
    App_Module::SetAside aside;
    EXPECT_EQ(App_Module::Load_PREFER("t4proglib.ini", &aside), "kept");
    EXPECT_FALSE(aside.unreadable);
    // The save writes through the link: the link stays, and the file it leads to now holds "new".
    EXPECT_TRUE(App_Module::Save_PREFER("t4proglib.ini", ByteBlock{'n', 'e', 'w'}));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file("t4proglib.ini"))));
    EXPECT_EQ(contentsAt(elsewhere / "lib.ini"), "new");

    // loop.dat leads to itself. dangling.dat leads into a folder that does not exist.
    fs::create_symlink("loop.dat", file("loop.dat"));
    fs::create_symlink("nowhere/gone.dat", file("dangling.dat"));
    for (const char* name : {"loop.dat", "dangling.dat"}) {
        SCOPED_TRACE(name);
        aside = {};
        EXPECT_EQ(App_Module::Preference_File_Load_Bin(name, &aside), std::nullopt);
        EXPECT_TRUE(aside.unreadable);
        // Links that cannot be read are not moved aside, so movedTo stays empty and the link
        // remains.
        EXPECT_TRUE(aside.movedTo.empty());
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file(name))));
    }
    std::string why;
    // The atomic save reports its reason through the third argument. For a loop that reason is the
    // operating system's symbolic-link message, and the link is kept.
    EXPECT_FALSE(saveFileAtomically(file("loop.dat"), std::string("x"), &why));
    EXPECT_NE(why.find("Too many levels of symbolic links"), std::string::npos) << why;
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file("loop.dat"))));
    // A link the load left in place is kept: the run's saves write nothing
    // through it, and with no starting state known any save counts as a
    // change, saved beside it in the run's own file there, again and again.
    EXPECT_TRUE(App_Module::Save_PREFER("dangling.dat", ByteBlock{'x'}));
    EXPECT_TRUE(App_Module::Save_PREFER("dangling.dat", ByteBlock{'y'}));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file("dangling.dat"))));
    // The save does not create the missing folder the dangling link points into.
    EXPECT_FALSE(fs::exists(file("nowhere")));
    // The second save wrote over the run's own ".edited" file, so it holds the later byte, "y".
    EXPECT_EQ(contentsAt(file("dangling.dat.edited")), "y");
    // The change was saved beside the link, so nothing counts as lost.
    EXPECT_EQ(KeptFiles::unsavedChanges(), Lines{});
    // Builds the expected report line for a file that was saved beside `name` under the name `as`.
    const auto beside = [&](const char* name, const char* as) {
        return savedBeside(KeptFiles::whatIs(file(name)), file(name).string(), file(as));
    };
    EXPECT_EQ(KeptFiles::takeSetAside(), Lines{beside("dangling.dat", "dangling.dat.edited")});
    // takeSetAside empties the list, so each report is handed out once.
    EXPECT_EQ(KeptFiles::takeSetAside(), Lines{}) << "told once";
    // Another program's file at that name is never written over.
    put("dangling.dat.edited", "theirs");
    EXPECT_TRUE(App_Module::Save_PREFER("dangling.dat", ByteBlock{'z'}));
    EXPECT_EQ(contentsAt(file("dangling.dat.edited")), "theirs");
    // ".edited" belongs to another program, so the run takes ".edited.1" and keeps using it from
    // then on.
    EXPECT_EQ(contentsAt(file("dangling.dat.edited.1")), "z");
    // Where nothing can be written, the quit is told what would be lost.
    {
        test::FailingSync failing;
        // While syncing fails, Save_PREFER still returns true. The lost change is instead listed
        // in unsavedChanges, with an empty beside path and the write error.
        EXPECT_TRUE(App_Module::Save_PREFER("dangling.dat", ByteBlock{'w'}));
    }
    EXPECT_EQ(KeptFiles::unsavedChanges(),
              Lines{notSavedBeside("", file("dangling.dat").string(), "Cannot write: Input/output error")});
    EXPECT_EQ(contentsAt(file("dangling.dat.edited.1")), "z");
    // Once syncing works again, the same save writes into ".edited.1" and clears the unsaved
    // entry.
    EXPECT_TRUE(App_Module::Save_PREFER("dangling.dat", ByteBlock{'w'}));
    EXPECT_EQ(KeptFiles::unsavedChanges(), Lines{});
    EXPECT_EQ(contentsAt(file("dangling.dat.edited.1")), "w");
    // Drops the pending report so the preferences checks below see only their own.
    KeptFiles::takeSetAside();

    // The preferences behind a loop: read as unreadable and told, the table
    // kept, the link kept and never written through.
    fs::create_symlink(App_Module::kPrefsFile, file(App_Module::kPrefsFile));
    // A non-default value that would change if the read applied anything.
    Pref_Module::Pref_Control[Pref_Module::kWheelStep] = -1;
    App_Module::ReadWrite_Pref("R");
    clock.advance(0);
    // The link stayed, so the message names no moved-to path.
    EXPECT_EQ(dialogs.messages(), Lines{settingsSetAside("the preferences", file(App_Module::kPrefsFile).string(), {},
                                                         Seen{Seen::Unreadable, "Too many levels of symbolic links"})});
    EXPECT_EQ(Pref_Module::Pref_Control[Pref_Module::kWheelStep], -1);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file(App_Module::kPrefsFile))));
    // No table entry changed since the read, so nothing is written and nothing is reported.
    EXPECT_EQ(App_Module::SavePreferences(), std::nullopt);
    EXPECT_EQ(KeptFiles::takeSetAside(), Lines{}) << "the preferences as read count as no change";
    // Changing one entry makes a change. The save puts it beside the link as "t4prf.ini.edited"
    // and leaves the link in place.
    Pref_Module::Pref_Control[Pref_Module::kKnobDrag] = 1;
    EXPECT_EQ(App_Module::SavePreferences(), std::nullopt);
    EXPECT_EQ(KeptFiles::takeSetAside(), Lines{beside(App_Module::kPrefsFile, "t4prf.ini.edited")});
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file(App_Module::kPrefsFile))));
}

TEST_F(DataFolderFiles, UnreadableSettingsFilesAreMovedAsideToldAndChangeNothing) {
    // Directories at both settings names, which the read cannot take as files.
    fs::create_directory(file(App_Module::kMidiSettingsFile));
    fs::create_directory(file(App_Module::kPrefsFile));
    Pref_Module::Pref_Control[Pref_Module::kWheelStep] = -1;
    App_Module::ReadWrite_MIDI("R");
    EXPECT_NO_THROW(App_Module::ReadWrite_Pref("R"));
    // The missing-file values set real-time on. Here it stays off, so those values were not used.
    EXPECT_FALSE(MIDI_Module::RealTmCnt);  // the first-run values were not applied
    EXPECT_EQ(Pref_Module::Pref_Control[Pref_Module::kWheelStep], -1);
    EXPECT_TRUE(fs::is_directory(file(std::string(App_Module::kMidiSettingsFile) + ".unreadable")));
    EXPECT_TRUE(fs::is_directory(file(std::string(App_Module::kPrefsFile) + ".unreadable")));
    clock.advance(0);
    const Seen folder{Seen::Unreadable, "Is a directory"};
    // One message per file, with the MIDI settings first, in the order of the two reads. Each
    // names the ".unreadable" path and "Is a directory".
    EXPECT_EQ(dialogs.messages(),
              (Lines{settingsSetAside("the MIDI settings", file(App_Module::kMidiSettingsFile).string(),
                                      file(std::string(App_Module::kMidiSettingsFile) + ".unreadable"), folder),
                     settingsSetAside("the preferences", file(App_Module::kPrefsFile).string(),
                                      file(std::string(App_Module::kPrefsFile) + ".unreadable"), folder)}));
    // Both files were moved aside, so each write makes a plain file again.
    App_Module::ReadWrite_MIDI("W");
    App_Module::ReadWrite_Pref("W");
    EXPECT_TRUE(fs::is_regular_file(file(App_Module::kMidiSettingsFile)));
    EXPECT_TRUE(fs::is_regular_file(file(App_Module::kPrefsFile)));
}

// --- line-list files -------------------------------------------------------------

TEST_F(DataFolderFiles, LineListsSplitAtEachPairOfLineFeeds) {
    // 101 empty lines: what a missing file reads as, and also a file with no pair of line feeds.
    const Lines empty(101);
    struct Row {
        const char* what;
        std::string bytes;
        Lines lines;
    };
    // Each row is bytes and the lines read from them. For example "a\n\n\nb\n\n": the first two
    // feeds end "a", and the third starts "\nb".
    const Row rows[] = {
        {"two lines", "a\n\nb c\n\n", {"a", "b c"}},
        {"text after the last pair is dropped", "a\n\nb", {"a"}},
        {"a lone line feed belongs to its line", "a\nb\n\nc\n\n", {"a\nb", "c"}},
        {"of three line feeds the first two end the line", "a\n\n\nb\n\n", {"a", "\nb"}},
        {"a third feed at the end is dropped", "a\n\n\n", {"a"}},
        {"carriage returns are line bytes", "a\r\n\n\r\n\n", {"a\r", "\r"}},
        {"empty lines", "\n\n\n\n", {"", ""}},
        {"empty file", "", empty},
        {"one byte", "\n", empty},
        {"no pair at all", "0\r\n0\r\nDoviz\r\n", empty},
        {"binary", std::string("\xff\x00\x0a\x0d\x0a", 5), empty},
    };
    // Each row overwrites the same file before it is read.
    for (const Row& r : rows) {
        put("lines.ini", r.bytes);
        EXPECT_EQ(App_Module::READ_T_FILE(file("lines.ini")), r.lines) << r.what;
    }
    EXPECT_EQ(App_Module::READ_T_FILE(file("missing.ini")), empty);
    fs::create_directory(file("folder.ini"));
    // A directory gives no list at all, not the 101 empty lines.
    EXPECT_EQ(App_Module::READ_T_FILE(file("folder.ini")), std::nullopt);
}

TEST_F(DataFolderFiles, LineListsWrittenAreReadBackTheSame) {
    // The lines include an empty one, doubled blanks, an embedded line feed and bytes that are not
    // UTF-8.
    const Lines lines{"12", "", "name with  blanks", "line\nfeed", "\xc3\xa9\xff\x01", "last"};
    ASSERT_TRUE(App_Module::WRITE_T_FILE(lines, file("lines.ini")));
    // Each line is followed by "\n\n", so the empty line shows as four feeds in a row. Reading
    // back works because no line here ends in a line feed; by the splitting rows, such a trailing
    // feed would join the next line.
    EXPECT_EQ(contents("lines.ini"), "12\n\n\n\nname with  blanks\n\nline\nfeed\n\n\xc3\xa9\xff\x01\n\nlast\n\n");
    EXPECT_EQ(App_Module::READ_T_FILE(file("lines.ini")), lines);
}

// --- the MIDI settings file --------------------------------------------------------

void setMidiValues() {
    // Values include a negative port, a keyboard name that is not UTF-8 and an output name that
    // is, so the bytes are seen to pass through unchanged.
    MIDI_Module::MIDI_IN_NUMBER = 2;
    MIDI_Module::MIDI_OUT_NUMBER = -1;
    MIDI_Module::MIDI_KBD_NUMBER = 17;
    MIDI_Module::MIDI_IN_STRING = "Doviz MIDI 1";
    MIDI_Module::MIDI_KBD_STRING = "Keys \xe9\xff";  // not UTF-8
    MIDI_Module::MIDI_OUT_STRING = "Sortie \xc3\xa9 2";
    MIDI_Module::ClockOn = true;
    MIDI_Module::RealTmCnt = false;
    Key_Piano_Module::MIDIVolume = 90;
    Key_Piano_Module::MIDI_CH = {12, 9, 9, 9};
}

TEST_F(DataFolderFiles, MidiSettingsAreWrittenAsTenLinesEachEndedByTwoLineFeeds) {
    setMidiValues();
    App_Module::ReadWrite_MIDI("W");
    // Line order: in, out and keyboard numbers; in, keyboard and out names; clock "on"; real-time
    // "off"; velocity; and only the first channel. The other three channels are not stored.
    EXPECT_EQ(contents(App_Module::kMidiSettingsFile),
              "2\n\n-1\n\n17\n\nDoviz MIDI 1\n\nKeys \xe9\xff\n\nSortie \xc3\xa9 2\n\non\n\noff\n\n90\n\n12\n\n");
}

TEST_F(DataFolderFiles, MidiSettingsWrittenAreReadBackTheSame) {
    setMidiValues();
    App_Module::ReadWrite_MIDI("W");
    resetModules();
    // The channel line sets part 0 and the next three parts count on from it: 12 gives 12, 13, 14,
    // 15.
    App_Module::ReadWrite_MIDI("R");
    EXPECT_EQ(MIDI_Module::MIDI_IN_NUMBER, 2);
    EXPECT_EQ(MIDI_Module::MIDI_OUT_NUMBER, -1);
    EXPECT_EQ(MIDI_Module::MIDI_KBD_NUMBER, 17);
    EXPECT_EQ(MIDI_Module::MIDI_IN_STRING, "Doviz MIDI 1");
    EXPECT_EQ(MIDI_Module::MIDI_KBD_STRING, "Keys \xe9\xff");
    EXPECT_EQ(MIDI_Module::MIDI_OUT_STRING, "Sortie \xc3\xa9 2");
    EXPECT_TRUE(MIDI_Module::ClockOn);
    EXPECT_FALSE(MIDI_Module::RealTmCnt);
    EXPECT_EQ(Key_Piano_Module::MIDIVolume, 90);
    EXPECT_EQ((std::vector<int>(Key_Piano_Module::MIDI_CH.begin(), Key_Piano_Module::MIDI_CH.begin() + 4)),
              (std::vector<int>{12, 13, 14, 15}));
}

// One snapshot of every value the MIDI read can set, so each row needs a single comparison.
struct MidiValues {
    int in, out, kbd;
    std::string inName, kbdName, outName;
    bool clock, realTime;
    int velocity;
    std::vector<int> channels;
    bool operator==(const MidiValues&) const = default;
};

// Lets gtest print a mismatched row readably instead of as raw bytes.
void PrintTo(const MidiValues& v, std::ostream* os) {
    *os << v.in << "," << v.out << "," << v.kbd << " [" << v.inName << "|" << v.kbdName << "|" << v.outName
        << "] clock " << v.clock << " rt " << v.realTime << " vel " << v.velocity << " ch";
    for (int c : v.channels) *os << " " << c;
}

// Copies only the first four channel entries, the ones the read touches.
MidiValues midiValues() {
    using namespace MIDI_Module;
    const auto& ch = Key_Piano_Module::MIDI_CH;
    return {MIDI_IN_NUMBER,
            MIDI_OUT_NUMBER,
            MIDI_KBD_NUMBER,
            MIDI_IN_STRING,
            MIDI_KBD_STRING,
            MIDI_OUT_STRING,
            ClockOn,
            RealTmCnt,
            Key_Piano_Module::MIDIVolume,
            {ch[0], ch[1], ch[2], ch[3]}};
}

TEST_F(DataFolderFiles, MidiSettingsReadRules) {
    // The values before the read: not the first-run values, so a read that sets nothing shows.
    auto before = [] {
        MIDI_Module::MIDI_IN_NUMBER = MIDI_Module::MIDI_OUT_NUMBER = MIDI_Module::MIDI_KBD_NUMBER = 7;
        MIDI_Module::MIDI_IN_STRING = MIDI_Module::MIDI_KBD_STRING = MIDI_Module::MIDI_OUT_STRING = "old";
        MIDI_Module::ClockOn = false;
        MIDI_Module::RealTmCnt = false;
        Key_Piano_Module::MIDIVolume = 64;
        Key_Piano_Module::MIDI_CH = {5, 6, 7, 8};
    };
    const MidiValues untouched{7, 7, 7, "old", "old", "old", false, false, 64, {5, 6, 7, 8}};
    // Joins lines the way the MIDI file stores them, each followed by a pair of line feeds.
    auto listFile = [](std::vector<std::string> lines) {
        std::string text;
        for (auto& l : lines) text += l + "\n\n";
        return text;
    };
    // Nine lines: 1 2 3 / In Kbd Out / clock real-time velocity; the tenth is the channel.
    auto nine = [](const std::string& clock, const std::string& rt, const std::string& vel) {
        return std::vector<std::string>{"1", "2", "3", "In", "Kbd", "Out", clock, rt, vel};
    };
    auto ten = [&](const std::string& channel) {
        auto l = nine("off", "on", "100");
        l.push_back(channel);
        return l;
    };
    auto with = [](int velocity, bool clock, bool rt, std::vector<int> channels) {
        return MidiValues{1, 2, 3, "In", "Kbd", "Out", clock, rt, velocity, channels};
    };
    struct Row {
        const char* what;
        std::optional<std::string> bytes;  // none: no file
        MidiValues after;
    };
    // Worked cases for the read rules. Channels 0 to 15 are accepted, and parts 1-3 follow only
    // while part 0 plus three stays within 15, so 13 sets part 0 alone. Velocity below 20 or empty
    // is ignored, and above 127 is clamped. The clock is set only by exactly "on". Real-time is
    // cleared only by exactly "off". Numbers are cut toward zero, text reads as 0, and a leading
    // blank is accepted.
    const Row rows[] = {
        {"missing file: the first-run values", std::nullopt, {0, 0, 0, "", "", "", false, true, 100, {0, 1, 2, 3}}},
        {"no pair: as a missing file", "1\r\n2\r\n", {0, 0, 0, "", "", "", false, true, 100, {0, 1, 2, 3}}},
        {"eight lines: nothing, the file moved aside", listFile({"1", "2", "3", "In", "Kbd", "Out", "on", "on"}),
         untouched},
        {"nine lines: the channels stay", listFile(nine("on", "off", "90")), with(90, true, false, {5, 6, 7, 8})},
        {"channel 12", listFile(ten("12")), with(100, false, true, {12, 13, 14, 15})},
        {"channel 13: parts 1-3 keep theirs", listFile(ten("13")), with(100, false, true, {13, 6, 7, 8})},
        {"channel 20: not a channel", listFile(ten("20")), with(100, false, true, {5, 6, 7, 8})},
        {"channel -1: not a channel", listFile(ten("-1")), with(100, false, true, {5, 6, 7, 8})},
        {"channel 2.9 cut toward zero", listFile(ten("2.9")), with(100, false, true, {2, 3, 4, 5})},
        {"velocity empty", listFile(nine("off", "on", "")), with(100, false, true, {5, 6, 7, 8})},
        {"velocity 0", listFile(nine("off", "on", "0")), with(100, false, true, {5, 6, 7, 8})},
        {"velocity 19", listFile(nine("off", "on", "19")), with(100, false, true, {5, 6, 7, 8})},
        {"velocity 20", listFile(nine("off", "on", "20")), with(20, false, true, {5, 6, 7, 8})},
        {"velocity 200 clamped", listFile(nine("off", "on", "200")), with(127, false, true, {5, 6, 7, 8})},
        {"clock ON is not on", listFile(nine("ON", "on", "100")), with(100, false, true, {5, 6, 7, 8})},
        {"real-time x sets it", listFile(nine("off", "x", "100")), with(100, false, true, {5, 6, 7, 8})},
        {"numbers: text and fractions",
         listFile({"abc", "-3.7", " 4", "In", "Kbd", "Out", "off", "OFF", "30"}),
         {0, -3, 4, "In", "Kbd", "Out", false, true, 30, {5, 6, 7, 8}}},
    };
    for (const Row& r : rows) {
        // Removed first so that rows with no bytes really have no file.
        fs::remove(file(App_Module::kMidiSettingsFile));
        if (r.bytes) put(App_Module::kMidiSettingsFile, *r.bytes);
        // Reset after the file is written and before the read, so each row starts from the same
        // values.
        before();
        App_Module::ReadWrite_MIDI("R");
        EXPECT_EQ(midiValues(), r.after) << r.what;
    }
    // A clock line "on" sets the flag; any other leaves it as it was.
    put(App_Module::kMidiSettingsFile, listFile(nine("off", "on", "100")));
    before();
    MIDI_Module::ClockOn = true;
    App_Module::ReadWrite_MIDI("R");
    EXPECT_TRUE(MIDI_Module::ClockOn);
}

// --- the preferences file ------------------------------------------------------------

std::string prefsFile(std::size_t count, const std::function<std::string(std::size_t)>& lineOf) {
    std::string text;
    for (std::size_t i = 1; i <= count; ++i) text += lineOf(i) + "\n";
    return text;
}

TEST_F(DataFolderFiles, PreferencesAreWrittenAsTwentySevenLinesAndReadBack) {
    Pref_Module::PrefColor[0] = "colour one";
    // Colours 0 to 5 are stored. Colour 6 is not, so its value is never written.
    Pref_Module::PrefColor[5] = "\xc3\xa9t\xe9";
    Pref_Module::PrefColor[6] = "never stored";
    Pref_Module::Pref_Control[Pref_Module::kWheelStep] = -1;
    Pref_Module::Pref_Control[Pref_Module::kKnobDrag] = 1;
    Pref_Module::Pref_Control[Pref_Module::kSeqControl] = 1;
    Pref_Module::Pref_Control[3] = -42;
    // A value beyond 32 bits, kept whole through the write and the read.
    Pref_Module::Pref_Control[20] = 9000000000;
    App_Module::ReadWrite_Pref("W");
    // Six colour lines, then 21 control entries: -1, 1, 1, -42, sixteen zeros, then 9000000000.
    // That makes 27 lines.
    std::string golden = "colour one\n\n\n\n\n\xc3\xa9t\xe9\n-1\n1\n1\n-42\n";
    for (int k = 4; k < 20; ++k) golden += "0\n";
    golden += "9000000000\n";
    EXPECT_EQ(contents(App_Module::kPrefsFile), golden);

    const auto colors = Pref_Module::PrefColor;
    const auto control = Pref_Module::Pref_Control;
    Pref_Module::reset();
    // The lower-case "r" also reads.
    App_Module::ReadWrite_Pref("r");
    for (std::size_t j = 0; j < 6; ++j) EXPECT_EQ(Pref_Module::PrefColor[j], colors[j]) << j;
    // Colour 6 is empty because reset cleared it and the file never held it.
    EXPECT_EQ(Pref_Module::PrefColor[6], "");
    EXPECT_EQ(Pref_Module::Pref_Control, control);

    // Neither a read nor a write, so the file is left as it was.
    App_Module::ReadWrite_Pref("x");  // not a mode
    EXPECT_EQ(contents(App_Module::kPrefsFile), golden);
}

TEST_F(DataFolderFiles, PreferencesReadRules) {
    using Control = std::array<std::int64_t, Pref_Module::kEntries>;
    auto numbered = [](std::size_t from) {  // entry k holds the number of its line, from line `from`
        Control c{};
        for (std::size_t k = 0; k < c.size(); ++k) c[k] = static_cast<std::int64_t>(from + k);
        return c;
    };
    auto entries = [](std::int64_t wheel, std::int64_t drag, std::int64_t seq) {
        Control c{};
        c[0] = wheel;
        c[1] = drag;
        c[2] = seq;
        return c;
    };
    // Lines 7-9 hold wheel 1, drag 0, sequencer 1; every other line holds its line number.
    auto valid = [](std::size_t i) {
        return i == 7 ? std::string("1") : i == 8 ? std::string("0") : i == 9 ? std::string("1") : std::to_string(i);
    };
    Control fromLine7 = numbered(7);
    fromLine7[0] = 1;
    fromLine7[1] = 0;
    fromLine7[2] = 1;
    const Control before = entries(-1, 1, 1);
    struct Row {
        const char* what;
        std::optional<std::string> bytes;
        Control control;
        std::string color0;
    };
    // A missing file changes nothing. An empty or short file gives the defaults: wheel 1, drag 0,
    // sequencer 0. Out-of-range values also fall back: wheel 0 becomes 1, drag 2 and sequencer -1
    // become 0. Fractions are cut toward zero, so -1.9 is -1 and 3.5 is 3. In the binary row, the
    // bytes before the first line feed, NUL included, become colour 0.
    const Row rows[] = {
        {"missing file: nothing changes", std::nullopt, before, "before"},
        {"empty file: the defaults", "", entries(1, 0, 0), ""},
        {"27 lines", prefsFile(27, valid), fromLine7, "1"},
        {"27 lines without the last line end", prefsFile(27, valid).substr(0, prefsFile(27, valid).size() - 1),
         fromLine7, "1"},
        {"60 lines: the first 41 are read", prefsFile(60, valid), fromLine7, "1"},
        {"short file: missing lines are empty", "a\nb\n", entries(1, 0, 0), "a"},
        {"wheel 0 reads as 1, drag 2 and sequencer -1 as 0",
         prefsFile(9,
                   [](std::size_t i) {
                       return i == 7 ? std::string("0") : i == 8 ? std::string("2") : std::string("-1");
                   }),
         entries(1, 0, 0), "-1"},
        {"wheel -1 and fractions",
         prefsFile(10,
                   [](std::size_t i) {
                       return i == 7 ? std::string("-1.9") : i == 10 ? std::string("3.5") : std::string("1");
                   }),
         [&] {
             Control c = entries(-1, 1, 1);
             c[3] = 3;
             return c;
         }(),
         "1"},
        {"binary", std::string("\xff\x00\x01\n\x80", 5), entries(1, 0, 0), std::string("\xff\x00\x01", 3)},
    };
    for (const Row& r : rows) {
        fs::remove(file(App_Module::kPrefsFile));
        if (r.bytes) put(App_Module::kPrefsFile, *r.bytes);
        // Both the table and colour 0 are reset for each row, so a missing file shows as "before".
        Pref_Module::Pref_Control = before;
        Pref_Module::PrefColor[0] = "before";
        EXPECT_NO_THROW(App_Module::ReadWrite_Pref("R")) << r.what;
        EXPECT_EQ(Pref_Module::Pref_Control, r.control) << r.what;
        EXPECT_EQ(Pref_Module::PrefColor[0], r.color0) << r.what;
    }
}

TEST_F(DataFolderFiles, WithoutAPreferencesFileTheFirstSaveWritesSixEmptyLinesAndTheDefaults) {
    // With no file, the read keeps the reset values, and the write stores six empty colours, wheel
    // 1 and twenty zeros: 27 lines.
    App_Module::ReadWrite_Pref("R");
    App_Module::ReadWrite_Pref("W");
    std::string golden = "\n\n\n\n\n\n1\n";
    for (int k = 1; k < 21; ++k) golden += "0\n";
    EXPECT_EQ(contents(App_Module::kPrefsFile), golden);
}

}  // namespace
}  // namespace vx
