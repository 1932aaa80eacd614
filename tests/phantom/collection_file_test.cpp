// Bank collection files, the automatic files at start and quit, and the
// banks taken from bank files, the instrument's banks and the keepers.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "base/atomic_file.h"
#include "base/file_helpers.h"
#include "params/declaration_module.h"
#include "phantom/collection_file.h"
#include "support/file_size_limit.h"
#include "support/phantom_fixture.h"

namespace vx {
namespace {

namespace fs = std::filesystem;
namespace DM = Declaration_Module;

// The string's bytes, with no terminator.
Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }
// The left side is taken by value, so neither operand changes.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Writes the bytes in binary and replaces any file that is already there. Empty bytes leave an
// empty file.
void put(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
// A file that cannot be read comes back as empty bytes, the same as an empty file.
Bytes contents(const fs::path& path) { return readWholeFile(path).value_or(Bytes{}); }

// Two 51200-byte banks give 102400 bytes of data. After them come "endofbanks" (10 bytes),
// "Pads\r\n" (6) and "Leads\r\n" (7), for 102423 bytes in all.
TEST(CollectionFileBytes, GoldenFilesKeepBanksAndNamesAndReadBackEqual) {
    Bytes pads(51200), leads(51200);
    for (std::size_t i = 0; i < pads.size(); ++i) {
        // The two moduli make the banks differ from each other and from any uniform fill, so a
        // swapped or shifted bank would show.
        pads[i] = static_cast<std::uint8_t>(i % 253);
        leads[i] = static_cast<std::uint8_t>(i % 241 + 7);
    }
    const Bytes file = CollectionFile::write({pads, leads}, {"Pads", "Leads"});
    ASSERT_EQ(file.size(), 102423u);
    EXPECT_EQ(Bytes(file.begin() + 102400, file.end()), text("endofbanksPads\r\nLeads\r\n"));
    const auto back = CollectionFile::read(file, 51200);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->banks, (std::vector<Bytes>{pads, leads}));
    EXPECT_EQ(back->names, (std::vector<std::string>{"Pads", "Leads"}));

    // A bank of another size is written as is: 131072 bytes plus 10 for the marker plus "X\r\n"
    // gives 131085.
    EXPECT_EQ(CollectionFile::write({Bytes(131072, 1)}, {"X"}).size(), 131085u);

    // An empty name is a bare line end and reads back as the bank's number.
    const Bytes unnamed = CollectionFile::write({pads, leads}, {"Pads", ""});
    // An empty name becomes a bare CR LF. On reading, it is replaced by the bank's 1-based number,
    // "BANK 2".
    EXPECT_EQ(Bytes(unnamed.end() - 8, unnamed.end()), text("Pads\r\n\r\n"));
    EXPECT_EQ(CollectionFile::read(unnamed, 51200)->names, (std::vector<std::string>{"Pads", "BANK 2"}));
}

// The marker counts only where it begins at a whole multiple of the bank size. Marker text
// anywhere else, even inside bank data, is treated as data.
TEST(CollectionFileBytes, TheReaderFindsTheMarkerOnlyAfterWholeBanks) {
    const Bytes bank(51200, 0x33);
    // The first bank begins with the marker text; in another bank an entry is named so.
    Bytes marked = bank;
    std::memcpy(marked.data(), "endofbanks", 10);
    Bytes named = bank;
    // The marker text starts at offset 584 of the second bank.
    std::memcpy(named.data() + 400 + 184, "endofbanks", 10);
    struct Case {
        std::string what;
        Bytes file;
        std::optional<std::vector<std::string>> names;  // nothing: refused
    };
    const std::vector<Case> cases{
        {"one byte short of a bank", Bytes(51199, 0), {}},
        {"a bank without a marker", bank, {}},
        {"marker inside the bank", Bytes(51199, 0) + text("endofbanks"), {}},
        {"marker and nothing after", bank + text("endofbanks"), std::vector<std::string>{"BANK 1"}},
        {"100 stray bytes before the marker", bank + Bytes(100, 0) + text("endofbanks\r\n"), {}},
        {"marker text inside bank data", CollectionFile::write({marked, named, bank}, {"a", "b", "c"}),
         std::vector<std::string>{"a", "b", "c"}},
        {"a name ended by CR alone", bank + bank + text("endofbanksOne\rTwo\r\n"),
         std::vector<std::string>{"One", "wo"}},
        {"three names for two banks", bank + bank + text("endofbanksA\r\nB\r\nC\r\n"),
         std::vector<std::string>{"A", "B"}},
        {"one name for three banks, the last line unended", bank + bank + bank + text("endofbanksA\r\nB"),
         std::vector<std::string>{"A", "BANK 2", "BANK 3"}},
        {"names of any bytes", bank + text("endofbanks\xff\x01 \t\r\n"), std::vector<std::string>{"\xff\x01 \t"}},
    };
    // Each case is either refused or read with exactly one bank per expected name.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const auto read = CollectionFile::read(k.file, 51200);
        ASSERT_EQ(read.has_value(), k.names.has_value());
        if (!read) continue;
        EXPECT_EQ(read->names, *k.names);
        EXPECT_EQ(read->banks.size(), k.names->size());
    }
    // cases[5] is the file with marker text inside its banks. Its three banks come back byte for
    // byte.
    const auto three = CollectionFile::read(cases[5].file, 51200);
    ASSERT_TRUE(three);
    EXPECT_EQ(three->banks, (std::vector<Bytes>{marked, named, bank}));
}

