/*
 * Tests the file commands picked by numeric code. F_LOAD asks an open dialog, reads the file into
 * FILEMANData and passes the bytes to that code's reader. F_SAVE asks a save dialog, adds the
 * default extension when needed and writes either the caller's bytes or that code's writer output.
 * The fixture swaps every entry in Files_Module::handlers for a lambda that logs what it got and
 * answers readerAnswer, and the scripted dialogs record each question. Other tests cover read
 * errors reported with the system's reason, cancelled and failed saves, the editor's menu
 * commands, the extension rule and the file-type table.
 */
#include "files/files_module.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "editor/access_module.h"
#include "files/file_types.h"
#include "files/vuv_filel_module.h"
#include "params/program_module.h"
#include "support/file_size_limit.h"
#include "support/intake_fixture.h"
#include "support/services_fixture.h"
#include "support/temp_folder.h"

namespace vx {
namespace {

namespace fs = std::filesystem;
using Files_Module::F_LOAD;
using Files_Module::F_SAVE;
using Files_Module::FILEMANData;
using Strings = std::vector<std::string>;

Bytes bytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

class FileDialogs : public test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // Reset on entry and on exit, so values that one test leaves in FILEMANData or
        // FILEMANFileName cannot reach the next test.
        test::resetIntakeState();
        // Each log entry reads "what size [bank]". For example, 12 bytes given to the program-bank
        // reader for bank 2 log "program bank 12 2". The return value is the reader's answer on
        // whether anything loaded.
        auto line = [this](const std::string& what, const Bytes& content, int bank = -1) {
            log.push_back(what + " " + std::to_string(content.size()) + (bank >= 0 ? " " + std::to_string(bank) : ""));
            return readerAnswer;
        };
        auto& h = Files_Module::handlers;
        // [=] copies line, which itself holds this, so the handlers keep reaching log and
        // readerAnswer after SetUp returns.
        h.loadProgram = [=](const Bytes& c) { return line("program", c); };
        h.loadProgramBank = [=](const Bytes& c, int bank) { return line("program bank", c, bank); };
        h.loadAllData = [=](const Bytes& c) { return line("all data", c); };
        h.loadTemplates = [=](const Bytes& c) { return line("templates", c); };
        h.loadCombo = [=](const Bytes& c) { return line("combo", c); };
        h.loadComboBank = [=](const Bytes& c, int bank) { return line("combo bank", c, bank); };
        // The snaps readers return nothing, so they cannot report loading nothing the way the
        // other readers can.
        h.loadProgramSnaps = [=](const Bytes& c) { line("program snaps", c); };
        h.loadComboSnaps = [=](const Bytes& c) { line("combo snaps", c); };
        // Each writer returns text naming itself and its bank, so the saved file shows which
        // writer ran. Code 3 with bank 2 writes "program bank 2".
        h.saveProgramBank = [](int bank) { return bytesOf("program bank " + std::to_string(bank)); };
        h.saveComboBank = [](int bank) { return bytesOf("combo bank " + std::to_string(bank)); };
        h.saveAllData = [] { return bytesOf("all data"); };
        h.saveTemplates = [] { return bytesOf("templates"); };
        h.saveProgramSnaps = [] { return bytesOf("program snaps"); };
        h.saveComboSnaps = [] { return bytesOf("combo snaps"); };
    }
    void TearDown() override {
        test::resetIntakeState();
        ServicesFixture::TearDown();
    }
    // Returns the path as a string because that is the form a dialog answer takes.
    std::string put(const std::string& name, const std::string& content) {
        const fs::path p = folder / name;
        EXPECT_TRUE(saveFileAtomically(p, content));
        return p.string();
    }
    std::string contents(const fs::path& p) const {
        auto b = readWholeFile(p);
        return b ? std::string(b->begin(), b->end()) : "<none>";
    }

    test::TempFolder folder;
    Strings log;
    bool readerAnswer = true;
};

