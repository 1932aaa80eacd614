// The program and combo clipboards: what each add takes and refuses, that
// entries never follow their source, the captions that name the contents,
// pasting into the edit buffer, the snapshots and bank slots (the spool job,
// then end to end on the simulated instrument), and the slot-range texts.
#include "librarian/copy_buffer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "librarian/library_store.h"
#include "librarian/module_list.h"
#include "midi/midi_intake.h"
#include "records/module_gensupport.h"
#include "snapshots/q_snap_shots.h"
#include "support/editor_fixture.h"
#include "support/held_banks.h"
#include "support/wire_messages.h"
#include "sysex/zzzzz.h"
#include "transfer/bank_objects.h"
#include "transfer/list_module.h"
#include "transfer/write_spooler.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;
using test::named;

// What differs between the program and the combo clipboard in these tests.
template <class Record>
struct Twin;

// The program twin: bank slots and snapshots come from bank A (index 0), the edit buffer is
// element 0 of the program edit array, and pastes write bank C (index 2), so pastedSlot reads bank
// index 2.
template <>
struct Twin<T4_Program> {
    static Library_pClass& lib() { return Module_List::P_LIB; }
    // The slot is cast straight to an index, so callers pass only slots 0 to 127.
    static T4_Program& bankSlot(long long s) { return DM::T4_PROG[0][static_cast<std::size_t>(s)]; }
    static T4_Program& editBuffer() { return DM::T4_PRGE[0]; }
    static std::vector<T4_Program>& snaps() { return QSnapShots::SnapPrg; }
    static long long snapCount() { return QSnapShots::SnapPrgCount; }
    static void addSnapshot(const T4_Program& r) { QSnapShots::AddSnapShotPRG(r); }
    // A fresh collection bank owned by a shared_ptr, so each row's lambda keeps it alive while the
    // add receives only the raw pointer.
    static std::shared_ptr<BankpClass> collection() { return std::make_shared<BankpClass>(1); }
    // Pastes into bank C.
    static void paste(long long slot) { lib().copy_PasteToBank(2, slot); }
    static T4_Program& pastedSlot(long long s) { return DM::T4_PROG[2][static_cast<std::size_t>(s)]; }
    static void requestEdit() { lib().copy_Add_EditProgram(); }
    // The byte length of the single message that copy_PasteToEdit and SEND_Item send for a
    // program.
    static constexpr std::size_t kEditLength = 444;
};

// The combo twin: there is one combo bank, so bankSlot and pastedSlot read the same array row, and
// paste takes only a slot.
template <>
struct Twin<T4_Combo> {
    static Library_cClass& lib() { return Module_List::C_LIB; }
    static T4_Combo& bankSlot(long long s) { return DM::T4_COMB[0][static_cast<std::size_t>(s)]; }
    static T4_Combo& editBuffer() { return DM::T4_CMBE; }
    static std::vector<T4_Combo>& snaps() { return QSnapShots::SnapCmb; }
    static long long snapCount() { return QSnapShots::SnapCmbCount; }
    static void addSnapshot(const T4_Combo& r) { QSnapShots::AddSnapShotCMB(r); }
    static std::shared_ptr<BankcClass> collection() { return std::make_shared<BankcClass>(); }
    // Unlike the program paste, no bank is named; the combo paste writes row 0 of the combo bank.
    static void paste(long long slot) { lib().copy_PasteToBank(slot); }
    static T4_Combo& pastedSlot(long long s) { return DM::T4_COMB[0][static_cast<std::size_t>(s)]; }
    static void requestEdit() { lib().copy_Add_EditProgram(); }
    // The byte length of the single message that copy_PasteToEdit and SEND_Item send for a combo.
    static constexpr std::size_t kEditLength = 1176;
};

// The fixture shared by the plain and the typed tests, with helpers that fill the buffer, read the
// open spool job and count sent messages and notices.
class Clipboard : public test::EditorTest {
protected:
    // The base setup runs first so the editor exists before the intake and the copy targets are
    // installed and the held banks are filled.
    void SetUp() override {
        EditorTest::SetUp();
        MIDI_Module::installIntake();
        Module_List::installCopyTargets();
        test::fillHeldBanks();
        // Clears the log so that messages() sees only what the test body itself sends.
        midi.clearLog();
    }