// 1001 banks read back, and a 1002nd makes the same file refused.
TEST(CollectionFileBytes, MoreThanAThousandAndOneBanksAreRefused) {
    const std::vector<Bytes> full(1001, Bytes(51200, 5));
    const std::vector<std::string> names(1001, "n");
    EXPECT_TRUE(CollectionFile::read(CollectionFile::write(full, names), 51200));
    auto over = full;
    over.push_back(Bytes(51200, 5));
    EXPECT_FALSE(CollectionFile::read(CollectionFile::write(over, std::vector<std::string>(1002, "n")), 51200));
}

// Each typed test runs once for every collection kind in test::PhantomKinds.
template <class Collection>
class CollectionFiles : public test::PhantomFixture<Collection> {};
TYPED_TEST_SUITE(CollectionFiles, test::PhantomKinds);

// With no file, Constructor starts with a single "INITIAL PROGRAMS" bank. PreSave_PHANTOM writes
// to the data folder and sets DM::BULL, and a fresh instance reads back the same banks and names.
TYPED_TEST(CollectionFiles, StartAndQuitKeepTheCollectionInTheDataFolder) {
    TypeParam first;
    first.Constructor();
    ASSERT_EQ(first.BANK_NAME, (std::vector<std::string>{"INITIAL PROGRAMS"}));
    first.add_Bank(this->bank(1), "Second");
    first.add_Bank(this->bank(2), "");
    first.PreSave_PHANTOM(first.Path_PhantomData());
    EXPECT_TRUE(DM::BULL);
    ASSERT_TRUE(fs::exists(fs::path(first.Path_PhantomData())));

    TypeParam again;
    again.Constructor();
    EXPECT_EQ(again.DATA, first.DATA);
    EXPECT_EQ(again.BANK_NAME, first.BANK_NAME);

    // An emptied collection leaves the file of before, and BULL as it was.
    const Bytes before = contents(again.Path_PhantomData());
    again.DATA.clear();
    again.BANK_NAME.clear();
    DM::BULL = false;
    again.PreSave_PHANTOM(again.Path_PhantomData());
    EXPECT_FALSE(DM::BULL);
    EXPECT_EQ(contents(again.Path_PhantomData()), before);
}