TEST_F(FileDialogs, EachCodeHasItsTitlesExtensionReaderAndWriter) {
    struct Row {
        int code;
        std::string open, save, defExt, filter, suggested, reader, written;
    };
    // "Bass 1 2" is the caller's name "Bass 1.2" with its dot turned into a space. Bank codes
    // suggest a lettered bank instead: bank 2 becomes C. Codes 1 and 25 write the caller's own
    // bytes, the others write what their writer returns. Code 15 has no save dialog at all.
    const std::vector<Row> rows{
        {1, "Load Doviz Program", "Save Doviz Program As", ".t4p", "Doviz Program (*.t4p *.syx)", "Bass 1 2",
         "program 12", "caller's text"},
        {3, "Load Doviz Program Bank", "Save Doviz Program Bank As", ".t4b", "Doviz Program Bank (*.t4b *.syx)",
         "Program Bank C", "program bank 12 2", "program bank 2"},
        {13, "Load Doviz Data", "Save Doviz Data As", ".tt4", "Doviz Data (*.tt4)", "Bass 1 2", "all data 12",
         "all data"},
        {15, "Load Raw Sysex Data", "", ".syx", "Raw Sysex Data (*.syx)", "", "", ""},
        {16, "Load Sequence Templates", "Save Sequence Templates As", ".t4s", "Sequence Templates (*.t4s)", "Bass 1 2",
         "templates 12", "templates"},
        {25, "Load Doviz Combo", "Save Doviz Combo As", ".t4_c", "Doviz Combo (*.t4_c *.syx)", "Bass 1 2", "combo 12",
         "caller's text"},
        {27, "Load Doviz Combo Bank", "Save Doviz Combo Bank As", ".t4cb", "Doviz Combo Bank (*.t4cb *.syx)",
         "Combo Bank C", "combo bank 12 2", "combo bank 2"},
        {31, "Load Program Library", "Save Program Library As", ".t4l", "Program Library (*.t4l)", "Bass 1 2",
         "program snaps 12", "program snaps"},
        {33, "Load Doviz Combo Library", "Save Doviz Combo Library As", ".t4cl", "Doviz Combo Library (*.t4cl)",
         "Bass 1 2", "combo snaps 12", "combo snaps"},
    };
    // "twelve bytes" is 12 characters long, which is where the 12 in every reader's log comes
    // from.
    const std::string in = put("in.bin", "twelve bytes");
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        log.clear();
        dialogs.clear();
        dialogs.answerFile(in);
        // Bank 2 goes in, which is why the bank readers log a trailing 2.
        EXPECT_EQ(F_LOAD(r.code, "", 2), true);
        ASSERT_EQ(dialogs.asked().size(), 1u);
        EXPECT_EQ(dialogs.asked()[0].kind, "open");
        EXPECT_EQ(dialogs.asked()[0].text, r.open);
        EXPECT_EQ(dialogs.asked()[0].options, Strings{r.filter});
        // A load also leaves its dialog title, file name, default extension and bytes in these
        // shared variables.
        EXPECT_EQ(VUV_FileL_Module::FILEMANDialogTitle, r.open);
        EXPECT_EQ(VUV_FileL_Module::FILEMANFileName, in);
        EXPECT_EQ(Files_Module::DefExt, r.defExt);
        EXPECT_EQ(FILEMANData, bytesOf("twelve bytes"));
        // Code 15 calls no reader: the raw bytes are left in FILEMANData for the caller.
        EXPECT_EQ(log, r.reader.empty() ? Strings{} : Strings{r.reader});

        dialogs.clear();
        const fs::path out = folder / ("out" + std::to_string(r.code));
        // No answer is queued for code 15, so asking any dialog there would show up as an
        // unexpected question.
        if (!r.save.empty()) dialogs.answerFile(out.string());
        const bool written = F_SAVE(r.code, "Bass 1.2", 2, bytesOf("caller's text"));
        EXPECT_EQ(written, !r.save.empty());
        if (r.save.empty()) {
            EXPECT_TRUE(dialogs.asked().empty());
            continue;
        }
        ASSERT_EQ(dialogs.asked().size(), 1u);
        EXPECT_EQ(dialogs.asked()[0].kind, "save");
        EXPECT_EQ(dialogs.asked()[0].text, r.save);
        EXPECT_EQ(dialogs.asked()[0].suggested, r.suggested);
        EXPECT_EQ(dialogs.asked()[0].options, Strings{r.filter});
        // The chosen name "out<code>" has no extension, so the code's default is appended, e.g.
        // out1.t4p.
        EXPECT_EQ(VUV_FileL_Module::FILEMANFileName, out.string() + r.defExt);
        EXPECT_EQ(contents(out.string() + r.defExt), r.written);
        EXPECT_EQ(FILEMANData, bytesOf(r.written));
    }
    // Successful round trips never produce a message.
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(FileDialogs, AFileThatGivesNothingIsToldOnceAndTheRawCodeLeavesItToTheCaller) {
    const std::string nine = put("nine.t4p", "123456789");
    const std::string ten = put("ten.t4p", "1234567890");
    struct Row {
        std::string what;
        int code;
        std::optional<std::string> chosen;
        bool reader;
        Strings log;
        Strings messages;
        std::optional<Bytes> data;
    };
    // For code 1, the 9-byte file reaches no reader and is reported, while 10 bytes do reach the
    // reader. Code 15 keeps even 9 bytes quietly. A cancelled open leaves empty bytes rather than
    // no value. The all-data reader answering false gets no message from here.
    const std::vector<Row> rows{
        {"9 bytes are handed to no reader",
         1,
         nine,
         true,
         {},
         {"Nothing could be loaded from nine.t4p."},
         bytesOf("123456789")},
        {"10 bytes are", 1, ten, true, {"program 10"}, {}, bytesOf("1234567890")},
        {"a reader loading nothing",
         27,
         ten,
         false,
         {"combo bank 10 0"},
         {"Nothing could be loaded from ten.t4p."},
         bytesOf("1234567890")},
        {"raw SysEx of 9 bytes: the caller reads them", 15, nine, true, {}, {}, bytesOf("123456789")},
        {"a cancelled open", 1, std::nullopt, true, {}, {}, Bytes{}},
        {"all data loading nothing reports itself", 13, ten, false, {"all data 10"}, {}, bytesOf("1234567890")},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        log.clear();
        dialogs.clear();
        readerAnswer = r.reader;
        dialogs.answerFile(r.chosen);
        // Bank 0, so the combo-bank reader logs "combo bank 10 0".
        F_LOAD(r.code, "", 0);
        EXPECT_EQ(log, r.log);
        EXPECT_EQ(dialogs.messages(), r.messages);
        EXPECT_EQ(FILEMANData, r.data);
        if (!r.chosen) {
            // Only a cancelled open clears the stored file name.
            EXPECT_EQ(VUV_FileL_Module::FILEMANFileName, "");
        }  // the caller's text stays
    }
}