    // The buffer holds entries named as given, fresh.
    template <class Record>
    static void fill(const std::vector<std::string>& names) {
        // Each record also gets a distinct second argument to named, counting up from 60 in list
        // order.
        std::vector<Record> records;
        for (std::size_t i = 0; i < names.size(); ++i)
            records.push_back(named<Record>(names[i], static_cast<std::uint8_t>(60 + i)));
        // An add whose list holds no usable record leaves the buffer as it was, so the count is
        // zeroed first; an empty name list therefore yields an empty buffer, not the previous one.
        Twin<Record>::lib().COPY_COUNT = 0;
        // A true flag starts the buffer afresh; false appends, as the tests with
        // copy_Add_OneProgram(..., false) show.
        Twin<Record>::lib().copy_Add_Programs(records, true);
    }
    template <class Record>
    static std::vector<std::string> entryNames() {
        std::vector<std::string> out;
        // Names are trimmed, so the comparisons ignore the padding of the name field.
        for (const Record& r : Twin<Record>::lib().entries()) out.push_back(r.NameTrim());
        return out;
    }
    // Null when no spool window is open; the tests read null as "the paste handed nothing over".
    static const SpoolJob* job() { return WriteSpool::window ? &WriteSpool::window->job : nullptr; }
    // Cancelling closes the window, so job() is null afterwards and the next paste starts from
    // nothing.
    static void cancel() {
        if (WriteSpool::window) WriteSpool::window->PushCAN_Action();
    }
    // Only the outgoing messages logged since the last clearLog.
    std::vector<test::Sent> messages() const { return test::sentMessages(midi); }
    std::size_t noticesNamed(const std::string& topic, const std::string& text) const {
        std::size_t n = 0;
        // The comparison adds 1 for an exact text match and 0 otherwise.
        for (const auto& notice : noticesOf(topic)) n += notice.text == text;
        return n;
    }
};

// Each TYPED_TEST runs once for programs and once for combos, reaching the type-specific parts
// through Twin.
template <class Record>
class ClipboardTwins : public Clipboard {};
using Records = ::testing::Types<T4_Program, T4_Combo>;
TYPED_TEST_SUITE(ClipboardTwins, Records);

// Copy_RangeString(true) names one entry alone, two as "first and second", three or more as "first
// ... last"; false gives only the first name. Only spaces are trimmed: other bytes pass through
// unchanged, and an empty first name leaves " ... Gamma".
TYPED_TEST(ClipboardTwins, TheRangeStringNamesTheFirstAndTheSecondOrLastEntry) {
    struct Row {
        std::vector<std::string> names;
        const char* full;
        const char* first;
    };
    const std::vector<Row> rows = {
        {{}, "", ""},
        {{"  Alpha  "}, "Alpha", "Alpha"},
        {{"  Alpha  ", "Beta "}, "Alpha and Beta", "Alpha"},
        {{"  Alpha  ", "Beta ", " Gamma"}, "Alpha ... Gamma", "Alpha"},
        {{"  Alpha  ", "Beta ", " Gamma", "Delta", "   Omega  "}, "Alpha ... Omega", "Alpha"},
        {{"", "Beta", "Gamma"}, " ... Gamma", ""},
        {{"\xC4rger\x01 ", "Caf\xE9"}, "\xC4rger\x01 and Caf\xE9", "\xC4rger\x01"},
    };
    auto& lib = Twin<TypeParam>::lib();
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.names));
        this->template fill<TypeParam>(row.names);
        // For example, "  Alpha  ", "Beta ", " Gamma" trims to Alpha and Gamma and gives "Alpha
        // ... Gamma".
        EXPECT_EQ(lib.Copy_RangeString(true), row.full);
        EXPECT_EQ(lib.Copy_RangeString(false), row.first);
    }
    // A window empties the buffer by its count: the entries beyond it are gone.
    this->template fill<TypeParam>({"One", "Two", "Three"});
    // Zeroing only the count empties the buffer; the three old entries are not revived by the
    // append that follows.
    lib.COPY_COUNT = 0;
    EXPECT_EQ(lib.Copy_RangeString(true), "");
    lib.copy_Add_OneProgram(named<TypeParam>("Four", 1), false);
    EXPECT_EQ(lib.Copy_RangeString(true), "Four");
}