// A 1000-byte file is not a whole bank, so it is unreadable. The collection falls back to the
// initial bank, the old bytes move to ".unreadable", and a readable file takes their place.
TYPED_TEST(CollectionFiles, ADamagedAutomaticFileIsMovedAsideNotOverwritten) {
    TypeParam probe;
    const fs::path path = probe.Path_PhantomData();
    const Bytes damaged = Bytes(1000, 7) + text("endofbanks");
    put(path, damaged);
    TypeParam c;
    c.Constructor();
    EXPECT_EQ(c.BANK_NAME, (std::vector<std::string>{"INITIAL PROGRAMS"}));
    c.PreSave_PHANTOM(c.Path_PhantomData());
    EXPECT_EQ(contents(fs::path(path.string() + ".unreadable")), damaged);
    EXPECT_TRUE(CollectionFile::read(contents(path), TypeParam::kBankSize));
    // No question is asked. The set-aside message only appears after the clock runs once, at
    // advance(0).
    EXPECT_TRUE(this->dialogs.asked().empty());
    this->clock.advance(0);
    const std::string what = std::string("the phantom ") + TypeParam::Traits::kMessagesName + " bank collection";
    EXPECT_EQ(this->dialogs.messages(),
              (std::vector<std::string>{collectionSetAside(what, path.string(), path.string() + ".unreadable",
                                                           "with one bank of initial records")}));
}

// A failed write keeps the old file, leaves BULL false and reports one message. A good save writes
// exactly CollectionFile::write of the banks and names; a cancel and an inactive collection give
// their own outcomes.
TYPED_TEST(CollectionFiles, TheSaveCommandWritesAtomicallyAndReportsAFailure) {
    auto& c = this->c;
    this->addBanks(2);
    const fs::path file = this->folder.path() / "mine.banks";
    put(file, text("the old file"));
    this->dialogs.answerFile(file.string());
    {
        // Two banks are far above 4096 bytes, so the save fails while the limit is in scope. The
        // limit ends with the block.
        test::FileSizeLimit full(4096);
        EXPECT_EQ(c.File_Save_Set(), SaveOutcome::Failed);
    }
    EXPECT_EQ(contents(file), text("the old file"));
    EXPECT_FALSE(DM::BULL);
    EXPECT_EQ(this->dialogs.messages().size(), 1u);
    ASSERT_EQ(this->dialogs.asked()[0].kind, "save");
    EXPECT_EQ(this->dialogs.asked()[0].text, TypeParam::Traits::kSaveTitle);

    this->dialogs.answerFile(file.string());
    EXPECT_EQ(c.File_Save_Set(), SaveOutcome::Written);
    EXPECT_TRUE(DM::BULL);
    EXPECT_EQ(contents(file), CollectionFile::write(c.DATA, c.BANK_NAME));
    this->dialogs.answerFile(std::nullopt);
    EXPECT_EQ(c.File_Save_Set(), SaveOutcome::Cancelled);
    c.ACTIVE = false;
    EXPECT_EQ(c.File_Save_Set(), SaveOutcome::NotSaved);
    EXPECT_EQ(this->dialogs.asked().size(), 4u);
}

// A bad, oversized or missing file gives one message each and leaves banks, names and the host's
// rows unchanged. Cancel and an inactive collection do nothing. A good file replaces the
// collection.
TYPED_TEST(CollectionFiles, LoadingReplacesTheCollectionOnlyWithAGoodFile) {
    auto& c = this->c;
    typename TestFixture::Host host(c);
    this->addBanks(3);
    host.open(c);
    host.banks.selectRow(2);
    const fs::path bad = this->folder.path() / "bad";
    put(bad, Bytes(this->kBank, 1));
    const fs::path good = this->folder.path() / "good";
    put(good, CollectionFile::write({this->bank(8)}, {"Loaded"}));
    const auto banks = c.DATA;
    const auto names = c.BANK_NAME;
    const auto rows = host.banks.column(1);

    // Far above any collection: refused before a byte is read.
    const fs::path huge = this->folder.path() / "huge";
    put(huge, {});
    // resize_file makes the file one byte over the ceiling without writing its contents.
    fs::resize_file(huge, kWholeFileCeiling + 1);
    for (const auto& path : {bad, huge, this->folder.path() / "missing"}) {
        this->dialogs.clear();
        this->dialogs.answerFile(path.string());
        c.menu_FileLoadBankCollectionFile();
        EXPECT_EQ(this->dialogs.messages().size(), 1u);
        EXPECT_EQ(c.DATA, banks);
        EXPECT_EQ(c.BANK_NAME, names);
        EXPECT_EQ(host.banks.column(1), rows);
    }
    this->dialogs.answerFile(std::nullopt);
    c.menu_FileLoadBankCollectionFile();
    c.ACTIVE = false;
    c.menu_FileLoadBankCollectionFile();
    c.ACTIVE = true;
    EXPECT_EQ(c.DATA, banks);

    this->dialogs.clear();
    this->dialogs.answerFile(good.string());
    c.menu_FileLoadBankCollectionFile();
    EXPECT_TRUE(this->dialogs.messages().empty());
    EXPECT_EQ(this->dialogs.asked()[0].text, TypeParam::Traits::kLoadTitle);
    EXPECT_EQ(c.BANK_NAME, (std::vector<std::string>{"Loaded"}));
    EXPECT_EQ(host.banks.column(1), (std::vector<std::string>{"Loaded"}));
    // Bank row 2 was selected before the load, and a load resets the selection to bank 0.
    EXPECT_EQ(c.phan_BANK, 0);
    EXPECT_EQ(*c.PHAN_P[0].Data, this->entryOf(this->bank(8), 0));
}