TEST_F(FileDialogs, AFileThatCannotBeReadIsToldWithTheSystemsReasonForEveryCodeAndNoReaderSeesIt) {
    const std::string empty = put("empty.tt4", "");
    const fs::path loop = folder / "loop.tt4";
    // The link points at its own name, so resolving it loops.
    fs::create_symlink("loop.tt4", loop);
    const fs::path dangling = folder / "dangling.tt4";
    fs::create_symlink("nowhere.tt4", dangling);
    const fs::path fifo = folder / "pipe.tt4";
    // Opening a FIFO for reading waits for a writer, so this case also guards against the load
    // hanging instead of reporting "Not a regular file".
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const fs::path huge = folder / "huge.tt4";
    { std::ofstream(huge).put('x'); }
    // Larger than a load accepts, so it must be refused as "File too large" before any bytes are
    // read.
    fs::resize_file(huge, 300u * 1024 * 1024);  // sparse: no disk is used
    struct Case {
        std::string path, reason;
    };
    std::vector<Case> cases{{empty, "The file is empty"},
                            {folder.path().string(), "Is a directory"},
                            {loop.string(), "Too many levels of symbolic links"},
                            {dangling.string(), "No such file or directory"},
                            {(folder / "gone.t4b").string(), "No such file or directory"},
                            {fifo.string(), "Not a regular file"},
                            {huge.string(), "File too large"}};
    if (::geteuid() != 0) {  // root reads whatever the permissions say
        const std::string locked = put("locked.tt4", "0123456789abc");
        // With no permission bits set, opening the file fails for anyone who is not root.
        fs::permissions(locked, fs::perms::none);
        cases.push_back({locked, "Permission denied"});
    }
    // Every code, including raw code 15, must refuse the same way: return false, call no reader,
    // and show one message naming the path and the reason.
    for (int code : {1, 3, 13, 15, 16, 25, 27, 31, 33})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(code) + " " + c.path);
            log.clear();
            dialogs.clear();
            dialogs.answerFile(c.path);
            EXPECT_FALSE(F_LOAD(code, "", 1));
            EXPECT_TRUE(log.empty());
            EXPECT_EQ(dialogs.messages(),
                      Strings{"Could not read " + c.path + ": " + c.reason + ". Nothing was loaded."});
            // Only the empty file counts as read, with zero bytes. Every other failure leaves no
            // value, which keeps "read nothing" apart from "could not read".
            EXPECT_EQ(FILEMANData, c.path == empty ? std::optional<Bytes>(Bytes{}) : std::nullopt);
        }
    // The looping link is still a link afterwards, so the failed load left it as it was.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(loop)));
}

