// Files into the libraries through the library grids: which reader takes
// which content in the import and the load order, the size thresholds, the
// sort question of SysEx files, the checked cut of single dumps, the message
// for a chosen file nothing can read, and the host's redraws.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "librarian/library_grid.h"
#include "librarian/module_list.h"
#include "support/editor_fixture.h"
#include "support/fake_owner_drawn_list.h"
#include "support/intake_fixture.h"
#include "support/record_blocks.h"
#include "support/services_fixture.h"
#include "support/temp_folder.h"

namespace vx {
namespace {

using test::counting;
using test::dumpMessage;

// These are the answer indices for the sort question. Yes files each record in its own category,
// no files all of them in the shown category, and cancel ends the load with false, as the import
// rows below expect.
constexpr int kYes = 0, kNo = 1, kCancel = 2;
constexpr long long kShown = 12;  // the category the grid shows before each case

// Builds a record of the kind's block size from counting bytes. It writes the name, padded with
// spaces or cut to kNameLength, at kNamePos, and stores the category at the kind's category
// position.
template <class RecordKind>
Bytes block(int category, std::uint8_t seed, const std::string& name) {
    Bytes b = counting(RecordKind::kBlockSize, seed);
    std::string field = name;
    field.resize(kNameLength, ' ');
    std::copy(field.begin(), field.end(), b.begin() + kNamePos);
    b[RecordKind::kCategoryPos] = static_cast<std::uint8_t>(category);
    return b;
}
Bytes program(int category, std::uint8_t seed, const std::string& name) {
    return block<ProgramKind>(category, seed, name);
}
Bytes combo(int category, std::uint8_t seed, const std::string& name) { return block<ComboKind>(category, seed, name); }
// A program dump is passed two extra bytes, 0 and its number, and a combo dump one, its number;
// the edit-buffer forms are passed none.
Bytes programDump(const Bytes& b, std::uint8_t number = 0) { return dumpMessage(0x02, {0, number}, b); }
Bytes programEdit(const Bytes& b) { return dumpMessage(0x03, {}, b); }
Bytes comboDump(const Bytes& b, std::uint8_t number = 0) { return dumpMessage(0x22, {number}, b); }
Bytes comboEdit(const Bytes& b) { return dumpMessage(0x37, {}, b); }

// Concatenates the parts in order, making one file out of several messages.
Bytes join(const std::vector<Bytes>& parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Two programs, in categories 3 and 7, with their own labels; the records
// hold F0 and F7 bytes, as a SysEx file would.
Bytes libraryFile() {
    Library_pClass lib;
    Bytes a = program(3, 1, "Lib Brass");
    Bytes b = program(7, 2, "Lib Pad");
    // Message start and end bytes inside the first record make the content look partly like SysEx,
    // yet the rows below expect it to be read as a library.
    a[20] = 0xF0;
    a[300] = 0xF7;
    lib.AddItem(a, 3);
    lib.AddItem(b, 7);
    lib.setLabel(3, "Brass Family");
    lib.setLabel(7, "Warm Pads");
    // file_Collect gives the whole library as file bytes, labels included, which the import rows
    // read back.
    return lib.file_Collect();
}

// 128 program dumps; program k is named "Bank k" and filed in category k % 4 + 1.
Bytes programBank() {
    std::vector<Bytes> dumps;
    // Program k goes to category k % 4 + 1, so each of categories 1 to 4 gets 32 programs: Bank 0,
    // 4, 8 and so on in category 1, and Bank 3, 7, 11 and so on in category 4.
    for (int k = 0; k < 128; ++k)
        dumps.push_back(programDump(program(k % 4 + 1, static_cast<std::uint8_t>(k), "Bank " + std::to_string(k)),
                                    static_cast<std::uint8_t>(k)));
    return join(dumps);
}
// This is the expected filing of programBank. With own categories it runs category by category,
// bank order within each, as c:Bank k for k = c - 1, c + 3 and so on; otherwise all 128 go to the
// shown category in bank order.
std::vector<std::string> bankFiled(bool ownCategories) {
    std::vector<std::string> out;
    for (int c = 1; c <= 4; ++c)
        for (int k = c - 1; k < 128; k += 4) out.push_back(std::to_string(c) + ":Bank " + std::to_string(k));
    if (ownCategories) return out;
    out.clear();
    for (int k = 0; k < 128; ++k) out.push_back(std::to_string(kShown) + ":Bank " + std::to_string(k));
    return out;
}

class LibraryImport : public test::ServicesFixture {
protected:
    void SetUp() override {
        // Intake state is reset on both sides of each test, so nothing one test leaves behind
        // reaches the next.
        ServicesFixture::SetUp();
        test::resetIntakeState();
        hookUp(programs);
        hookUp(combos);
    }
    void TearDown() override {
        test::resetIntakeState();
        ServicesFixture::TearDown();
    }
    template <class Grid>
    void hookUp(Grid& grid) {
        // Each redraw event either grid raises is recorded by name and in order, which the rows
        // compare against.
        grid.events.ChangeCategory = [this] { redraws.push_back("ChangeCategory"); };
        grid.events.DISPLAY_CATS = [this] { redraws.push_back("DISPLAY_CATS"); };
        grid.events.DISPLAY_BANK = [this] { redraws.push_back("DISPLAY_BANK"); };
    }
    // A file in the test's folder; its path.
    std::string file(const std::string& name, const Bytes& content) const {
        // Writes the bytes unchanged in binary mode; an empty content still creates an empty file.
        const auto path = folder / name;
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
        return path.string();
    }
    // Every record of the library as "category:trimmed name", category by category.
    template <class Library>
    static std::vector<std::string> filed(const Library& lib) {
        std::vector<std::string> out;
        // Walks categories from 0 below kLibraryCategories, each in row order, reading the
        // fixed-width name field back and trimming it.
        for (long long c = 0; c < kLibraryCategories; ++c)
            for (long long i = 0; i < lib.getCatSize(c); ++i) {
                const Bytes r = lib.getItem(i, c);
                const std::string name(r.begin() + kNamePos, r.begin() + kNamePos + kNameLength);
                out.push_back(std::to_string(c) + ":" + trimText(name));
            }
        return out;
    }
    // Only dialogs of kind "ask" count as questions, which leaves out the file chooser.
    std::vector<std::string> questions() const {
        std::vector<std::string> out;
        for (const auto& a : dialogs.asked())
            if (a.kind == "ask") out.push_back(a.text);
        return out;
    }
    // A fresh library showing kShown, and nothing asked or redrawn yet.
    void freshStart() {
        // Both libraries are reset and set to show category 12, so a row that expects kShown
        // afterwards shows that the load left the category alone.
        Module_List::reset();
        Module_List::P_LIB.Current_Cat = kShown;
        Module_List::C_LIB.Current_Cat = kShown;
        dialogs.clear();
        redraws.clear();
    }

    test::TempFolder folder;
    test::FakeOwnerDrawnList programList;
    test::FakeOwnerDrawnList comboList;
    // The grids hold the lists declared just above them, which are built first because members
    // initialise in declaration order.
    ListBox_ProgLib_Class programs{programList};
    ListBox_CombLib_Class combos{comboList};
    std::vector<std::string> redraws;
};

struct ImportRow {
    const char* name;
    Bytes content;  // written to a file of this name, unless path is given
    // Answers are queued for the sort question in order. result is the load's return value, filed
    // the library after it and shown its current category, while redraws, questions and messages
    // are what the events and dialogs recorded.
    std::vector<int> answers;
    bool result;
    std::vector<std::string> filed;
    long long shown;
    std::vector<std::string> redraws;
    std::vector<std::string> questions;
    std::vector<std::string> messages;
};

const std::string kSortPrograms = "Sort bank programs into corresponding library categories?";
const std::string kSortCombos = "Sort bank combos into corresponding library categories?";

TEST_F(LibraryImport, ImportTriesTheLibraryReaderThenASingleRecordThenSysexAndNamesAFileNothingReads) {
    Bytes truncated = programDump(program(9, 5, "Cut"));
    // An F7 at index 19 ends the dump early, past the first 15 bytes where an F7 counts as an end,
    // so no reader takes it.
    truncated[19] = 0xF7;
    Bytes foreign;
    // 2000 lowercase letters, which contain no F0 or F7 byte.
    for (int i = 0; foreign.size() < 2000; ++i) foreign.push_back(static_cast<std::uint8_t>('a' + i % 26));
    // A library file keeps its categories and labels and redraws categories, then the bank. A bank
    // asks the sort question. Single dumps and a raw record are filed and shown in their own
    // category, with category 200 going to 0. Content nothing reads names the file and returns
    // false, except 399 bytes and an empty file, which return true with their message.
    const std::vector<ImportRow> rows = {
        {"library.t4l",
         libraryFile(),
         {},
         true,
         {"3:Lib Brass", "7:Lib Pad"},
         kShown,
         {"DISPLAY_CATS", "DISPLAY_BANK"},
         {},
         {}},
        {"bank yes.syx",
         programBank(),
         {kYes},
         true,
         bankFiled(true),
         kShown,
         {"ChangeCategory", "DISPLAY_CATS"},
         {kSortPrograms},
         {}},
        {"bank no.t4b",
         programBank(),
         {kNo},
         true,
         bankFiled(false),
         kShown,
         {"ChangeCategory", "DISPLAY_CATS"},
         {kSortPrograms},
         {}},
        {"bank cancel.syx", programBank(), {kCancel}, false, {}, kShown, {}, {kSortPrograms}, {}},
        {"edit buffer.syx",
         programEdit(program(9, 3, "Edit 444")),
         {},
         true,
         {"9:Edit 444"},
         9,
         {"ChangeCategory"},
         {},
         {}},
        {"program.t4p",
         programDump(program(9, 4, "Dump 446")),
         {},
         true,
         {"9:Dump 446"},
         9,
         {"ChangeCategory"},
         {},
         {}},
        {"record.t4p", program(200, 6, "Raw 400"), {}, true, {"0:Raw 400"}, 0, {"ChangeCategory"}, {}, {}},
        {"no f0.syx", Bytes(445, 0x11), {}, false, {}, kShown, {}, {}, {"No Zezu4 programs found in no f0.syx."}},
        {"cut short.t4p", truncated, {}, false, {}, kShown, {}, {}, {"No Zezu4 programs found in cut short.t4p."}},
        {"foreign.txt", foreign, {}, false, {}, kShown, {}, {}, {"No Zezu4 programs found in foreign.txt."}},
        {"small.t4p", Bytes(399, 0x11), {}, true, {}, kShown, {}, {}, {"No Zezu4 programs found in small.t4p."}},
        {"empty.t4l",
         Bytes{},
         {},
         true,
         {},
         kShown,
         {},
         {},
         {"Could not read " + (folder / "empty.t4l").string() + ": The file is empty. Nothing was loaded."}},
    };
    for (const ImportRow& row : rows) {
        SCOPED_TRACE(row.name);
        freshStart();
        // Labels are compared after each row; only the library file may change them.
        const auto labelsBefore = Module_List::P_LIB.Cat_Label;
        // The file choice and the question answers are queued before the call, so the import runs
        // through without waiting.
        dialogs.answerFile(file(row.name, row.content));
        for (int a : row.answers) dialogs.answer(a);

        EXPECT_EQ(programs.Load_LibraryPrg_Import_As(""), row.result);

        // The first dialog is the file chooser, which offers four choices on import.
        EXPECT_EQ(dialogs.asked().front().text, "Load Zezu4 Programs");
        EXPECT_EQ(dialogs.asked().front().options.size(), 4u);
        EXPECT_EQ(filed(Module_List::P_LIB), row.filed);
        EXPECT_EQ(Module_List::P_LIB.Current_Cat, row.shown);
        EXPECT_EQ(redraws, row.redraws);
        EXPECT_EQ(questions(), row.questions);
        EXPECT_EQ(dialogs.messages(), row.messages);
        if (std::string(row.name) == "library.t4l") {
            EXPECT_EQ(Module_List::P_LIB.Cat_Label[3], "Brass Family");
            EXPECT_EQ(Module_List::P_LIB.Cat_Label[7], "Warm Pads");
        } else {
            EXPECT_EQ(Module_List::P_LIB.Cat_Label, labelsBefore);
        }
    }

    // A cancelled dialog shows and changes nothing; an unreadable file is named.
    freshStart();
    // A cancelled file dialog, a missing file and a folder all return true. Only the last two
    // leave a message, each naming the path and the system's reason.
    dialogs.answerFile(std::nullopt);
    EXPECT_TRUE(programs.Load_LibraryPrg_Import_As(""));
    dialogs.answerFile((folder / "missing.syx").string());
    EXPECT_TRUE(programs.Load_LibraryPrg_Import_As(""));
    dialogs.answerFile(folder.path().string());
    EXPECT_TRUE(programs.Load_LibraryPrg_Import_As(""));
    EXPECT_EQ(
        dialogs.messages(),
        (std::vector<std::string>{
            "Could not read " + (folder / "missing.syx").string() + ": No such file or directory. Nothing was loaded.",
            "Could not read " + folder.path().string() + ": Is a directory. Nothing was loaded."}));
    EXPECT_TRUE(filed(Module_List::P_LIB).empty());
    EXPECT_TRUE(redraws.empty());
}

TEST_F(LibraryImport, LoadTriesSysexBeforeASingleRecordAndReadsNothingUnderAThousandBytes) {
    // Exactly 1000 bytes returns false with a message, while the 999-byte cut of a real library
    // below returns true and reads nothing.
    const Bytes foreign(1000, 0x41);
    const Bytes library = libraryFile();
    // The library file must be at least 1000 bytes so that its 999-byte prefix is a cut of real
    // content.
    ASSERT_GE(library.size(), 1000u);
    // Unlike import, the bank here redraws only ChangeCategory, and a single 446-byte program dump
    // is under a thousand bytes and is not read.
    const std::vector<ImportRow> rows = {
        {"library.t4l",
         libraryFile(),
         {},
         true,
         {"3:Lib Brass", "7:Lib Pad"},
         kShown,
         {"DISPLAY_CATS", "DISPLAY_BANK"},
         {},
         {}},
        {"bank.syx", programBank(), {kYes}, true, bankFiled(true), kShown, {"ChangeCategory"}, {kSortPrograms}, {}},
        {"bank cancel.syx", programBank(), {kCancel}, false, {}, kShown, {}, {kSortPrograms}, {}},
        {"foreign 1000.t4l", foreign, {}, false, {}, kShown, {}, {}, {"No Zezu4 programs found in foreign 1000.t4l."}},
        {"almost.t4l",
         Bytes(library.begin(), library.begin() + 999),
         {},
         true,
         {},
         kShown,
         {},
         {},
         {"No Zezu4 programs found in almost.t4l."}},
        {"program.t4p",
         programDump(program(9, 4, "Dump 446")),
         {},
         true,
         {},
         kShown,
         {},
         {},
         {"No Zezu4 programs found in program.t4p."}},
    };
    for (const ImportRow& row : rows) {
        SCOPED_TRACE(row.name);
        freshStart();
        dialogs.answerFile(file(row.name, row.content));
        for (int a : row.answers) dialogs.answer(a);

        EXPECT_EQ(programs.Load_LibraryPrg_As(""), row.result);

        EXPECT_EQ(dialogs.asked().front().text, "Load Zezu4 Programs");
        // Load offers only the program-library choice.
        EXPECT_EQ(dialogs.asked().front().options, std::vector<std::string>{"Program Library (*.t4l)"});
        EXPECT_EQ(filed(Module_List::P_LIB), row.filed);
        EXPECT_EQ(redraws, row.redraws);
        EXPECT_EQ(questions(), row.questions);
        EXPECT_EQ(dialogs.messages(), row.messages);
    }
}

TEST_F(LibraryImport, LibraryRecordsAreAddedNeverReplaced) {
    freshStart();
    // A record already in category 3 stays first. Each load appends the file's two programs after
    // what is there, so two loads of the same file give two copies of each.
    Bytes held = program(3, 40, "Held");
    Module_List::P_LIB.AddItem(held, 3);
    dialogs.answerFile(file("library.t4l", libraryFile()));
    EXPECT_TRUE(programs.Load_LibraryPrg_As(""));
    dialogs.answerFile(file("library.t4l", libraryFile()));
    EXPECT_TRUE(programs.Load_LibraryPrg_Import_As(""));
    EXPECT_EQ(filed(Module_List::P_LIB),
              (std::vector<std::string>{"3:Held", "3:Lib Brass", "3:Lib Brass", "7:Lib Pad", "7:Lib Pad"}));
}

TEST_F(LibraryImport, TheComboGridTakesALoneComboDumpSilentlyOnImportButAsksFirstOnLoad) {
    const Bytes one = comboDump(combo(6, 8, "Lone Combo"));
    // A lone combo dump is 1177 bytes.
    ASSERT_EQ(one.size(), 1177u);

    freshStart();
    dialogs.answerFile(file("combo.t4_c", one));
    // Import reads the lone dump as a single record before any SysEx scan, so no question is asked
    // and category 6 is shown.
    EXPECT_TRUE(combos.Load_LibraryPrg_Import_As(""));
    EXPECT_EQ(dialogs.asked().front().text, "Load Zezu4 Combos");
    EXPECT_EQ(dialogs.asked().front().options.size(), 4u);
    EXPECT_TRUE(questions().empty());
    EXPECT_EQ(filed(Module_List::C_LIB), std::vector<std::string>{"6:Lone Combo"});
    EXPECT_EQ(Module_List::C_LIB.Current_Cat, 6);
    EXPECT_EQ(redraws, std::vector<std::string>{"ChangeCategory"});

    freshStart();
    dialogs.answerFile(file("combo.syx", one));
    dialogs.answer(kYes);
    // Load scans for SysEx first, so the same dump asks the combo sort question, and with yes it
    // is filed in category 6.
    EXPECT_TRUE(combos.Load_LibraryPrg_As(""));
    EXPECT_EQ(dialogs.asked().front().options, std::vector<std::string>{"Doviz Combo Library (*.t4cl)"});
    EXPECT_EQ(questions(), std::vector<std::string>{kSortCombos});
    EXPECT_EQ(filed(Module_List::C_LIB), std::vector<std::string>{"6:Lone Combo"});

    // Cancel of the question ends the load: the single-record reader does not take it after all.
    freshStart();
    dialogs.answerFile(file("combo.syx", one));
    dialogs.answer(kCancel);
    EXPECT_FALSE(combos.Load_LibraryPrg_As(""));
    EXPECT_TRUE(filed(Module_List::C_LIB).empty());
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(LibraryImport, ASingleRecordIsTakenOnlyWhenItsDumpIsOneWholeMessage) {
    struct Row {
        const char* name;
        Bytes data;
        std::vector<std::string> filed;  // empty: refused
    };
    // An F7 at index 30 ends the edit dump early.
    Bytes programEarlyEnd = programEdit(program(2, 1, "P"));
    programEarlyEnd[30] = 0xF7;
    Bytes programLeadingByte = programDump(program(2, 1, "P"));
    programLeadingByte.insert(programLeadingByte.begin(), 0x00);
    programLeadingByte.pop_back();  // 446 bytes, the message one byte in and without its end
    Bytes programNoEnd = programDump(program(2, 1, "P"));
    // The last byte of a whole dump is replaced, so the message has no end.
    programNoEnd.back() = 0x00;
    Bytes comboEarlyEnd = comboDump(combo(4, 1, "C"));
    // An F7 at index 600 ends the combo dump early.
    comboEarlyEnd[600] = 0xF7;
    Bytes lateF7 = programEdit(program(2, 1, "Early F7 Kept"));
    lateF7[10] = 0xF7;  // before the 15th byte: not an end
    // The program reader takes a 400-byte record, an edit dump or a stored dump, keeps category 30
    // and files category 31 in 0. It refuses early or missing ends, a shifted message, other
    // lengths such as 445 and 447, and a combo record.
    const std::vector<Row> rows = {
        {"program record", program(5, 1, "Record"), {"5:Record"}},
        {"program edit dump", programEdit(program(5, 1, "Edit")), {"5:Edit"}},
        {"program dump", programDump(program(30, 1, "Dump")), {"30:Dump"}},
        {"an F7 before the 15th byte is no end", lateF7, {"2:Early F7 Kept"}},
        {"program category byte 31", programDump(program(31, 1, "Odd")), {"0:Odd"}},
        {"program edit dump ending early", programEarlyEnd, {}},
        {"program dump one byte in", programLeadingByte, {}},
        {"program dump without its F7", programNoEnd, {}},
        {"445 bytes", Bytes(445, 0xF0), {}},
        {"combo record", combo(4, 1, "C Record"), {}},
        {"a program stored dump's bytes in another length", Bytes(447, 0xF0), {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        freshStart();
        EXPECT_EQ(programs.Load_Program_Single_to_Lib(row.data), !row.filed.empty());
        EXPECT_EQ(filed(Module_List::P_LIB), row.filed);
        // Each accepted record raises exactly one redraw, and a refusal raises none.
        EXPECT_EQ(redraws.size(), row.filed.empty() ? 0u : 1u);
    }
    // The combo reader mirrors this: category 200 goes to 0, and an early end or a program record
    // is refused.
    const std::vector<Row> comboRows = {
        {"combo record", combo(4, 1, "C Record"), {"4:C Record"}},
        {"combo edit dump", comboEdit(combo(4, 1, "C Edit")), {"4:C Edit"}},
        {"combo dump", comboDump(combo(200, 1, "C Dump")), {"0:C Dump"}},
        {"combo dump ending early", comboEarlyEnd, {}},
        {"program record", program(5, 1, "Record"), {}},
    };
    for (const Row& row : comboRows) {
        SCOPED_TRACE(row.name);
        freshStart();
        EXPECT_EQ(combos.Load_Program_Single_to_Lib(row.data), !row.filed.empty());
        EXPECT_EQ(filed(Module_List::C_LIB), row.filed);
    }
}

TEST_F(LibraryImport, TheImportByPathTakesFilesFromFourHundredBytesByteForByte) {
    freshStart();
    const Bytes record = program(4, 9, "Dropped");
    // A file one byte short of a record is ignored without any dialog.
    programs.Drop_File_toLib(file("short.t4p", Bytes(record.begin(), record.end() - 1)), 0, "", 0);
    EXPECT_TRUE(filed(Module_List::P_LIB).empty());
    EXPECT_TRUE(dialogs.asked().empty());
    // A 400-byte file is filed unchanged in the category its bytes hold.
    programs.Drop_File_toLib(file("record.t4p", record), 0, "", 0);
    ASSERT_EQ(Module_List::P_LIB.getCatSize(4), 1);
    EXPECT_EQ(Module_List::P_LIB.getItem(0, 4), record);
    // An empty path does nothing and asks nothing; a missing path names the file in a message and
    // adds nothing.
    programs.Drop_File_toLib("", 0, "", 0);
    EXPECT_TRUE(dialogs.asked().empty());
    programs.Drop_File_toLib((folder / "missing").string(), 0, "", 0);
    EXPECT_EQ(Module_List::P_LIB.getCatSize(4), 1);
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Could not read " + (folder / "missing").string() +
                                                           ": No such file or directory. Nothing was loaded."});
}

TEST_F(LibraryImport, PrintsTheTimeToImportABankAndATenThousandProgramLibrary) {
    using Clock = std::chrono::steady_clock;
    freshStart();
    const Bytes bank = programBank();
    // The bank's sort question is answered yes in advance, since Import_Data asks it without any
    // file dialog.
    dialogs.answer(kYes);
    auto start = Clock::now();
    EXPECT_TRUE(programs.Import_Data(bank));
    const double bankMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();

    Library_pClass big;
    for (int i = 0; i < 10000; ++i) {
        // Categories run i % 31 from 0 to 30. Category 30 gets i = 30, 61 and so on up to 9998,
        // which is 322 records, equal to 10000 / 31 in integer division.
        Bytes r = program(i % 31, static_cast<std::uint8_t>(i), "P" + std::to_string(i));
        big.AddItem(r, i % 31);
    }
    const Bytes file = big.file_Collect();
    freshStart();
    start = Clock::now();
    EXPECT_TRUE(programs.Import_Data(file));
    const double libraryMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    // The times are only printed; nothing checks them.
    std::printf("[ timing ] a 128-dump bank: %.1f ms; a 10000-program library (%zu bytes): %.1f ms\n", bankMs,
                file.size(), libraryMs);
    EXPECT_EQ(Module_List::P_LIB.getCatSize(30), 10000 / 31);
}

}  // namespace
}  // namespace vx