// On writing, each CR and LF in a name becomes a space, so "A\r\nB" reads back as "A  B" and
// "After" stays the second name.
TYPED_TEST(CollectionFiles, ALineBreakInABankNameNeverShiftsTheLaterNames) {
    auto& c = this->c;
    c.add_Bank(this->bank(0), "A\r\nB");
    c.add_Bank(this->bank(1), "After");
    const auto back = CollectionFile::read(CollectionFile::write(c.DATA, c.BANK_NAME), TypeParam::kBankSize);
    EXPECT_EQ(back->names, (std::vector<std::string>{"A  B", "After"}));
}

// A bank file of 128 messages as the export writes them, with shuffled numbers.
template <class Collection>
Bytes sysexBank(const Bytes& bank, bool program) {
    using RK = typename Collection::Traits::RecordKind;
    // The bank is split into 128 blocks of kBlockSize bytes, each wrapped in one dump message. The
    // program kind puts 3 before the number.
    Bytes out;
    // The number (k*37)%128 visits each value 0 to 127 once, since 37 is odd. For example, k of 1,
    // 2, 3 and 4 give 37, 74, 111 and 20.
    for (std::size_t k = 0; k < 128; ++k) {
        const auto at = bank.begin() + static_cast<std::ptrdiff_t>(k * RK::kBlockSize);
        const Bytes block(at, at + static_cast<std::ptrdiff_t>(RK::kBlockSize));
        const Bytes fields = program ? Bytes{3, static_cast<std::uint8_t>((k * 37) % 128)}
                                     : Bytes{static_cast<std::uint8_t>((k * 37) % 128)};
        out = out + test::dumpMessage(RK::kDumpCommand, fields, block);
    }
    return out;
}