TEST_F(FileDialogs, ASaveWithNothingToWriteOrCancelledWritesNothing) {
    // An empty writer result means there is nothing to save. Codes 13 and 15, and code 1 given
    // empty bytes, must return false without asking any dialog.
    Files_Module::handlers.saveAllData = [] { return Bytes{}; };
    EXPECT_FALSE(F_SAVE(13));
    EXPECT_FALSE(F_SAVE(15));
    EXPECT_FALSE(F_SAVE(1, "Lead", 0, {}));
    EXPECT_TRUE(dialogs.asked().empty());

    // A cancelled save dialog keeps the caller's name and bytes in the shared variables and writes
    // no file.
    dialogs.answerFile(std::nullopt);
    EXPECT_FALSE(F_SAVE(1, "Bass 1.2", 0, bytesOf("x")));
    EXPECT_EQ(VUV_FileL_Module::FILEMANFileName, "Bass 1.2");
    EXPECT_EQ(FILEMANData, bytesOf("x"));
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST_F(FileDialogs, AFailedWriteIsToldAndTheOldFileStaysWhole) {
    const std::string target = put("Lead.t4p", "old bytes");
    dialogs.answerFile(target);
    {
        // Writes are capped at 4 bytes while this object lives, so the new bytes cannot be written
        // in full.
        test::FileSizeLimit limit(4);
        EXPECT_FALSE(F_SAVE(1, "Lead", 0, bytesOf("new and longer bytes")));
    }
    EXPECT_EQ(contents(target), "old bytes");
    // The message names the file and the reason.
    ASSERT_EQ(dialogs.messages().size(), 1u);
    const std::string told = dialogs.messages()[0];
    // rfind at position 0 tests for a prefix: the message must start with the target path.
    EXPECT_EQ(told.rfind("Could not save " + target + ": ", 0), 0u) << told;
    // Being longer than the prefix plus a closing period shows that some reason text follows the
    // colon.
    EXPECT_GT(told.size(), ("Could not save " + target + ": .").size()) << told;
}

TEST_F(FileDialogs, TheFileCommandsOpenTheDialogOfTheirCodeByTheEditorsMode) {
    struct Row {
        int command, mode, bank;
        std::string asked;  // kind and title of the dialog, or empty for none
        std::string suggested;
    };
    using namespace Program_Module;
    // Commands 200 and 300 reach the all-data dialogs in any mode. Commands 205, 301 and 304 pick
    // the program or combo dialog by Doviz_Mode and ask nothing in multi mode. Bank 0 suggests
    // "Combo Bank A", bank 2 "Program Bank C".
    const std::vector<Row> rows{
        {200, kProgramMode, 0, "save Save Doviz Data As", ""},
        {300, kComboMode, 0, "open Load Doviz Data", ""},
        {205, kProgramMode, 2, "save Save Doviz Program Bank As", "Program Bank C"},
        {205, kComboMode, 0, "save Save Doviz Combo Bank As", "Combo Bank A"},
        {301, kProgramMode, 3, "open Load Doviz Program Bank", ""},
        {301, kComboMode, 0, "open Load Doviz Combo Bank", ""},
        {304, kProgramMode, 0, "open Load Doviz Program", ""},
        {304, kComboMode, 0, "open Load Doviz Combo", ""},
        {205, kMultiMode, 0, "", ""},
        {301, kMultiMode, 0, "", ""},
        {304, kMultiMode, 0, "", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.command) + " in mode " + std::to_string(r.mode));
        dialogs.clear();
        Doviz_Mode = r.mode;
        // Every expected dialog is cancelled, so no file is read or written.
        if (!r.asked.empty()) dialogs.answerFile(std::nullopt);
        Access_Module::Access(r.command, r.bank, 0);
        if (r.asked.empty()) {
            EXPECT_TRUE(dialogs.asked().empty());
            continue;
        }
        ASSERT_EQ(dialogs.asked().size(), 1u);
        EXPECT_EQ(dialogs.asked()[0].kind + " " + dialogs.asked()[0].text, r.asked);
        EXPECT_EQ(dialogs.asked()[0].suggested, r.suggested);
    }
}

