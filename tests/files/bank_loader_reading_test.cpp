// The bank loaders' reading: which dumps of a split file or which banks of
// raw bank data land in the collection banks, how the loader presents what it
// found, and the opener that the librarians' "Load Sysex File" runs.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>

#include "base/menu_handlers.h"

#include "files/bank_collection.h"
#include "files/vuv_filel_module.h"
#include "librarian/librarian_file_items.h"
#include "librarian/module_list.h"
#include "params/edit_state.h"
#include "support/intake_fixture.h"
#include "support/record_blocks.h"
#include "support/temp_folder.h"
#include "transfer/bank_objects.h"

namespace vx {
namespace {

// A 400-byte program block that unpacks back whole: byte 384 is carried only
// by its top bit and 385-399 not at all, so those stay 0 here.
Bytes programBlock(std::uint8_t seed, const std::string& name = "") {
    // The counting pattern starts at the seed, so byte 0 equals the seed, which filled() relies
    // on. The name goes into bytes 184 to 199, padded with spaces to 16 and cut at 16; "Prog"
    // becomes "Prog" followed by 12 spaces.
    Bytes b = test::counting(400, seed);
    for (std::size_t i = 384; i < 400; ++i) b[i] = 0;
    for (std::size_t i = 0; i < 16; ++i) b[184 + i] = i < name.size() ? static_cast<std::uint8_t>(name[i]) : ' ';
    return b;
}
Bytes programDump(std::uint8_t bank, std::uint8_t slot, const Bytes& block) {
    // Program dumps use command 0x02 with bank and slot bytes in the header. Combo dumps below use
    // 0x22 with the slot alone.
    return test::dumpMessage(0x02, {bank, slot}, block);
}
Bytes comboDump(std::uint8_t slot, const Bytes& block) { return test::dumpMessage(0x22, {slot}, block); }
Bytes join(const std::vector<Bytes>& messages) {
    // Concatenates messages in order, the way they sit in a file.
    Bytes all;
    for (const auto& m : messages) all.insert(all.end(), m.begin(), m.end());
    return all;
}

class BankLoaderReading : public test::IntakeFixture {
protected:
    std::shared_ptr<BankLoader> program() { return loaderInstance(CollectionKind::Program); }
    std::shared_ptr<BankLoader> combo() { return loaderInstance(CollectionKind::Combo); }
    // Dereferences without a null check, so it is only used after a reading has put all four banks
    // in place.
    static BankpClass& bank(int k) { return *LoaderBanks::programs[static_cast<std::size_t>(k)]; }
    // Slots of a bank holding a block, as "slot:first byte" items.
    static std::string filled(const BankpClass& b) {
        std::string s;
        // Lists slots whose data is present and non-empty as "slot:first byte". programBlock(2) in
        // slot 9 gives "9:2 ".
        for (std::size_t i = 0; i < 128; ++i)
            if (b.PRG[i].Data && !b.PRG[i].Data->empty())
                s += std::to_string(i) + ":" + std::to_string((*b.PRG[i].Data)[0]) + " ";
        return s;
    }
    std::vector<std::string> frontNotices() const {
        std::vector<std::string> out;
        // One "front" notice is counted for each time the loader brings itself forward to present
        // a reading.
        for (const auto& n : noticesOf(BankLoader::kTopic))
            if (n.text == "front") out.push_back(n.text);
        return out;
    }
    std::filesystem::path write(const test::TempFolder& folder, const std::string& name, const Bytes& bytes) {
        const auto path = folder / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
};

// Two dumps for the same slot count as two programs while the slot keeps the later block. Bank_OK
// follows count > 0. Combo dumps, command 0x03, another maker and bank byte 5 are all skipped,
// while bank 0 slot 127 and bank 3 slot 0 are kept.
TEST_F(BankLoaderReading, SysexCollectionsStoreEachAcceptedProgramDumpAtItsBankAndSlot) {
    Bytes foreign = programDump(1, 4, programBlock(40));
    foreign[1] = 0x41;  // another maker
    const struct {
        const char* name;
        std::vector<Bytes> messages;
        std::array<long long, 4> counts;
        std::array<const char*, 4> slots;
    } cases[] = {
        {"the same slot twice: the later block, counted twice",
         {programDump(2, 9, programBlock(1)), programDump(2, 9, programBlock(2))},
         {0, 0, 2, 0},
         {"", "", "9:2 ", ""}},
        {"other lengths, kinds, makers and bank bytes are skipped",
         {comboDump(3, test::counting(1024)), test::dumpMessage(0x03, {}, programBlock(5)), foreign,
          programDump(5, 1, programBlock(6)), programDump(0, 127, programBlock(7)), programDump(3, 0, programBlock(8))},
         {1, 0, 0, 1},
         {"127:7 ", "", "", "0:8 "}},
        {"an empty list leaves four new, empty banks", {}, {0, 0, 0, 0}, {"", "", "", ""}},
    };
    for (const auto& c : cases) {
        // Bank 1 is seeded with a block, so the empty-list case shows that reading replaces it
        // with a new, empty bank.
        LoaderBanks::programs[1] = std::make_shared<BankpClass>(1);
        bank(1).PRG[0].SetData(programBlock(99));
        // SysexCol is set directly here; SortSysexFile is the route other tests take.
        VUV_FileL_Module::SysexCol = c.messages;
        program()->LoadSysexColection();
        for (int k = 0; k < 4; ++k) {
            // Each bank's bank_Index matches its position, even for a bank that received nothing.
            EXPECT_EQ(bank(k).bank_Index, k) << c.name;
            EXPECT_EQ(bank(k).NumberOfProg, c.counts[k]) << c.name << " bank " << k;
            EXPECT_EQ(bank(k).Bank_OK, c.counts[k] > 0) << c.name << " bank " << k;
            EXPECT_EQ(filled(bank(k)), c.slots[k]) << c.name << " bank " << k;
        }
    }
}

TEST_F(BankLoaderReading, AWholeBankOfDumpsUnpacksIntoItsRecords) {
    std::vector<Bytes> dumps;
    for (int i = 0; i < 128; ++i) dumps.push_back(programDump(1, static_cast<std::uint8_t>(i), programBlock(i)));
    // SortSysexFile splits the joined bytes into SysexCol. All 128 records come back byte for byte
    // because programBlock zeroed the tail bytes that unpacking cannot restore.
    VUV_FileL_Module::SortSysexFile(join(dumps));
    program()->LoadSysexColection();
    EXPECT_EQ(bank(1).NumberOfProg, 128);
    for (int i = 0; i < 128; ++i) EXPECT_EQ(bank(1).PRG[static_cast<std::size_t>(i)].GetData(), programBlock(i)) << i;
    EXPECT_FALSE(bank(0).Bank_OK || bank(2).Bank_OK || bank(3).Bank_OK);
}

TEST_F(BankLoaderReading, BankDataFillsWholeBanksOnlyAndAtMostFour) {
    // One bank is 128 records of 400 bytes. 3 × 51200 + 10 yields three banks and ignores the
    // extra 10 bytes; five banks yield only the first four; 51199 bytes yields false and replaces
    // nothing.
    const std::size_t kBank = 51200;
    const struct {
        const char* name;
        std::size_t size;
        int banks;  // -1: nothing replaced
    } cases[] = {{"one bank", kBank, 1},
                 {"three banks and 10 bytes", 3 * kBank + 10, 3},
                 {"five banks", 5 * kBank, 4},
                 {"one byte short of a bank", kBank - 1, -1}};
    for (const auto& c : cases) {
        auto earlier = std::make_shared<BankpClass>(2);
        LoaderBanks::programs = {nullptr, nullptr, earlier, nullptr};
        const Bytes data = test::counting(c.size, 3);
        EXPECT_EQ(program()->LoadBankColection(data), c.banks > 0) << c.name;
        if (c.banks < 0) {
            // On failure the earlier object at index 2 and the null at index 0 both stay as they
            // were.
            EXPECT_EQ(LoaderBanks::programs[2], earlier) << c.name;
            EXPECT_EQ(LoaderBanks::programs[0], nullptr) << c.name;
            continue;
        }
        for (int k = 0; k < 4; ++k) {
            // Banks past the data still exist but count 0 programs.
            EXPECT_EQ(bank(k).NumberOfProg, k < c.banks ? 128 : 0) << c.name << " bank " << k;
            if (k >= c.banks) continue;
            for (std::size_t p : {0u, 77u, 127u}) {
                // Record p of bank k starts at k × 51200 + p × 400; for bank 1, slot 77 that is
                // 51200 + 30800 = 82000.
                const auto from = data.begin() + static_cast<std::ptrdiff_t>(k * kBank + p * 400);
                EXPECT_EQ(bank(k).PRG[p].GetData(), Bytes(from, from + 400)) << c.name << " " << k << ":" << p;
            }
        }
    }
}

// The summary holds two leading rows plus one row per bank with data. With a single dump bank and
// a destination given, the source is preselected and the destination is kept. Without a
// destination nothing is chosen. Raw data hides SEND ALL only for a single bank. Three raw banks
// preselect nothing, even when destination 2 is given.
TEST_F(BankLoaderReading, PresentingListsTheBanksWithDataAndPreselectsOnlyOnesThatHoldIt) {
    const std::vector<Bytes> bankB{programDump(1, 0, programBlock(1)), programDump(1, 1, programBlock(2))};
    const struct {
        const char* name;
        bool raw;
        Bytes data;  // raw data, else the file split into SysexCol
        long long destination;
        std::vector<CollectionList::Row> summary;
        const char* shown;  // visible source rows
        bool sendAll;
        long long source, chosenDestination;
    } cases[] = {
        {"bank B's dumps, no destination",
         false,
         join(bankB),
         -1,
         {{"", "", ""}, {"", "", ""}, {"", "Bank: BANK B", "2  programs."}},
         "1",
         true,
         -1,
         -1},
        {"bank B's dumps to destination 2",
         false,
         join(bankB),
         2,
         {{"", "", ""}, {"", "", ""}, {"", "Bank: BANK B", "2  programs."}},
         "1",
         true,
         1,
         2},
        {"one bank of data to destination 1",
         true,
         test::counting(51200),
         1,
         {{"", "", ""}, {"", "", ""}, {"", "Bank: BANK A", "128  programs."}},
         "0",
         false,
         0,
         1},
        {"one bank of data, no destination",
         true,
         test::counting(51200),
         -1,
         {{"", "", ""}, {"", "", ""}, {"", "Bank: BANK A", "128  programs."}},
         "0",
         false,
         -1,
         -1},
        {"three banks of data",
         true,
         test::counting(3 * 51200),
         2,
         {{"", "", ""},
          {"", "", ""},
          {"", "Bank: BANK A", "128  programs."},
          {"", "Bank: BANK B", "128  programs."},
          {"", "Bank: BANK C", "128  programs."}},
         "012",
         true,
         -1,
         -1},
    };
    for (const auto& c : cases) {
        // Resets everything between cases so choices and banks from one case cannot leak into the
        // next.
        resetAll();
        auto l = program();
        notices.clear();
        if (c.raw) {
            l->Load_BanksToBanks(c.data, "file.t4b", c.destination);
        } else {
            VUV_FileL_Module::SortSysexFile(c.data);
            l->Load_SysexToBanks("file.syx", c.destination);
        }
        EXPECT_EQ(l->StatC, c.raw ? "file.t4b" : "file.syx") << c.name;
        EXPECT_EQ(l->ContList.rows, c.summary) << c.name;
        EXPECT_EQ(l->ContList.widths, (std::vector<int>{10, 100})) << c.name;
        std::string shown;
        for (int k = 0; k < 4; ++k) {
            const auto& b = l->PushL[static_cast<std::size_t>(k)];
            // A bank's count label is shown together with its button. It reads "128" for raw data
            // and "2" for the two dumps.
            EXPECT_EQ(b.visible, l->NoP[static_cast<std::size_t>(k)].visible) << c.name;
            if (b.visible) {
                shown += std::to_string(k);
                EXPECT_EQ(l->NoP[static_cast<std::size_t>(k)].text, c.raw ? "128" : "2") << c.name;
            }
        }
        EXPECT_EQ(shown, c.shown) << c.name;
        EXPECT_EQ(l->PushAll, c.sendAll) << c.name;
        EXPECT_EQ(l->source_Bank, c.source) << c.name;
        EXPECT_EQ(l->destin_Bank, c.chosenDestination) << c.name;
        // Once a source is chosen the bank list is shown, and its first row holds a program rather
        // than the empty-slot marker. Otherwise the summary list is shown.
        if (c.source >= 0) {
            EXPECT_TRUE(l->LDbank.visible) << c.name;
            EXPECT_NE(l->LDbank.rows[0][2], BankCollectionFrame::kEmptySlot) << c.name << ": a bank with data";
        } else {
            EXPECT_TRUE(l->ContList.visible) << c.name;
        }
        // A successful presentation brings the loader forward exactly once.
        EXPECT_EQ(frontNotices().size(), 1u) << c.name;
        EXPECT_TRUE(dialogs.asked().empty()) << c.name;
    }
}

TEST_F(BankLoaderReading, NothingFoundIsSaidAndPresentsNothingNotEvenAnEarlierReading) {
    // An earlier good reading.
    auto l = program();
    // The earlier good reading is made so each case can show that a failure clears its
    // presentation as well.
    l->Load_BanksToBanks(test::counting(51200), "good.t4b", -1);
    auto earlier = LoaderBanks::programs[0];
    const struct {
        const char* name;
        bool raw;
        Bytes data;
        bool banksReplaced;
    } cases[] = {
        {"a short raw bank", true, test::counting(51199), false},
        {"a split file without program dumps", false, join({comboDump(0, test::counting(1024))}), true},
        {"an empty split", false, {}, true},
    };
    for (const auto& c : cases) {
        dialogs.clear();
        notices.clear();
        // Restored for each case because the split-file cases replace the banks with four empty
        // ones.
        LoaderBanks::programs[0] = earlier;
        if (c.raw) {
            l->Load_BanksToBanks(c.data, "short.t4b", 1);
        } else {
            VUV_FileL_Module::SortSysexFile(c.data);
            l->Load_SysexToBanks("none.syx", 1);
        }
        // Every case shows the same single message, no "front" notice, no summary rows, no visible
        // buttons and no source, even though an earlier reading had filled them.
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"No Zezu4 Programs Data found in this file!"}) << c.name;
        EXPECT_TRUE(frontNotices().empty()) << c.name;
        EXPECT_TRUE(l->ContList.rows.empty()) << c.name;
        for (const auto& b : l->PushL) EXPECT_FALSE(b.visible) << c.name;
        EXPECT_EQ(l->source_Bank, -1) << c.name;
        // A short raw bank leaves the earlier objects in place. A split file is read into four
        // fresh, empty banks even when none of its dumps is a program.
        EXPECT_EQ(LoaderBanks::programs[0] != earlier, c.banksReplaced) << c.name;
        if (c.banksReplaced) {
            for (int k = 0; k < 4; ++k) EXPECT_FALSE(bank(k).Bank_OK) << c.name;
        }
    }
}

TEST_F(BankLoaderReading, TheComboLoaderReadsDumpsByNumberOrOneRawBank) {
    std::vector<Bytes> all;
    for (int i = 0; i < 128; ++i)
        all.push_back(comboDump(static_cast<std::uint8_t>(i), test::counting(1024, static_cast<std::uint8_t>(i))));
    auto l = combo();

    // 128 combo dumps present as a single "COMBO BANK" summary row with SEND ALL shown.
    VUV_FileL_Module::SortSysexFile(join(all));
    l->Load_SysexToBanks("combos.syx", -1);
    EXPECT_EQ(l->ContList.rows.back(), (CollectionList::Row{"", "COMBO BANK", "128  combos."}));
    EXPECT_EQ(l->NoP[0].text, "128");
    EXPECT_TRUE(l->PushAll);
    for (int i = 0; i < 128; ++i)
        EXPECT_EQ(LoaderBanks::combo->PRG[static_cast<std::size_t>(i)].GetData(),
                  test::counting(1024, static_cast<std::uint8_t>(i)));

    // Only program dumps: a new, empty bank and the combo message.
    VUV_FileL_Module::SortSysexFile(programDump(0, 0, programBlock(1)));
    // A file holding only program dumps gives the combo message and a new combo bank with no data.
    l->Load_SysexToBanks("programs.syx", -1);
    EXPECT_EQ(dialogs.messages().back(), "No Zezu4 Combo Data found in this file!");
    EXPECT_FALSE(LoaderBanks::combo->Bank_OK);

    // A raw bank one byte short: the program message, nothing presented or replaced.
    auto kept = LoaderBanks::combo;
    // 131071 is one byte short of 128 × 1024. The test expects this message, and the bank object
    // stays the same one.
    l->Load_BanksToBanks(test::counting(131071), "short.t4cb", 0);
    EXPECT_EQ(dialogs.messages().back(), "No Zezu4 Programs Data found in this file!");
    EXPECT_EQ(LoaderBanks::combo, kept);
    EXPECT_TRUE(l->ContList.rows.empty());

    // A longer raw bank: its first 131,072 bytes, with SEND ALL hidden.
    const Bytes raw = test::counting(131072 + 500, 1);
    // Only the first 131072 bytes are read, so slot 127 covers bytes 130048 to 131071 and the last
    // 500 bytes are ignored. As with a single raw program bank, SEND ALL is hidden and source and
    // destination 0 are preselected.
    l->Load_BanksToBanks(raw, "long.t4cb", 0);
    EXPECT_EQ(LoaderBanks::combo->NumberOfProg, 128);
    EXPECT_EQ(LoaderBanks::combo->PRG[127].GetData(), Bytes(raw.begin() + 127 * 1024, raw.begin() + 128 * 1024));
    EXPECT_FALSE(l->PushAll);
    EXPECT_EQ(l->source_Bank, 0);
    EXPECT_EQ(l->destin_Bank, 0);
}

TEST_F(BankLoaderReading, TheLoadersBanksStayTheFilesWhenTheLibrarianSendsABank) {
    std::vector<Bytes> dumps;
    for (int i = 0; i < 3; ++i)
        dumps.push_back(
            programDump(1, static_cast<std::uint8_t>(i), programBlock(50, "From file " + std::to_string(i))));
    VUV_FileL_Module::SortSysexFile(join(dumps));
    auto l = program();
    l->Load_SysexToBanks("file.syx", -1);
    // The editor's bank 1 gets different names, and the librarian then stores its own object for
    // bank 1.
    for (int i = 0; i < 128; ++i) Declaration_Module::bankProgram(1, i)->SetData(programBlock(9, "Editor's own"));
    New_LIBW_Module::Prog_Lib_Transmit_Bank(1);
    ASSERT_NE(Module_List::P5P_Bank[1], nullptr);
    l->button_Source(1);
    // The loader's list for source 1 still shows the file's names, padded to 16 characters, not
    // the editor's.
    EXPECT_EQ(l->LDbank.rows[0][1], "From file 0     ");
    EXPECT_EQ(l->LDbank.rows[2][1], "From file 2     ");
}

TEST_F(BankLoaderReading, TheLibrarianItemOpensAFileByItsContent) {
    test::TempFolder folder;
    std::vector<Bytes> four;
    for (int b = 0; b < 4; ++b)
        for (int i = 0; i < 128; ++i)
            four.push_back(programDump(static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(i),
                                       programBlock(static_cast<std::uint8_t>(b * 7 + i), "Prog")));
    const auto syx = write(folder, "four banks.syx", join(four));
    // Raw bank data whose bytes happen to hold F0 ... F7 runs is still bank data.
    Bytes raw = test::counting(51200 * 2);
    raw[10] = 0xF0;
    raw[500] = 0xF7;
    const auto t4b = write(folder, "two.t4b", raw);
    const auto foreign = write(folder, "foreign.syx", Bytes{0xF0, 0x43, 0x10, 0x00, 0xF7});
    const auto empty = write(folder, "empty.syx", {});

    dialogs.answerFile(syx.string());
    const auto t0 = std::chrono::steady_clock::now();
    // The elapsed time is only printed, not asserted.
    EXPECT_TRUE(LibrarianFileItems::_File_LoadSysexFile_Action(CollectionKind::Program));
    std::printf(
        "opening a four-bank SysEx file: %lld ms\n",
        static_cast<long long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count()));
    auto l = existingLoader(CollectionKind::Program);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->StatC, "four banks.syx");
    // Six rows: the two leading rows plus one per bank. With four banks no source is preselected.
    ASSERT_EQ(l->ContList.rows.size(), 6u);
    for (int b = 0; b < 4; ++b) {
        EXPECT_EQ(l->ContList.rows[static_cast<std::size_t>(b) + 2][2], "128  programs.");
        // Slot 5 of bank b was built from seed b × 7 + 5.
        EXPECT_EQ(bank(b).PRG[5].GetData(), programBlock(static_cast<std::uint8_t>(b * 7 + 5), "Prog"));
    }
    EXPECT_EQ(dialogs.asked()[0].kind, "open");
    EXPECT_EQ(l->source_Bank, -1);

    dialogs.answerFile(t4b.string());
    EXPECT_TRUE(l->_FileLoadSysexFile_Action()) << "the loader's own item opens the same way";
    EXPECT_EQ(l->StatC, "two.t4b");
    EXPECT_EQ(l->ContList.rows.size(), 4u);
    EXPECT_TRUE(l->PushAll);

    // The loader is closed first, so a null from existingLoader shows that a failed open creates
    // no window.
    l->Close();
    for (const auto& path : {foreign, empty}) {
        dialogs.clear();
        dialogs.answerFile(path.string());
        LibrarianFileItems::_File_LoadSysexFile_Action(CollectionKind::Program);
        EXPECT_EQ(dialogs.messages(),
                  std::vector<std::string>{path == empty ? "Could not read " + empty.string() +
                                                               ": The file is empty. Nothing was loaded."
                                                         : "No Zezu4 Programs Data found in this file!"});
        EXPECT_EQ(existingLoader(CollectionKind::Program), nullptr) << "no empty loader window";
        // Bank 1 still holds the 128 programs from the four-bank file.
        EXPECT_EQ(bank(1).NumberOfProg, 128) << "the banks keep what they held";
    }
    // A cancelled file dialog for combos leaves no combo loader.
    dialogs.answerFile(std::nullopt);
    LibrarianFileItems::_File_LoadSysexFile_Action(CollectionKind::Combo);
    EXPECT_EQ(existingLoader(CollectionKind::Combo), nullptr);
}