TYPED_TEST(CollectionFiles, BankFilesAddOneBankAndTellItsDamagedDumps) {
    auto& c = this->c;
    constexpr bool program = std::is_same_v<TypeParam, Phantom_P_Class>;
    using RK = typename TypeParam::Traits::RecordKind;
    const Bytes raw = this->bank(3);
    const Bytes sysex = sysexBank<TypeParam>(raw, program);
    // All 128 messages have one length: 57088/128 is 446 bytes for programs, and 150656/128 is
    // 1177 for combos.
    ASSERT_EQ(sysex.size(), program ? 57088u : 150656u);
    Bytes broken = sysex;
    broken[RK::kDumpLength * 5 - 1] = 0x00;  // message 5 without its F7
    Bytes highBit = sysex;
    // Byte 100 lies in the first message, so entry 0 is the one left initialised.
    highBit[100] = 0x80;
    Bytes cutMiddle = sysex;  // message 60 loses its last 100 bytes, its F7 among them
    // The cut removes 100 bytes ending at message 60's end, so entry 59 is left initialised.
    cutMiddle.erase(cutMiddle.begin() + RK::kDumpLength * 60 - 100, cutMiddle.begin() + RK::kDumpLength * 60);
    Bytes foreign = sysex;
    foreign[RK::kDumpLength * 9 + 2] = 0x27;  // message 10 of another maker
    Bytes allCut;
    for (std::size_t k = 0; k < 128; ++k)
        allCut = allCut + Bytes(sysex.begin() + RK::kDumpLength * k, sysex.begin() + RK::kDumpLength * (k + 1) - 1);
    const std::string oneDamaged = std::string("1 damaged ") + (program ? "program" : "combo") +
                                   " dump in the file was left out.";
    struct Case {
        std::string file;
        Bytes bytes;
        bool added;
        std::vector<std::string> told;                          // empty: nothing; "*": any one message
        std::optional<std::size_t> initialised = std::nullopt;  // the entry a damaged dump leaves initialised
    };
    const std::vector<Case> cases{
        {"raw.t4b", raw, true, {}},
        {"dump.syx", sysex, true, {}},
        {"longer.t4b", raw + Bytes{0}, false, {}},
        {"last cut.syx", Bytes(sysex.begin(), sysex.end() - 1), true, {oneDamaged}, 127},
        {"middle cut.syx", cutMiddle, true, {oneDamaged}, 59},
        {"broken.syx", broken, true, {oneDamaged}, 4},
        {"highbit.syx", highBit, true, {oneDamaged}, 0},
        {"foreign.syx",
         foreign,
         false,
         {"\"foreign.syx\" is not a bank of " + std::string(program ? "program" : "combo") +
          " messages: message 10 is damaged. No bank was added."}},
        {"all cut.syx",
         allCut,
         false,
         {std::string("128 damaged ") + (program ? "program" : "combo") + " dumps in the file were left out."}},
        {"empty.syx", {}, false, {"*"}},
        {"other kind.t4b", Bytes(program ? 131072 : 51200, 0), false, {}},
        {"ab", raw, true, {}},
    };
    // A damaged entry is expected to hold this initialised record.
    typename TypeParam::Record init;
    init.INITIALIZE();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.file);
        const fs::path path = this->folder.path() / k.file;
        put(path, k.bytes);
        this->dialogs.clear();
        this->dialogs.answerFile(path.string());
        // uCount is the index of the last bank, so an added bank raises it by one.
        const long long before = c.uCount();
        c.menu_LoadBankFromFromFile();
        EXPECT_EQ(this->dialogs.asked()[0].text, TypeParam::Traits::kBankFileTitle);
        if (k.told == std::vector<std::string>{"*"})
            EXPECT_EQ(this->dialogs.messages().size(), 1u);
        else
            EXPECT_EQ(this->dialogs.messages(), k.told);
        ASSERT_EQ(c.uCount(), before + (k.added ? 1 : 0));
        if (!k.added) continue;
        // A file name shorter than 3 characters gives the bank's 1-based number instead: "ab" is
        // the seventh bank, uCount 6, so its name is "7".
        EXPECT_EQ(c.BANK_NAME.back(), k.file.size() < 3 ? std::to_string(c.uCount() + 1) : k.file);
        Bytes expected = raw;
        // For programs loaded from dumps, bytes 384 to 399 of each 400-byte entry are expected to
        // be zero.
        if (program && k.file.ends_with(".syx"))
            for (std::size_t e = 0; e < 128; ++e) std::fill_n(expected.begin() + e * 400 + 384, 16, 0);
        if (k.initialised)
            std::copy(init.Data->begin(), init.Data->end(), expected.begin() + *k.initialised * RK::kBlockSize);
        EXPECT_EQ(c.DATA.back(), expected);
    }
    // Loading bank files sends nothing to MIDI.
    EXPECT_TRUE(this->midi.sent().empty());

    // Cancelled, or the factory view: nothing.
    this->dialogs.clear();
    this->dialogs.answerFile(std::nullopt);
    c.menu_LoadBankFromFromFile();
    c.ACTIVE = false;
    c.menu_LoadBankFromFromFile();
    c.menu_LoadFromProgramBank(0);
    c.menu_LoadFromGeneticsTopOffSpring();
    EXPECT_EQ(this->dialogs.asked().size(), 1u);
    // Seven cases add a bank, so the last index is 6.
    EXPECT_EQ(c.uCount(), 6);
}