TEST(ExtensionRule, AKnownSuffixOfTheFileNameStaysAndAnyOtherGetsTheDefault) {
    struct Row {
        std::string chosen, defExt, written;
    };
    // A chosen name keeps its last suffix when it is a known extension, in any case and even one
    // of another type. Otherwise the default is appended: "Pad." becomes "Pad..t4p" and "Pad.txt"
    // becomes "Pad.txt.t4p". A dot in a folder name does not count as a suffix.
    const Row rows[] = {
        {"/d/Pad", ".t4p", "/d/Pad.t4p"},         {"/d/Pad.syx", ".t4p", "/d/Pad.syx"},
        {"/d/Pad.SYX", ".t4p", "/d/Pad.SYX"},     {"/d/Pad.t4cb", ".t4p", "/d/Pad.t4cb"},
        {"/d/Pad.syx", ".t4_c", "/d/Pad.syx"},    {"/d/x.t4p", ".t4b", "/d/x.t4p"},
        {"/d/a.b.t4p", ".t4p", "/d/a.b.t4p"},     {"/d/.t4p", ".t4p", "/d/.t4p"},
        {"/d/Pad.", ".t4p", "/d/Pad..t4p"},       {"/d/Pad.txt", ".t4p", "/d/Pad.txt.t4p"},
        {"/d.t4p/Pad", ".t4p", "/d.t4p/Pad.t4p"},
    };
    for (const Row& r : rows) EXPECT_EQ(Files_Module::withExtension(r.chosen, r.defExt), r.written) << r.chosen;
}