// Every way into the buffer stores its own copy of the record: editing the source afterwards
// changes neither the entry nor what a paste hands the spooler.
TYPED_TEST(ClipboardTwins, EntriesKeepTheirBytesWhenTheSourceChangesAfterwards) {
    using R = TypeParam;
    using T = Twin<R>;
    // Changes a record's block in place, as an edit of a slot or buffer does.
    auto poke = [](R& r) {
        (*r.Data)[kNamePos] = 'X';
        (*r.Data)[30] ^= 0x7F;
    };
    // Each row adds the record from one kind of source, then changes that source in place.
    struct Row {
        const char* source;
        std::function<void(const R&)> copyThenChange;
    };
    const std::vector<Row> rows = {
        {"records",
         [&](const R& original) {
             std::vector<R> records{original};
             T::lib().copy_Add_Programs(records, true);
             poke(records[0]);
         }},
        {"bank slot",
         [&](const R& original) {
             // Slot 5 of bank A is overwritten, and the copy is taken from the slot itself, not
             // from original.
             T::bankSlot(5) = original;
             T::lib().copy_Add_OneProgram(T::bankSlot(5), true);
             poke(T::bankSlot(5));
         }},
        {"edit buffer",
         [&](const R& original) {
             T::editBuffer() = original;
             T::lib().copy_Add_OneProgram(T::editBuffer(), true);
             poke(T::editBuffer());
         }},
        {"snapshot",
         [&](const R& original) {
             T::addSnapshot(original);
             // The index of the snapshot just appended.
             T::lib().copy_Add_ProgramsFromSnap({T::snapCount() - 1});
             poke(T::snaps().back());
         }},
        {"library record",
         [&](const R& original) {
             Bytes block = original.GetData();
             T::lib().ClearCat(3);
             ASSERT_TRUE(T::lib().AddItem(block, 3));
             // Category 3 was cleared first, so row 0 is the block just stored.
             T::lib().copy_Add_ProgramsFromLib({0}, 3, true);
             // A rename of the stored library row stands in here for the in-place poke used by the
             // other rows.
             T::lib().set_Name(3, 0, "Changed");
         }},
        {"collection loader",
         [&](const R& original) {
             auto bank = T::collection();
             bank->PRG[7] = original;
             T::lib().copy_Add_ProgramsFromPstLoader(bank.get(), {7});
             poke(bank->PRG[7]);
         }},
        {"collection saver",
         [&](const R& original) {
             auto bank = T::collection();
             bank->PRG[127] = original;
             // Slot 127 is the last one, so the saver is also checked at the top edge of the bank.
             T::lib().copy_Add_ProgramsFromPstSaver(bank.get(), {127});
             poke(bank->PRG[127]);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.source);
        R original = named<R>("Original", 33);
        original.SetCat(3);  // the library record's category
        row.copyThenChange(original);
        // Every add here starts the buffer afresh, including the snapshot and collection adds that
        // take no flag, so each row leaves exactly one entry whatever the earlier rows left.
        const auto entries = T::lib().entries();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].GetData(), original.GetData());
        // The job item must still carry the original bytes, which shows that the paste reads the
        // entry and not the changed source.
        T::paste(0);
        ASSERT_NE(this->job(), nullptr);
        ASSERT_EQ(this->job()->items.size(), 1u);
        EXPECT_EQ(this->job()->items[0].record, original.GetData());
        // No write goes out, and the next row starts with no window open.
        this->cancel();
    }
}