// The combo kind takes its slot from bankCombo(n) alone; bank is used only for programs.
template <class Collection>
typename Collection::Record* instrumentSlot(long long bank, long long n) {
    if constexpr (std::is_same_v<Collection, Phantom_P_Class>)
        return DM::bankProgram(bank, n);
    else
        return DM::bankCombo(n);
}

// Programs come from bank 2, lettered C, and combos from bank 0, lettered A. The bank is a copy,
// so later edits of the slot do not reach it.
TYPED_TEST(CollectionFiles, InstrumentBanksAreCopiedUnderTheirLetter) {
    auto& c = this->c;
    constexpr bool program = std::is_same_v<TypeParam, Phantom_P_Class>;
    const long long bankNumber = program ? 2 : 0;
    const Bytes source = this->bank(4);
    for (long long n = 0; n < 128; ++n) {
        instrumentSlot<TypeParam>(bankNumber, n)->SetData(this->entryOf(source, n));
    }
    c.menu_LoadFromProgramBank(bankNumber);
    ASSERT_EQ(c.uCount(), 0);
    EXPECT_EQ(c.BANK_NAME[0], program ? "Zezu4 Bank C" : "Zezu4 Bank A");
    EXPECT_EQ(c.DATA[0], source);
    // Later edits of the editor's bank stay out of the phantom bank.
    (*instrumentSlot<TypeParam>(bankNumber, 0)->Data)[0] ^= 0xFF;
    EXPECT_EQ(c.DATA[0], source);
    // A bank the instrument does not have adds nothing.
    c.menu_LoadFromProgramBank(program ? 4 : 1);
    EXPECT_EQ(c.uCount(), 0);
}

// Keepers fill banks of 128 in order, and the last bank is padded with initialised records. With
// 1001 keepers, (1001-1)/128 is 7, so there are 8 banks, and the last keeper is entry 104 of bank
// 7.
TYPED_TEST(CollectionFiles, KeepersArePackedIntoBanksOf128PaddedWithInitRecords) {
    constexpr bool program = std::is_same_v<TypeParam, Phantom_P_Class>;
    typename TypeParam::Record init;
    init.INITIALIZE();
    for (int count : {0, 5, 128, 1001}) {
        SCOPED_TRACE(count);
        TypeParam c;
        c.ACTIVE = true;
        // The declaration state is reset for each count, so keepers from an earlier count do not
        // carry over.
        DM::reset();
        auto& keepers = program ? DM::TOP_P_KidsCount : DM::TOP_C_KidsCount;
        keepers = count;
        for (int i = 0; i < count; ++i) {
            if constexpr (std::is_same_v<TypeParam, Phantom_P_Class>)
                DM::TOP_P_Kids[static_cast<std::size_t>(i)].SetData(test::counting(400, static_cast<std::uint8_t>(i)));
            else
                DM::TOP_C_Kids[static_cast<std::size_t>(i)].SetData(test::counting(1024, static_cast<std::uint8_t>(i)));
        }
        c.menu_LoadFromGeneticsTopOffSpring();
        // Keepers past the first bank land in the banks that follow.
        const long long last = count > 0 ? (count - 1) / 128 : 0;
        ASSERT_EQ(c.uCount(), last);
        EXPECT_EQ(c.BANK_NAME[0], "Top Offspring 1");
        for (long long e = 0; e < 128; ++e) {
            const Bytes expected = e < count ? test::counting(TestFixture::kRecord, static_cast<std::uint8_t>(e))
                                             : init.GetData();
            ASSERT_EQ(c.get_prgData(0, e), expected) << e;
        }
        EXPECT_EQ(c.BANK_NAME[static_cast<std::size_t>(last)], "Top Offspring " + std::to_string(last + 1));
        if (count > 0)
            EXPECT_EQ(c.get_prgData(last, (count - 1) % 128),
                      test::counting(TestFixture::kRecord, static_cast<std::uint8_t>(count - 1)));
    }
}

}  // namespace
}  // namespace vx