// A bank file whose dumps were cut short (a transfer broken off, a file
// truncated): the whole dumps load, and the cut ones are counted in the
// library import's words. A fragment without its command byte is no dump.
TEST_F(BankLoaderReading, CutDumpsAreCountedAndTheWholeOnesStillLoad) {
    test::TempFolder folder;
    const Bytes program = programDump(0, 3, programBlock(90));
    const Bytes combo = comboDump(3, test::counting(1024, 90));
    // Keeps only the first n bytes of a message.
    auto cut = [](const Bytes& m, std::size_t n) { return Bytes(m.begin(), m.begin() + static_cast<long>(n)); };
    struct Case {
        const char* what;
        CollectionKind kind;
        std::vector<Bytes> tail;  // after three whole dumps, slots 0-2
        const char* told;         // nothing when null
    };
    // A program dump cut anywhere after its command byte counts as damaged. Cut at three bytes,
    // inside the header, it is not counted. A cut combo in a program file is not counted either.
    // The message uses the plural for two or more.
    const Case cases[] = {
        {"program, its F7 missing",
         CollectionKind::Program,
         {cut(program, program.size() - 1)},
         "1 damaged program dump in the file was left out."},
        {"program, cut in its data",
         CollectionKind::Program,
         {cut(program, 200)},
         "1 damaged program dump in the file was left out."},
        {"program, cut after its command byte",
         CollectionKind::Program,
         {cut(program, 4)},
         "1 damaged program dump in the file was left out."},
        {"program, cut inside the header", CollectionKind::Program, {cut(program, 3)}, nullptr},
        {"two programs cut",
         CollectionKind::Program,
         {cut(program, 300), cut(program, 100)},
         "2 damaged program dumps in the file were left out."},
        {"a cut combo in a program file", CollectionKind::Program, {cut(combo, 500)}, nullptr},
        {"combo, its F7 missing",
         CollectionKind::Combo,
         {cut(combo, combo.size() - 1)},
         "1 damaged combo dump in the file was left out."},
        {"combo, cut in its data",
         CollectionKind::Combo,
         {cut(combo, 600)},
         "1 damaged combo dump in the file was left out."},
        {"two combos cut",
         CollectionKind::Combo,
         {cut(combo, 40), cut(combo, 900)},
         "2 damaged combo dumps in the file were left out."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool programs = c.kind == CollectionKind::Program;
        std::vector<Bytes> dumps;
        // Three whole dumps for slots 0 to 2 come before the tail, so every case loads exactly
        // three records.
        for (std::uint8_t i = 0; i < 3; ++i)
            dumps.push_back(programs ? programDump(0, i, programBlock(i)) : comboDump(i, test::counting(1024, i)));
        dumps.insert(dumps.end(), c.tail.begin(), c.tail.end());
        dialogs.clear();
        dialogs.answerFile(write(folder, "cut.syx", join(dumps)).string());
        // The open still succeeds when damaged dumps are left out.
        EXPECT_TRUE(openCollectionFile(c.kind));
        EXPECT_EQ(programs ? bank(0).NumberOfProg : LoaderBanks::combo->NumberOfProg, 3);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(programs ? bank(0).PRG[i].GetData() : LoaderBanks::combo->PRG[i].GetData(),
                      programs ? programBlock(static_cast<std::uint8_t>(i))
                               : test::counting(1024, static_cast<std::uint8_t>(i)));
        EXPECT_EQ(dialogs.messages(), c.told ? std::vector<std::string>{c.told} : std::vector<std::string>{});
    }
}

TEST_F(BankLoaderReading, LoaderMenuHandlersLoadAllDataIntoTheEditorOnly) {
    auto l = program();
    LoaderBanks::programs[0] = std::make_shared<BankpClass>(0);
    dialogs.answerFile(std::nullopt);
    // "FileLoadAllData" asks an open dialog whose text names "Doviz Data". The dialog is answered
    // with a cancel.
    EXPECT_TRUE(MenuHandlers::Dispatch("FileLoadAllData", l.get()));
    EXPECT_EQ(dialogs.asked().at(0).kind, "open");
    EXPECT_NE(dialogs.asked().at(0).text.find("Doviz Data"), std::string::npos);
    // This item is handled, and loading a single bank with an empty path returns false.
    // "FileLoadAllCollectionData" is not handled at all, so the dialog count stays at one.
    EXPECT_TRUE(MenuHandlers::Dispatch("FileLoadProgramBank", l.get()));
    EXPECT_FALSE(l->Load_Single_Bank_As(0, ""));
    EXPECT_FALSE(MenuHandlers::Dispatch("FileLoadAllCollectionData", l.get()));
    EXPECT_EQ(dialogs.asked().size(), 1u);

    auto c = combo();
    // The combo loader reports all three items as handled but asks no dialog.
    for (const char* name : {"FileLoadProgramBank", "FileLoadSysexFile", "FileLoadAllData"})
        EXPECT_TRUE(MenuHandlers::Dispatch(name, c.get())) << name;
    EXPECT_EQ(dialogs.asked().size(), 1u) << "the combo loader's items do nothing";
}

}  // namespace
}  // namespace vx