TEST(FileTypes, EveryAccessorGivesItsOneObjectWithTheFieldsOfItsRow) {
    using Accessor = const FileType& (*)();
    struct Row {
        Accessor get;
        std::string name, extensions, creator;
    };
    namespace T = T4_FileTypes;
    namespace P = Ph_FileTypes;
    // The T4 row for combos stores "t4cl" without a dot, and the T4 Raw Sysex row has no
    // extensions at all.
    const std::vector<Row> rows{
        {T::ApplicationVuvT4m, "Doviz Main Settings", ".t4m", ""},
        {T::ApplicationVuvT4b, "Doviz Program Bank", ".t4b;.syx", ""},
        {T::ApplicationVuvT4l, "Program Library", ".t4l", "PE00"},
        {T::ApplicationVuvT4s, "Sequence Templates", ".t4s", "PE01"},
        {T::ApplicationVuvTt4, "Doviz Data", ".tt4", "PE01"},
        {T::ApplicationVuvbSyx, "Raw Sysex Data", ".syx", "PE01"},
        {T::ApplicationVuvT4C, "Doviz Combo", ".t4_c;.syx", ""},
        {T::ApplicationVuvT4cb, "Doviz Combo Bank", ".t4cb;.syx", ""},
        {T::ApplicationVuvT4cl, "Doviz Combo Library", ".t4cl", ""},
        {T::ApplicationVuvT4p, "Doviz Program", ".t4p;.syx", ""},
        {T::ApplicationVuvT4ps, "Doviz Programs", ".t4l;.t4b;.t4p;.syx", ""},
        {T::ApplicationVuvT4cs, "Doviz Combos", "t4cl;.t4cb;.t4_c;.syx", ""},
        {T::BankCollection, "Doviz Bank Collection", ".t4_banks", ""},
        {T::ApplicationVuvSyx, "Raw Sysex Data", "", ""},
        {P::Bank_P_Collection, "Doviz Program Bank Collection", ".t4_pbanks", ""},
        {P::RawSysexData, "Raw Sysex Data", ".syx", ""},
        {P::ProgramBank, "Doviz Program Bank", ".t4b", ""},
        {P::Program_Banks, "Doviz Program Banks", ".t4b;.syx", ""},
        {P::Bank_C_Collection, "Doviz Combo Bank Collection", ".t4_cbanks", ""},
        {P::Combo_Banks, "Doviz Combo Banks", ".t4cb;.syx", ""},
        {P::ComboBank, "Doviz Combo Bank", ".t4cb", ""},
    };
    std::vector<const FileType*> order;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name + " " + r.extensions);
        // The same address on two calls shows each accessor hands out one lasting object.
        EXPECT_EQ(&r.get(), &r.get());
        EXPECT_EQ(r.get().Name, r.name);
        EXPECT_EQ(r.get().Extensions, r.extensions);
        EXPECT_EQ(r.get().MacCreator, r.creator);
        EXPECT_TRUE(r.get().MacType.empty() && r.get().MIMEType.empty() && r.get().ConformsTo.empty());
        EXPECT_TRUE(r.get().Imported);
        order.push_back(&r.get());
    }
    std::vector<const FileType*> both = T::all();
    for (const FileType* t : P::all()) both.push_back(t);
    // T4 types first, then phantom types, together repeating the table's order exactly.
    EXPECT_EQ(both, order);  // every type once, in the order of creation

    EXPECT_EQ(programLibraryImportFilter(), (FileFilter{&T::ApplicationVuvT4b(), &T::ApplicationVuvT4l(),
                                                        &T::ApplicationVuvT4p(), &T::ApplicationVuvSyx()}));
    EXPECT_EQ(comboLibraryImportFilter(), (FileFilter{&T::ApplicationVuvT4cb(), &T::ApplicationVuvT4cl(),
                                                      &T::ApplicationVuvT4C(), &T::ApplicationVuvbSyx()}));
    EXPECT_EQ(programPhantomExportFilter(), (FileFilter{&P::RawSysexData(), &P::ProgramBank()}));
    EXPECT_EQ(comboPhantomExportFilter(), (FileFilter{&P::RawSysexData(), &P::ComboBank()}));
    // Each filter text is the name plus its patterns in parentheses; an empty extension list gives
    // "(*)".
    EXPECT_EQ(filterTexts(programLibraryImportFilter()),
              (Strings{"Doviz Program Bank (*.t4b *.syx)", "Program Library (*.t4l)", "Doviz Program (*.t4p *.syx)",
                       "Raw Sysex Data (*)"}));
}

TEST(FileTypes, ExtensionsMatchTheLastSuffixRegardlessOfCase) {
    struct Row {
        const FileType& type;
        std::string file;
        bool matches;
    };
    namespace T = T4_FileTypes;
    // Matching uses only the last suffix of the file name, ignoring case. A dot-less "t4cl" entry
    // still matches ".t4cl". An empty list matches nothing, even though its filter text shows "*".
    // Suffixes of folders and earlier suffixes ("a.t4p.bak") do not count.
    const Row rows[] = {
        {T::ApplicationVuvT4b(), "BANK.T4B", true},
        {T::ApplicationVuvT4b(), "/x/bank.Syx", true},
        {Ph_FileTypes::ProgramBank(), "bank.syx", false},
        {T::ApplicationVuvT4cs(), "a.t4cl", true},  // the entry stored without its dot
        {T::ApplicationVuvSyx(), "a.syx", false},
        {T::ApplicationVuvT4p(), "t4p", false},
        {T::ApplicationVuvT4p(), "/a.t4p/b", false},
        {T::ApplicationVuvT4p(), "a.t4p.bak", false},
    };
    for (const Row& r : rows) EXPECT_EQ(r.type.matches(r.file), r.matches) << r.type.Name << " " << r.file;
}

}  // namespace
}  // namespace vx