// Records with no block or with a block of the wrong length, and rows or banks that do not exist,
// are skipped. When nothing usable remains, the buffer and its count stay as they were, even with
// the restart flag; one usable record still restarts the buffer.
TYPED_TEST(ClipboardTwins, UnusableSourcesAreSkippedAndNoneAtAllLeavesTheBufferAsItWas) {
    using R = TypeParam;
    using T = Twin<R>;
    auto& lib = T::lib();
    R noBlock;
    // One byte short of a whole block; longBlock is one byte over.
    R shortBlock = test::withBlock<R>(Bytes(R::kBlockSize - 1, 0));
    R longBlock = test::withBlock<R>(Bytes(R::kBlockSize + 1, 0));
    const R good = named<R>("Good", 7);
    // Category 4 is cleared and then holds one record, so only row 0 exists there.
    T::lib().ClearCat(4);
    Bytes stored = named<R>("Stored", 8).GetData();
    ASSERT_TRUE(lib.AddItem(stored, 4));
    T::addSnapshot(good);
    auto bank = T::collection();
    bank->PRG[2] = good;  // the other rows hold no block

    struct Row {
        const char* name;
        std::function<void()> add;
        std::vector<std::string> after;  // the buffer started as Kept 1, Kept 2
    };
    const std::vector<Row> rows = {
        {"records without a block or of the wrong length",
         [&] {
             lib.copy_Add_Programs({noBlock, shortBlock, longBlock}, true);
         },
         {"Kept 1", "Kept 2"}},
        {"only the whole record of a list",
         [&] {
             lib.copy_Add_Programs({noBlock, good, shortBlock}, true);
         },
         {"Good"}},
        {"one record without a block", [&] { lib.copy_Add_OneProgram(noBlock, true); }, {"Kept 1", "Kept 2"}},
        {"one short record", [&] { lib.copy_Add_OneProgram(shortBlock, false); }, {"Kept 1", "Kept 2"}},
        {"library rows past the end",
         [&] {
             // Row 0 is the only row, so 1, -1 and 99 all miss.
             lib.copy_Add_ProgramsFromLib({1, -1, 99}, 4, true);
         },
         {"Kept 1", "Kept 2"}},
        {"a category outside the library", [&] { lib.copy_Add_ProgramsFromLib({0}, 31, true); }, {"Kept 1", "Kept 2"}},
        {"library rows, one stored",
         [&] {
             // The flag is false, so the one stored row (row 0) is appended after Kept 1 and Kept
             // 2, once even though 5 is asked twice.
             lib.copy_Add_ProgramsFromLib({5, 0, 5}, 4, false);
         },
         {"Kept 1", "Kept 2", "Stored"}},
        {"snapshot rows past the list",
         [&] {
             lib.copy_Add_ProgramsFromSnap({1, -1});
         },
         {"Kept 1", "Kept 2"}},
        {"no collection bank",
         [&] {
             lib.copy_Add_ProgramsFromPstLoader(nullptr, {0, 1});
         },
         {"Kept 1", "Kept 2"}},
        {"collection rows outside the bank or empty",
         [&] {
             // -1 and 128 lie outside slots 0 to 127, and slot 0 holds no block.
             lib.copy_Add_ProgramsFromPstSaver(bank.get(), {-1, 128, 0});
         },
         {"Kept 1", "Kept 2"}},
        {"collection rows, one whole",
         [&] {
             // Only slot 2 holds a block, so Good alone replaces the buffer.
             lib.copy_Add_ProgramsFromPstLoader(bank.get(), {0, 2, 3});
         },
         {"Good"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Refilled for each row so that every row starts from the same two entries.
        this->template fill<R>({"Kept 1", "Kept 2"});
        row.add();
        EXPECT_EQ(this->template entryNames<R>(), row.after);
        EXPECT_EQ(lib.COPY_COUNT, static_cast<long long>(row.after.size()));
    }
}

// The program overloads that take a bank number look up Module_List::P5P_Bank by that number; the
// combo overloads use the single P5C_Bank. A number outside the table, or a bank that is not
// stored, leaves the buffer untouched.
TEST_F(Clipboard, TheStoredCollectionBanksAreFoundByNumberAndAMissingOneChangesNothing) {
    auto banks = std::make_shared<BankpClass>(3);
    banks->PRG[9] = named<T4_Program>("From D", 2);
    Module_List::P5P_Bank[3] = banks;
    auto combos = std::make_shared<BankcClass>();
    combos->PRG[4] = named<T4_Combo>("From combos", 3);
    Module_List::P5C_Bank = combos;

    // -1 and 11 lie outside the table, and no bank was stored at 2 in this test.
    for (long long bank : {-1LL, 2LL, 11LL}) {
        fill<T4_Program>({"Kept"});
        Module_List::P_LIB.copy_Add_ProgramsFromPstLoader(bank, {9});
        EXPECT_EQ(entryNames<T4_Program>(), std::vector<std::string>{"Kept"}) << bank;
    }
    Module_List::P_LIB.copy_Add_ProgramsFromPstSaver(3, {9});
    EXPECT_EQ(entryNames<T4_Program>(), std::vector<std::string>{"From D"});
    // The combo loader takes rows only and reads P5C_Bank.
    Module_List::C_LIB.copy_Add_ProgramsFromPstLoader({4});
    EXPECT_EQ(entryNames<T4_Combo>(), std::vector<std::string>{"From combos"});
    // With the combo bank gone, the saver finds nothing, so "From combos" is kept.
    Module_List::P5C_Bank.reset();
    Module_List::C_LIB.copy_Add_ProgramsFromPstSaver({4});
    EXPECT_EQ(entryNames<T4_Combo>(), std::vector<std::string>{"From combos"});
}

// The buffer has no small fixed limit: 10002 copies plus one appended entry give a count of 10003.
TEST_F(Clipboard, HoldsFarMoreThanTenThousandEntriesAndRestartDropsThemAll) {
    const T4_Program one = named<T4_Program>("Many", 5);
    const std::vector<T4_Program> many(10'002, one);
    Module_List::P_LIB.copy_Add_Programs(many, true);
    Module_List::P_LIB.copy_Add_OneProgram(named<T4_Program>("Last", 6), false);
    EXPECT_EQ(Module_List::P_LIB.COPY_COUNT, 10'003);
    EXPECT_EQ(Module_List::P_LIB.Copy_RangeString(true), "Many ... Last");

    // A restart after a longer copy: a paste of the two new entries never reaches an older third.
    fill<T4_Program>({"New 1", "New 2"});
    Module_List::P_LIB.copy_PasteToBank(0, 0);
    ASSERT_NE(job(), nullptr);
    ASSERT_EQ(job()->items.size(), 2u);
    // "Transmitting... " + FormatPrg(0, 1) = "A: 002" + two spaces + Name(), which is the
    // untrimmed name "New 2" padded to 16 characters.
    EXPECT_EQ(job()->items[1].progress, "Transmitting... A: 002  New 2           ");
}

// Paste into bank slots: the spool job the paste hands over, before any OK.
struct PasteRow {
    const char* name;
    long long bank;  // programs only
    long long slot;
    int entries;
    std::vector<long long> slots;  // job items, entry k for slots[k]; empty: no job
    const char* title;
    const char* question;
};

// The paste gives one spool item per entry, from the named slot upward, and stops at slot 127.
// Entry k goes to slot + k in the named bank. Nothing is sent and no bank changes before OK; a
// bank or slot out of range, or an empty buffer, gives no job and no spooler notice.
TEST_F(Clipboard, APasteIntoProgramSlotsHandsTheSpoolerOneItemPerSlotInTheBankItNames) {
    // B-127 with three entries gets only slots 126 and 127. One item uses the singular title and
    // "label name", where the name is the slot's current held name; more items use "first  . . .
    // last".
    const std::vector<PasteRow> rows = {
        {"B-127, three entries", 1, 126, 3, {126, 127}, "Write/Replace Programs: ", "B-127  . . . B-128 in the Bank?"},
        {"D-128, one entry", 3, 127, 1, {127}, "Write/Replace Program: ", "D-128 Held D-128 in the Bank?"},
        {"C-11, two entries", 2, 10, 2, {10, 11}, "Write/Replace Programs: ", "C-11  . . . C-12 in the Bank?"},
        {"A-1, five entries", 0, 0, 5, {0, 1, 2, 3, 4}, "Write/Replace Programs: ", "A-1  . . . A-5 in the Bank?"},
        {"slot -1", 0, -1, 2, {}, "", ""},
        {"slot 128", 0, 128, 2, {}, "", ""},
        {"bank 4", 4, 0, 2, {}, "", ""},
        {"bank -1", -1, 0, 2, {}, "", ""},
        {"empty buffer", 0, 0, 0, {}, "", ""},
    };
    Program_Module::Cur_SBn = 0;  // the paste writes the bank it names, not the current one
    for (const PasteRow& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> names;
        for (int k = 0; k < row.entries; ++k) names.push_back("Paste " + std::to_string(k));
        fill<T4_Program>(names);
        const auto entries = Module_List::P_LIB.entries();
        // A copy of all four banks, used to prove that handing over the job writes no slot.
        const auto before = DM::T4_PROG;
        // Counted before the paste, so an invalid paste can be shown to add no spooler notice.
        const std::size_t spoolerNotices = noticesOf(WriteSpooler::kTopic).size();

        Module_List::P_LIB.copy_PasteToBank(row.bank, row.slot);

        if (row.slots.empty()) {
            EXPECT_EQ(job(), nullptr);
            EXPECT_EQ(noticesOf(WriteSpooler::kTopic).size(), spoolerNotices);
            continue;
        }
        ASSERT_NE(job(), nullptr);
        EXPECT_EQ(job()->kind, SpoolKind::Program);
        EXPECT_EQ(job()->lineA, row.title);
        EXPECT_EQ(job()->lineB, row.question);
        ASSERT_EQ(job()->items.size(), row.slots.size());
        for (std::size_t k = 0; k < row.slots.size(); ++k) {
            const SpoolItem& item = job()->items[k];
            EXPECT_EQ(item.bank, row.bank);
            EXPECT_EQ(item.slot, row.slots[k]);
            EXPECT_EQ(item.record, entries[k].GetData());
            EXPECT_EQ(item.message, ZZZZZ::Format_Doviz_Program(entries[k], row.bank, row.slots[k]));
            // For example, B-127's progress is "Transmitting... " + FormatPrg(1, 126) + "  " + the
            // entry's padded name.
            EXPECT_EQ(item.progress, "Transmitting... " + Module_GenSupport::FormatPrg(row.bank, row.slots[k]) + "  " +
                                         entries[k].Name());
        }
        // Only OK starts sending, so the wire is still quiet here.
        EXPECT_TRUE(messages().empty());
        for (std::size_t b = 0; b < 4; ++b)
            for (std::size_t s = 0; s < 128; ++s) ASSERT_EQ(*DM::T4_PROG[b][s].Data, *before[b][s].Data);
        cancel();
        EXPECT_EQ(job(), nullptr);
    }
    EXPECT_TRUE(messages().empty());
}

// Combo slots are labelled with plain one-based numbers (slot 4 is "5"), yet the titles say
// Programs, the same as for programs. Items stop at slot 127, and the message is formatted with
// bank 0.
TEST_F(Clipboard, APasteIntoComboSlotsCountsPlainNumbersUnderTheProgramTitles) {
    const std::vector<PasteRow> rows = {
        {"5, three entries", 0, 4, 3, {4, 5, 6}, "Write/Replace Programs: ", "5  . . . 7 in the Bank?"},
        {"128, one entry", 0, 127, 1, {127}, "Write/Replace Program: ", "128 Held 128 in the Bank?"},
        {"127, four entries", 0, 126, 4, {126, 127}, "Write/Replace Programs: ", "127  . . . 128 in the Bank?"},
        {"slot -1", 0, -1, 2, {}, "", ""},
        {"slot 128", 0, 128, 2, {}, "", ""},
        {"empty buffer", 0, 3, 0, {}, "", ""},
    };
    for (const PasteRow& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> names;
        for (int k = 0; k < row.entries; ++k) names.push_back("Combo " + std::to_string(k));
        fill<T4_Combo>(names);
        const auto entries = Module_List::C_LIB.entries();

        Module_List::C_LIB.copy_PasteToBank(row.slot);

        if (row.slots.empty()) {
            EXPECT_EQ(job(), nullptr);
            continue;
        }
        ASSERT_NE(job(), nullptr);
        EXPECT_EQ(job()->kind, SpoolKind::Combo);
        EXPECT_EQ(job()->lineA, row.title);
        EXPECT_EQ(job()->lineB, row.question);
        ASSERT_EQ(job()->items.size(), row.slots.size());
        for (std::size_t k = 0; k < row.slots.size(); ++k) {
            const SpoolItem& item = job()->items[k];
            EXPECT_EQ(item.slot, row.slots[k]);
            EXPECT_EQ(item.record, entries[k].GetData());
            EXPECT_EQ(item.message, ZZZZZ::Format_Doviz_Combo(entries[k], 0, row.slots[k]));
            EXPECT_EQ(item.progress,
                      "Transmitting... " + Module_GenSupport::FormatCmb(row.slots[k]) + "  " + entries[k].Name());
        }
        cancel();
    }
    EXPECT_TRUE(messages().empty());
}

// After a cancel, a new paste builds its job only from the current entries; none of the first
// paste's three items carry over.
TEST_F(Clipboard, ASecondPasteStartsAFreshJob) {
    fill<T4_Program>({"First 1", "First 2", "First 3"});
    Module_List::P_LIB.copy_PasteToBank(1, 20);
    ASSERT_EQ(job()->items.size(), 3u);
    cancel();
    fill<T4_Program>({"Second"});
    Module_List::P_LIB.copy_PasteToBank(1, 20);
    ASSERT_NE(job(), nullptr);
    ASSERT_EQ(job()->items.size(), 1u);
    // B: 021 is slot 20 shown one-based, and the single-item question names the slot's held name.
    EXPECT_EQ(job()->items[0].progress, "Transmitting... B: 021  Second          ");
    EXPECT_EQ(job()->lineB, "B-21 Held B-21 in the Bank?");
}

// Format_BankProg gives the bank letter and the one-based slot, and "" for a bank outside 0 to 3.
// The range strings clamp banks to 0 to 3 and slots to 0 to 127.
TEST_F(Clipboard, TheSlotFormattersLabelClampAndJoin) {
    EXPECT_EQ(Module_List::Format_BankProg(0, 0), "A-1");
    EXPECT_EQ(Module_List::Format_BankProg(1, 4), "B-5");
    EXPECT_EQ(Module_List::Format_BankProg(3, 127), "D-128");
    EXPECT_EQ(Module_List::Format_BankProg(4, 5), "");
    EXPECT_EQ(Module_List::Format_BankProg(-1, 5), "");

    DM::T4_PROG[0][4].SetName("Soft Bell");
    DM::T4_PROG[0][5].SetName(" Glass Bell");
    DM::T4_PROG[0][9].SetName("Low Drone");
    DM::T4_PROG[1][5].SetName("Bright Keys");
    DM::T4_COMB[0][4].SetName("Strings");
    DM::T4_COMB[0][9].SetName("Choir");
    struct Row {
        std::string got;
        std::string expected;
    };
    // One slot gives "A: 005  " plus the name padded to 16 characters. When the end slot index is
    // the start index plus one, in any bank, the form is "X and Y"; otherwise it is "X... to Y".
    // In the two-slot forms a name keeps its leading spaces but loses its padding.
    const std::vector<Row> rows = {
        {Module_List::String_Program_Range(0, 4, 0, 4), "A: 005  Soft Bell       "},
        {Module_List::String_Program_Range(0, 4, 0, 5), "A: 005  Soft Bell and A: 006   Glass Bell"},
        {Module_List::String_Program_Range(0, 4, 0, 9), "A: 005  Soft Bell... to A: 010  Low Drone"},
        {Module_List::String_Program_Range(0, 4, 1, 5), "A: 005  Soft Bell and B: 006  Bright Keys"},
        {Module_List::String_Program_Range(1, 5, 0, 4), "B: 006  Bright Keys... to A: 005  Soft Bell"},
        {Module_List::String_Program_Range(-1, 200, 9, -3), Module_List::String_Program_Range(0, 127, 3, 0)},
        {Module_List::String_Program_Range(0, 127, 3, 0), "A: 128  Held A-128... to D: 001  Held D-1"},
        {Module_List::String_Combo_Range(4, 4), "005  Strings         "},
        {Module_List::String_Combo_Range(4, 5), "005  Strings and 006  Held 6"},
        {Module_List::String_Combo_Range(4, 9), "005  Strings... to 010  Choir"},
        {Module_List::String_Combo_Range(130, 4), Module_List::String_Combo_Range(127, 4)},
        {Module_List::String_Combo_Range(127, 4), "128  Held 128... to 005  Strings"},
    };
    // The index is streamed so that a failure points at its row.
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].got, rows[i].expected) << "row " << i;

    // A slot without a block names nobody and breaks nothing.
    DM::T4_PROG[2][0] = T4_Program{};
    // A slot without a block gives an empty name after the label, and nothing throws.
    EXPECT_EQ(Module_List::String_Program_Range(2, 0, 2, 0), "C: 001  ");
    // The form is label + " " + name + " in the Bank?", so an empty name leaves two spaces.
    EXPECT_EQ(Module_List::Question_WriteProgram(2, 0, 0).text, "C-1  in the Bank?");
}

// An end-to-end run on the simulated instrument: OK sends the first item at once and commits it to
// the bank; the rest follow as the clock runs. Each item's bank was fixed at paste time, so
// changing the current bank meanwhile does not redirect them.
TEST_F(Clipboard, PastedProgramsReachTheInstrumentAndTheBankTheyNameAsEachMessageLeaves) {
    fill<T4_Program>({});
    // A restart with A-1, then an append of A-2: two entries.
    Module_List::P_LIB.copy_Add_OneProgram(DM::T4_PROG[0][0], true);
    Module_List::P_LIB.copy_Add_OneProgram(DM::T4_PROG[0][1], false);
    const auto copied = Module_List::P_LIB.entries();
    const auto bankD = DM::T4_PROG[3];
    const Bytes heldC12 = *DM::T4_PROG[2][11].Data;
    // The current bank is D, which the paste to C must leave untouched.
    Program_Module::Cur_SBn = 3;
    instrument->clearReceived();

    Module_List::P_LIB.copy_PasteToBank(2, 10);
    auto spooler = WriteSpool::window;
    ASSERT_NE(spooler, nullptr);
    EXPECT_EQ(spooler->Label_B, "C-11  . . . C-12 in the Bank?");
    // Pressing OK sends one message and writes C-11 at once, while C-12 still holds its old data.
    spooler->PushOK_Action();
    // The first message is out and committed; a bank change before the second still lands it in C.
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(*DM::T4_PROG[2][10].Data, copied[0].GetData());
    EXPECT_EQ(*DM::T4_PROG[2][11].Data, heldC12);
    Program_Module::Cur_SBn = 0;
    // Advancing the clock lets the spooler send the second item.
    clock.advance(1000);

    const auto sent = messages();
    ASSERT_EQ(sent.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        // Each program write is 446 bytes, with the bank at byte 4 and the slot at byte 5, as
        // checked here.
        ASSERT_EQ(sent[k].bytes.size(), 446u);
        EXPECT_EQ(sent[k].bytes[3], 0x02);
        EXPECT_EQ(sent[k].bytes[4], 2);
        EXPECT_EQ(sent[k].bytes[5], 10 + k);
        // The instrument stores the program in the form test::keptByInstrument gives, while the
        // editor's bank holds the copied bytes themselves.
        EXPECT_EQ(instrument->programs[2][10 + k], test::keptByInstrument(copied[k].GetData()));
        EXPECT_EQ(*DM::T4_PROG[2][10 + k].Data, copied[k].GetData());
    }
    for (std::size_t s = 0; s < 128; ++s) ASSERT_EQ(*DM::T4_PROG[3][s].Data, *bankD[s].Data);
    EXPECT_EQ(noticesNamed(WriteSpooler::kTopic, "closed"), 1u);
    ASSERT_FALSE(events.empty());
    // After the job, the list shows bank C once; 892 bytes is 2 messages × 446.
    EXPECT_EQ(events.back(), "list.DisplayPRG(2,0) after 892 bytes");

    // Cancel: nothing on the wire, nothing in the bank.
    midi.clearLog();
    const auto bankC = DM::T4_PROG[2];
    // Slot 40 of bank C, then cancel at once: after a full second, nothing is sent and bank C is
    // unchanged.
    Module_List::P_LIB.copy_PasteToBank(2, 40);
    WriteSpool::window->PushCAN_Action();
    clock.advance(1000);
    EXPECT_TRUE(messages().empty());
    for (std::size_t s = 0; s < 128; ++s) ASSERT_EQ(*DM::T4_PROG[2][s].Data, *bankC[s].Data);
}

// The combo run: the entries are combo slots 3 and 7, and they are pasted at 10.
TEST_F(Clipboard, PastedCombosReachTheInstrumentAndTheComboBank) {
    Module_List::C_LIB.copy_Add_OneProgram(DM::T4_COMB[0][3], true);
    Module_List::C_LIB.copy_Add_OneProgram(DM::T4_COMB[0][7], false);
    const auto copied = Module_List::C_LIB.entries();
    Module_List::C_LIB.copy_PasteToBank(10);
    ASSERT_NE(WriteSpool::window, nullptr);
    EXPECT_TRUE(messages().empty());
    // Slot 10 still holds its own held data until OK.
    EXPECT_NE(*DM::T4_COMB[0][10].Data, copied[0].GetData());
    WriteSpool::window->PushOK_Action();
    clock.advance(1000);

    const auto sent = messages();
    ASSERT_EQ(sent.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        // Each combo write is 1177 bytes, with the slot at byte 4; the instrument keeps the combo
        // bytes unchanged.
        ASSERT_EQ(sent[k].bytes.size(), 1177u);
        EXPECT_EQ(sent[k].bytes[3], 0x22);
        EXPECT_EQ(sent[k].bytes[4], 10 + k);
        EXPECT_EQ(instrument->combos[10 + k], copied[k].GetData());
        EXPECT_EQ(*DM::T4_COMB[0][10 + k].Data, copied[k].GetData());
    }
    EXPECT_EQ(noticesNamed(WriteSpooler::kTopic, "closed"), 1u);
    // The combo list is told to redisplay once for the whole job.
    EXPECT_EQ(noticesOf(List_Module::kDisplayCmbTopic).size(), 1u);

    midi.clearLog();
    // Cancelling a paste at 60 sends nothing and leaves slot 60 as it was.
    Module_List::C_LIB.copy_PasteToBank(60);
    WriteSpool::window->PushCAN_Action();
    clock.advance(1000);
    EXPECT_TRUE(messages().empty());
    EXPECT_NE(*DM::T4_COMB[0][60].Data, copied[0].GetData());
}

// Asking for the instrument's edit buffer changes nothing until the dump arrives; the reply then
// replaces the whole buffer with one entry. That entry is a copy, so a later in-place edit or a
// second dump does not reach it, and a request that is never answered leaves it alone.
TYPED_TEST(ClipboardTwins, TheInstrumentsEditBufferBecomesTheOnlyEntryAndStaysWhenTheBufferIsEditedLater) {
    using T = Twin<TypeParam>;
    this->template fill<TypeParam>({"Old 1", "Old 2"});
    TypeParam sound = named<TypeParam>("On the panel", 77);
    // The simulated instrument holds a program in its kept form, but a combo as plain bytes.
    if constexpr (std::same_as<TypeParam, T4_Program>)
        this->instrument->programEdit = test::InstrumentCore::asKept(sound.GetData());
    else
        this->instrument->comboEdit = sound.GetData();

    T::requestEdit();
    EXPECT_EQ(T::lib().COPY_COUNT, 2) << "nothing changes before the reply";
    // 100 ms on the test clock is enough for the reply to arrive.
    this->clock.advance(100);
    ASSERT_EQ(this->template entryNames<TypeParam>(), std::vector<std::string>{"On the panel"});
    const Bytes copied = T::lib().entries()[0].GetData();
    // The same dump also updates the editor's edit buffer, byte for byte.
    EXPECT_EQ(copied, T::editBuffer().GetData());

    // The edit buffer changes in place and by a second dump: the entry stays.
    (*T::editBuffer().Data)[kNamePos] = 'Z';
    if constexpr (std::same_as<TypeParam, T4_Program>) {
        this->instrument->programEdit[kNamePos] = 'Q';
        this->instrument->send(this->instrument->programEditDump());
    } else {
        this->instrument->comboEdit[kNamePos] = 'Q';
        this->instrument->send(this->instrument->comboEditDump());
    }
    // The second dump replaces the editor's buffer (its name now starts with 'Q'), but not the
    // copied entry.
    this->clock.advance(100);
    EXPECT_EQ(T::editBuffer().Name()[0], 'Q');
    EXPECT_EQ(T::lib().entries()[0].GetData(), copied);

    // No reply: the buffer stays as it was.
    this->instrument->silent = true;
    // Silent instrument: even 2000 ms brings no reply, and the entry stays.
    T::requestEdit();
    this->clock.advance(2000);
    EXPECT_EQ(T::lib().entries()[0].GetData(), copied);
}

// copy_PasteToEdit sends one message holding only the first entry and makes it the edit buffer.
// copy_PasteToSnaps appends every entry in order, with one beep notice each. With a count of 0,
// neither call sends or adds anything.
TYPED_TEST(ClipboardTwins, PasteToEditSendsTheFirstEntryAndPasteToSnapsAddsEveryEntryInOrder) {
    using T = Twin<TypeParam>;
    this->template fill<TypeParam>({"Snap A", "Snap B", "Snap C"});
    const auto entries = T::lib().entries();
    T::lib().copy_PasteToEdit();
    const auto sent = this->messages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].bytes.size(), T::kEditLength);
    EXPECT_EQ(T::editBuffer().GetData(), entries[0].GetData());

    const long long before = T::snapCount();
    const std::size_t beeps = this->noticesOf(QSnapShots::kBeepTopic).size();
    // Three entries give three snapshots and three beeps, after the count noted in before.
    T::lib().copy_PasteToSnaps();
    ASSERT_EQ(T::snapCount(), before + 3);
    EXPECT_EQ(this->noticesOf(QSnapShots::kBeepTopic).size(), beeps + 3);
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_EQ(T::snaps()[static_cast<std::size_t>(before) + k].GetData(), entries[k].GetData());

    // An empty buffer does neither.
    this->midi.clearLog();
    // Only the count is zeroed; the old entries are still stored but are no longer pasted.
    T::lib().COPY_COUNT = 0;
    T::lib().copy_PasteToEdit();
    T::lib().copy_PasteToSnaps();
    EXPECT_TRUE(this->messages().empty());
    EXPECT_EQ(T::snapCount(), before + 3);
}

// SEND_Item(row, category) sends a stored row to the edit buffer as one message. A row past the
// end, a negative row or an empty category sends nothing.
TYPED_TEST(ClipboardTwins, SendItemSendsAStoredRowAndNothingForARowPastTheEnd) {
    using T = Twin<TypeParam>;
    Bytes stored = named<TypeParam>("In the library", 21).GetData();
    ASSERT_TRUE(T::lib().AddItem(stored, 6));
    // Category 6 holds a single row here, so row 1 lies past the end.
    T::lib().SEND_Item(1, 6);
    T::lib().SEND_Item(0, 7);
    T::lib().SEND_Item(-1, 6);
    EXPECT_TRUE(this->messages().empty());
    // Row 0 sends one message of the edit length and sets the edit buffer to the stored bytes.
    T::lib().SEND_Item(0, 6);
    const auto sent = this->messages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].bytes.size(), T::kEditLength);
    EXPECT_EQ(T::editBuffer().GetData(), stored);
}

}  // namespace
}  // namespace vx
