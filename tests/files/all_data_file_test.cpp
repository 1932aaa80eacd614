/*
 * Tests the all-data file: a 336,018-byte layout made of an outer start marker, four program-bank
 * sections, one combo-bank section and an outer end marker. Each section frames 128 fixed-size
 * blocks between its own start and end markers. The helpers fill every slot with one of three
 * block sets (user, factory, old) and build the expected file byte by byte. They then read back,
 * as one letter per bank, which set each bank now holds. The tests save through PreSave_App,
 * Save_Doviz_All and Collect_Doviz, and read through PreLoad_App at start-up and Load_Doviz_All
 * for a user-chosen file. They check the banks, the list refresh notices and the dialog messages,
 * then sysex splitting and whole-file reads and writes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "files/files_module.h"
#include "files/vuv_filel_module.h"
#include "params/declaration_module.h"
#include "support/file_size_limit.h"
#include "support/run_command.h"
#include "support/start_up_fixture.h"
#include "transfer/list_module.h"

namespace vx {
namespace {

namespace fs = std::filesystem;
using Declaration_Module::T4_COMB;
using Declaration_Module::T4_PROG;
using VUV_FileL_Module::kComboBank;

// Total size: a 13-byte outer start marker, four program sections of 12 + 128 × 400 + 12 = 51,224
// bytes, one combo section of 12 + 128 × 1024 + 12 = 131,096 bytes and a 13-byte outer end marker,
// so 13 + 204,896 + 131,096 + 13 = 336,018.
constexpr std::size_t kFileSize = 336018;
// sha256sum of the all-data file that kGolden() describes.
constexpr const char* kGoldenSha256 = "19fcb3ae879ee419c2eb341c215d81df5d08662d8cf1f217a8330338acef9758";

// Where each section starts in a complete file.
constexpr std::size_t kSectionAt[5] = {13, 51237, 102461, 153685, 204909};

// Program blocks are 400 bytes and combo blocks 1024, matching the section arithmetic above; every
// bank other than kComboBank counts as a program bank.
std::size_t blockSize(int bank) { return bank == kComboBank ? 1024 : 400; }
// Blocks of the banks as the user changed them: distinct per slot, and unlike
// the factory blocks (whose first byte is the bank).
Bytes userBlock(int bank, int slot) { return test::distinctBlock(blockSize(bank), bank + 10, slot); }
// The test factory text marks its combos as bank 0.
Bytes factoryBlock(int bank, int slot) {
    return test::distinctBlock(blockSize(bank), bank == kComboBank ? 0 : bank, slot);
}
// Old blocks stand for what a bank held before a load, so a bank that still reads 'o' afterwards
// was left untouched; within one bank the user, factory and old seeds all differ.
Bytes oldBlock(int bank, int slot) { return test::distinctBlock(blockSize(bank), bank + 20, slot); }

template <class Fn>
void forEachSlot(int bank, Fn fn) {
    // Visits the 128 slots of a bank in order and hands fn the record and its index; the combo
    // bank maps to the single row T4_COMB[0], program banks to T4_PROG[bank].
    for (int i = 0; i < 128; ++i) {
        if (bank == kComboBank)
            fn(T4_COMB[0][static_cast<std::size_t>(i)], i);
        else
            fn(T4_PROG[static_cast<std::size_t>(bank)][static_cast<std::size_t>(i)], i);
    }
}

void fillBanks(Bytes (*block)(int, int)) {
    // Sets all 640 slots of the five banks from one block function, so a later bankStates() can
    // read one letter per bank.
    for (int bank = 0; bank < 5; ++bank) forEachSlot(bank, [&](auto& r, int i) { r.SetData(block(bank, i)); });
}

// 'u' every slot holds the user's block, 'f' the factory's, 'o' the old one,
// '?' something else.
char bankState(int bank) {
    char state = 0;
    forEachSlot(bank, [&](auto& r, int i) {
        const Bytes b = r.GetData();
        const char s = b == userBlock(bank, i)      ? 'u'
                       : b == factoryBlock(bank, i) ? 'f'
                       : b == oldBlock(bank, i)     ? 'o'
                                                    : '?';
        // A '?' sticks once any slot disagrees: slots reading 'u' then 'f' make state '?', and
        // every later slot compares unequal to '?' and keeps it.
        state = state == 0 || state == s ? s : '?';
    });
    return state;
}
std::string bankStates() {
    std::string s;
    for (int bank = 0; bank < 5; ++bank) s += bankState(bank);
    return s;
}

// string::replace with a count equal to the text's length overwrites in place, so the buffer keeps
// its 336,018-byte size as long as at + size stays inside it.
void place(std::string& out, std::size_t at, const std::string& text) { out.replace(at, text.size(), text); }
void place(std::string& out, std::size_t at, const Bytes& bytes) {
    place(out, at, std::string(bytes.begin(), bytes.end()));
}

// The complete file of the user's blocks, put together from the layout alone.
std::string golden() {
    // Start zero-filled; the markers and blocks placed below cover every byte, e.g. bank A's
    // blocks run from offset 25 to 51,225 and its end marker to 51,237.
    std::string out(kFileSize, '\0');
    place(out, 0, "Doviz  Data >");
    for (int bank = 0; bank < 4; ++bank) {
        const std::size_t at = kSectionAt[bank];
        place(out, at, "T4 PrgBnk " + std::to_string(bank) + ">");
        // Block i of a program bank sits 400 × i bytes past the 12-byte start marker: bank B, slot
        // 2 starts at 51,237 + 12 + 800 = 52,049.
        for (int i = 0; i < 128; ++i) place(out, at + 12 + 400 * static_cast<std::size_t>(i), userBlock(bank, i));
        place(out, at + 12 + 51200, "<T4 PrgBnk " + std::to_string(bank));
    }
    place(out, 204909, "T4 CmbBnk 0>");
    // Combo blocks start after the combo start marker at 204,909 + 12 = 204,921 and end at 204,921
    // + 131,072 = 335,993, where the combo end marker begins.
    for (int i = 0; i < 128; ++i) place(out, 204921 + 1024 * static_cast<std::size_t>(i), userBlock(kComboBank, i));
    place(out, 335993, "<T4 CmbBnk 0");
    place(out, 336005, "< Doviz  Data");
    return out;
}

std::string text(const Bytes& b) { return std::string(b.begin(), b.end()); }
Bytes bytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

class AllDataFile : public test::StartUpFixture {
protected:
    // The list refreshes as "P<bank>" and "C".
    std::string refreshes() const {
        std::string out;
        // Turns the notices, in arrival order, into a compact string, e.g. "P0P1P2P3C" after a
        // full load; notices of other topics are ignored.
        for (const auto& n : notices) {
            if (n.topic == List_Module::kDisplayPrgTopic) out += "P" + std::to_string(n.index);
            if (n.topic == List_Module::kDisplayCmbTopic) out += "C";
        }
        return out;
    }
    std::string sha256(const fs::path& path) const {
        // Runs the sha256sum tool through a shell, so it must be installed; its output begins with
        // the 64-character hex digest, which is all that is kept.
        const auto r = test::runCommand("sha256sum '" + path.string() + "'");
        return r.output.substr(0, 64);
    }
};

TEST_F(AllDataFile, ACompleteSaveIsTheLayoutByteForByteAndTheSameEveryTime) {
    fillBanks(userBlock);
    // The timings are only printed, never asserted.
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_TRUE(VUV_FileL_Module::PreSave_App());
    const auto t1 = std::chrono::steady_clock::now();
    const std::string first = contents(VUV_FileL_Module::kAllDataFile);
    ASSERT_EQ(first.size(), kFileSize);
    // The save is checked both against the independently built layout and against a fixed digest.
    EXPECT_TRUE(first == golden()) << "the saved file differs from the layout";
    EXPECT_EQ(sha256(file(VUV_FileL_Module::kAllDataFile)), kGoldenSha256);
    // The in-memory builders must yield exactly the bytes the saver wrote to disk.
    EXPECT_EQ(text(VUV_FileL_Module::Save_Doviz_All()), first);
    EXPECT_EQ(text(VUV_FileL_Module::Collect_Doviz()), first);
    EXPECT_TRUE(dialogs.messages().empty());

    // A second save with unchanged banks must reproduce the file exactly.
    ASSERT_TRUE(VUV_FileL_Module::PreSave_App());
    EXPECT_TRUE(contents(VUV_FileL_Module::kAllDataFile) == first);

    fillBanks(oldBlock);
    const auto t2 = std::chrono::steady_clock::now();
    // An empty list from PreLoad_App means no bank fell back to the factory data, so all five
    // banks go from old to user blocks.
    EXPECT_TRUE(VUV_FileL_Module::PreLoad_App(first).empty());
    const auto t3 = std::chrono::steady_clock::now();
    EXPECT_EQ(bankStates(), "uuuuu");
    using ms = std::chrono::duration<double, std::milli>;
    std::printf("all-data file: build and save %.1f ms, load %.1f ms\n", ms(t1 - t0).count(), ms(t3 - t2).count());
}

TEST_F(AllDataFile, EachBankComesFromTheFileOnlyWhenItsSectionIsWhole) {
    const std::string good = golden();
    struct Row {
        std::string what;
        std::string content;
        std::string atStart;  // per bank: 'u' from the file, 'f' from the factory
    };
    // Each row gives the content and, per bank, whether start-up takes it from the file ('u') or
    // from the factory ('f'). Stray marker text outside the outer frame must not disturb reading.
    // A file holding only the combo section, 13 + 131,096 + 13 bytes, loads just the combo bank.
    std::vector<Row> rows{
        {"complete", good, "uuuuu"},
        {"empty", "", "fffff"},
        {"random bytes", std::string(70000, '\x37') + "Doviz  Data >" + std::string(9000, '\x11'), "fffff"},
        {"no outer start marker", good.substr(13), "fffff"},
        {"bytes before and after", "junk< Doviz  Data" + good + "T4 PrgBnk 0>tail", "uuuuu"},
        {"only the combo section", "Doviz  Data >" + good.substr(204909, 131096) + "< Doviz  Data", "ffffu"},
    };
    // Bank B's data one byte short and one byte long.
    std::string shortB = good, longB = good;
    // Dropping or adding one byte inside bank B's data makes only that bank fail; banks C, D and
    // the combo bank, now shifted by one byte, must still load.
    shortB.erase(kSectionAt[1] + 12 + 3000, 1);
    longB.insert(kSectionAt[1] + 12 + 3000, 1, '\x05');
    rows.push_back({"bank B 51,199 bytes", shortB, "ufuuu"});
    rows.push_back({"bank B 51,201 bytes", longB, "ufuuu"});
    // Cut at every marker boundary and one byte either side: a bank is read
    // when its end marker is whole.
    std::vector<std::size_t> boundaries{0, 13, 336005, kFileSize};
    for (std::size_t at : kSectionAt) {
        boundaries.push_back(at + 12);
        // Adds each section's data start, just after its 12-byte start marker, and its data end,
        // where its end marker begins, e.g. 25 and 51,225 for bank A.
        boundaries.push_back(at + 12 + blockSize(at == 204909 ? kComboBank : 0) * 128);
    }
    // The starts of the sections after bank A are also where the preceding section's end marker
    // ends.
    for (int bank = 1; bank < 5; ++bank) boundaries.push_back(kSectionAt[bank]);
    for (std::size_t b : boundaries) {
        for (std::size_t cut : {b - 1, b, b + 1}) {
            // At b = 0 only the empty cut is tried; b - 1 would wrap around to the largest size_t.
            if (b == 0 && cut != 0) continue;
            // Cuts past the end of the file are skipped.
            if (cut > kFileSize) continue;
            std::string expected;
            for (int bank = 0; bank < 5; ++bank) {
                // end is one past a bank's end marker: 13 + 24 + 51,200 = 51,237 for bank A, so a
                // cut at 51,236 leaves A 'f' and a cut at 51,237 makes it 'u'. A cut at 336,005,
                // before the outer end marker, still expects all five banks from the file.
                const std::size_t end = kSectionAt[bank] + 24 + blockSize(bank) * 128;
                expected += cut >= end ? 'u' : 'f';
            }
            rows.push_back({"cut at " + std::to_string(cut), good.substr(0, cut), expected});
        }
    }

    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Start-up: every bank from the file or from the factory data.
        fillBanks(oldBlock);
        // The returned list names the banks that fell back to the factory data, so its length must
        // equal the number of 'f' letters.
        const std::vector<int> notFromFile = VUV_FileL_Module::PreLoad_App(row.content);
        EXPECT_EQ(bankStates(), row.atStart);
        EXPECT_EQ(notFromFile.size(),
                  static_cast<std::size_t>(std::count(row.atStart.begin(), row.atStart.end(), 'f')));

        // A .tt4 chosen by the user, judged by the same check: whole, every
        // bank is loaded and refreshed; damaged, nothing changes and the
        // banks that are not whole are named.
        fillBanks(oldBlock);
        notices.clear();
        dialogs.clear();
        VUV_FileL_Module::FILEMANFileName = "/some/where/Mine.tt4";
        // The user load is all or nothing: it succeeds only when start-up would take every bank
        // from the file.
        const bool whole = row.atStart == "uuuuu";
        const bool loaded = VUV_FileL_Module::Load_Doviz_All(bytes(row.content));
        EXPECT_EQ(loaded, whole);
        // On failure the banks keep their old blocks and no refresh is sent. One dialog names the
        // banks from the start-up list, using "is" for one bank and "are" for more.
        EXPECT_EQ(bankStates(), whole ? "uuuuu" : "ooooo");
        EXPECT_EQ(refreshes(), whole ? "P0P1P2P3C" : "");
        EXPECT_EQ(dialogs.messages(),
                  whole ? std::vector<std::string>{}
                        : std::vector<std::string>{
                              "The all-data file Mine.tt4 is damaged: " + VUV_FileL_Module::bankTitles(notFromFile) +
                              (notFromFile.size() == 1 ? " is" : " are") + " not whole. Nothing was loaded."});
    }
}

// The Load All Data command: a file holding its first half only is refused
// whole, with the start-up reader's verdict; the whole file loads.
TEST_F(AllDataFile, TheLoadCommandRefusesATruncatedFileWholeAndTakesTheWholeOne) {
    const std::string good = golden();
    const fs::path half = folder / "half.tt4";
    // Half the file is 168,009 bytes. Bank C ends at 102,461 + 24 + 51,200 = 153,685 and is whole,
    // while bank D would end at 204,909, so D and the combo bank are not whole.
    ASSERT_TRUE(saveFileAtomically(half, good.substr(0, kFileSize / 2)));
    fillBanks(oldBlock);
    dialogs.answerFile(half.string());
    // F_LOAD reads the chosen file and refuses it entirely, so the banks stay old.
    EXPECT_FALSE(Files_Module::F_LOAD(Files_Module::kAllData));
    EXPECT_EQ(bankStates(), "ooooo");
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"The all-data file half.tt4 is damaged: Program Bank D and "
                                                           "Combo Bank are not whole. Nothing was loaded."});
    // The start-up reader reports the same two banks: 3 for bank D, then kComboBank.
    EXPECT_EQ(VUV_FileL_Module::PreLoad_App(good.substr(0, kFileSize / 2)), (std::vector<int>{3, kComboBank}));

    fillBanks(oldBlock);
    dialogs.clear();
    ASSERT_TRUE(saveFileAtomically(folder / "whole.tt4", good));
    dialogs.answerFile((folder / "whole.tt4").string());
    EXPECT_TRUE(Files_Module::F_LOAD(Files_Module::kAllData));
    EXPECT_EQ(bankStates(), "uuuuu");
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(AllDataFile, NamesHoldingMarkerTextsKeepEveryBank) {
    // Names equal to every marker text go into slots 0 to 11 of each bank. Save and reload must
    // round-trip the bytes, so marker text inside block data must not split sections.
    const std::vector<std::string> markers{"Doviz  Data >", "< Doviz  Data", "T4 PrgBnk 0>", "<T4 PrgBnk 0",
                                           "T4 PrgBnk 1>",  "<T4 PrgBnk 1",  "T4 PrgBnk 2>", "<T4 PrgBnk 2",
                                           "T4 PrgBnk 3>",  "<T4 PrgBnk 3",  "T4 CmbBnk 0>", "<T4 CmbBnk 0"};
    fillBanks(userBlock);
    for (int bank = 0; bank < 5; ++bank)
        forEachSlot(bank, [&](auto& r, int i) {
            if (static_cast<std::size_t>(i) < markers.size()) r.SetName(markers[static_cast<std::size_t>(i)]);
        });
    const Bytes saved = VUV_FileL_Module::Collect_Doviz();
    ASSERT_EQ(saved.size(), kFileSize);

    fillBanks(oldBlock);
    EXPECT_TRUE(VUV_FileL_Module::PreLoad_App(text(saved)).empty());
    EXPECT_EQ(VUV_FileL_Module::Collect_Doviz(), saved);

    fillBanks(oldBlock);
    EXPECT_TRUE(VUV_FileL_Module::Load_Doviz_All(saved));
    EXPECT_EQ(VUV_FileL_Module::Collect_Doviz(), saved);
    EXPECT_EQ(refreshes(), "P0P1P2P3C");
}

TEST_F(AllDataFile, ABankMissingFromTheFactoryDataTooHoldsInitialisedRecords) {
    std::string factory = text(test::makeFactoryText());
    // Renaming bank C's start marker in the factory text to an unknown bank leaves the factory
    // data without bank index 2.
    factory.replace(factory.find("T4 PrgBnk 2>"), 12, "T4 PrgBnk 9>");
    _x_zevevurazu::inject(bytes(factory));
    // With no file, every bank is reported as not from the file, five in all, although four of
    // them come from the factory data.
    EXPECT_EQ(VUV_FileL_Module::PreLoad_App("").size(), 5u);
    EXPECT_EQ(bankState(0), 'f');
    EXPECT_EQ(bankState(3), 'f');
    EXPECT_EQ(bankState(kComboBank), 'f');
    T4_Program initial;
    initial.INITIALIZE();
    // Bank index 2 falls back to records set up by INITIALIZE(), each of which must pass OK().
    for (auto& r : T4_PROG[2]) {
        ASSERT_TRUE(r.OK());
        EXPECT_EQ(r.GetData(), initial.GetData());
    }
}

TEST_F(AllDataFile, AnIncompleteRecordLeavesOnlyItsBankOutAndIsToldOnce) {
    fillBanks(userBlock);
    T4_PROG[1][9] = T4_Program{};             // no block at all
    T4_COMB[0][127].SetData(Bytes(1023, 1));  // one byte short
    T4_PROG[3][0].SetData(Bytes(399, 1));     // 399 + 401 add up, but
    T4_PROG[3][1].SetData(Bytes(401, 1));     // both are wrong
    ASSERT_TRUE(VUV_FileL_Module::PreSave_App());
    const std::string saved = contents(VUV_FileL_Module::kAllDataFile);
    const std::string good = golden();
    // The saved file keeps the outer start marker with bank A (the first 51,237 bytes), bank C's
    // 51,224-byte section from offset 102,461 and the outer end marker; banks B and D and the
    // combo bank are left out.
    EXPECT_EQ(saved, good.substr(0, 51237) + good.substr(102461, 51224) + "< Doviz  Data");
    // The three reasons arrive together as one message, with the lines joined by newlines.
    EXPECT_EQ(dialogs.messages(),
              std::vector<std::string>{"Program Bank B could not be saved because a program in it is incomplete.\n"
                                       "Program Bank D could not be saved because a program in it is incomplete.\n"
                                       "Combo Bank could not be saved because a combo in it is incomplete."});

    dialogs.clear();
    EXPECT_EQ(text(VUV_FileL_Module::Save_Doviz_All()), saved);
    // A further save reports again, once for that save.
    EXPECT_EQ(dialogs.messages().size(), 1u);
}

TEST_F(AllDataFile, AFailedWriteAtQuitKeepsTheOldFileWhole) {
    put(VUV_FileL_Module::kAllDataFile, "the old banks");
    fillBanks(userBlock);
    std::string why;
    {
        // The 100,000-byte limit is below the 336,018-byte file and lasts only for this block, so
        // the check of the old contents afterwards is not limited.
        test::FileSizeLimit limit(100000);
        EXPECT_FALSE(VUV_FileL_Module::PreSave_App(&why));
    }
    // why carries the system's reason for the failed write.
    EXPECT_NE(why.find("File too large"), std::string::npos) << why;
    EXPECT_EQ(contents(VUV_FileL_Module::kAllDataFile), "the old banks");
}

TEST(SortSysexFile, OneItemPerF0RunWholeOrDamagedInFileOrder) {
    // Builds a 446-byte message: 0xF0, then 444 fill bytes, then 0xF7.
    auto dump = [](std::uint8_t fill) {
        Bytes m(446, fill);
        m.front() = 0xF0;
        m.back() = 0xF7;
        return m;
    };
    Bytes bank;
    for (int k = 0; k < 128; ++k) {
        // The two bytes before each dump lie outside any F0 run and must be dropped.
        bank.insert(bank.end(), {0x01, 0x02});  // junk between dumps
        const Bytes d = dump(static_cast<std::uint8_t>(k % 100));
        bank.insert(bank.end(), d.begin(), d.end());
    }
    Bytes withClock = dump(5);
    // The 0xF8 makes this dump 447 bytes, while the expected item is 446 bytes and equals dump(5),
    // so the byte must be taken out.
    withClock.insert(withClock.begin() + 100, 0xF8);

    struct Row {
        std::string what;
        Bytes data;
        std::vector<std::size_t> sizes;
    };
    // Each row lists its item sizes in file order. An F0 starts a new item even without an F7, so
    // {F0 01 F0 02 03 F7} splits into 2 and 4 bytes. Bytes before the first F0, or between an F7
    // and the next F0, are dropped.
    const std::vector<Row> rows{
        {"128 dumps with junk between", bank, std::vector<std::size_t>(128, 446)},
        {"an F0 cut off by the next F0", {0xF0, 0x01, 0xF0, 0x02, 0x03, 0xF7}, {2, 4}},
        {"a trailing F0", {0xF0, 0x05, 0xF7, 0x10, 0xF0}, {3, 1}},
        {"no F7 at all", {0x10, 0xF0, 0x01, 0x02}, {3}},
        {"a clock byte inside a dump", withClock, {446}},
        {"nothing", {}, {}},
    };
    // Preloading a stray item shows that SortSysexFile replaces SysexCol rather than appending to
    // it; its return value is the item count.
    VUV_FileL_Module::SysexCol = {Bytes{1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(VUV_FileL_Module::SortSysexFile(row.data), static_cast<int>(row.sizes.size()));
        std::vector<std::size_t> sizes;
        for (const Bytes& item : VUV_FileL_Module::SysexCol) sizes.push_back(item.size());
        EXPECT_EQ(sizes, row.sizes);
    }
    VUV_FileL_Module::SortSysexFile(withClock);
    // This checks the clock row's item content, not just its size.
    EXPECT_EQ(VUV_FileL_Module::SysexCol[0], dump(5));
    VUV_FileL_Module::reset();
}

TEST(WholeFileAccess, ReadsTellMissingFromEmptyAndWritesReplaceWhole) {
    test::TempFolder folder;
    const fs::path path = folder / "x.bin";
    // A missing file reads as an empty byte vector that holds a value; only the folder below reads
    // as no value.
    EXPECT_EQ(Files_Module::Load_File(path), Bytes{});  // nothing there
    EXPECT_EQ(ZZZZZ::Open_File(path), "");
    ASSERT_TRUE(ZZZZZ::Save_Settings(path, Bytes(50, 7)));
    // The 3-byte write after a 50-byte one must leave no tail of the old contents.
    ASSERT_TRUE(ZZZZZ::Save_Settings(path, Bytes{1, 2, 3}));
    EXPECT_EQ(Files_Module::Load_File(path), (Bytes{1, 2, 3}));
    EXPECT_EQ(ZZZZZ::Open_File(path), "\x01\x02\x03");
    // An empty write leaves an empty file, which reads back as empty.
    ASSERT_TRUE(ZZZZZ::Save_Settings(path, Bytes{}));
    EXPECT_EQ(Files_Module::Load_File(path), Bytes{});
    EXPECT_FALSE(Files_Module::Load_File(folder.path()).has_value());  // a folder
}

}  // namespace
}  // namespace vx
