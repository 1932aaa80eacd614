// Library records written into bank slots and initial records written into
// chosen slots: the spool job each routine hands over, what it refuses, the
// re-selection after an initialisation, and both end to end on the simulated
// instrument.
#include "librarian/module_list.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "librarian/library_store.h"
#include "librarian/timer_sel_cur.h"
#include "midi/midi_intake.h"
#include "params/program_module.h"
#include "support/editor_fixture.h"
#include "support/held_banks.h"
#include "support/wire_messages.h"
#include "sysex/zzzzz.h"
#include "transfer/write_spooler.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;
using test::named;

// SetUp fills both categories with twelve rows each. Category + 1 of each kind gets one extra
// "Other" row, so a write that read past row 11 would pick up that row instead of failing.
constexpr long long kProgramCat = 5;
constexpr long long kComboCat = 4;
// Row indices 0 to 11 are valid, so the value 12 itself serves as the first out-of-range row in
// the refusal table below.
constexpr int kLibraryRows = 12;

// "Lib 00" ... "Lib 11": a row's name says which library row it is.
std::string rowName(int row) { return "Lib " + std::string(row < 10 ? "0" : "") + std::to_string(row); }

// What differs between the program and the combo routines in these tests.
template <class Record>
struct Twin;

// For programs, the writes go to the program library and the program spool kind. The target is the
// bank that is current when the write runs, which SetUp sets to 1.
template <>
struct Twin<T4_Program> {
    static Library_pClass& lib() { return Module_List::P_LIB; }
    static constexpr long long kCat = kProgramCat;
    static constexpr SpoolKind kKind = SpoolKind::Program;
    // The fixed "Title" and "Question" strings are checked to come back as the job's lineA and
    // lineB.
    static void write(long long first, long long last, long long cat, const std::vector<long long>& indices) {
        Module_List::EXE_Write_ProgramsFromLib(first, last, cat, "Title", "Question", indices);
    }
    // The writes go to the current bank: B here.
    static constexpr long long kBank = 1;
    // Slots are zero-based but labels are one-based, with a bank letter and three digits: slot 9
    // gives "B: 010".
    static std::string label(long long slot) { return "B: " + three(slot + 1); }
    // This is the exact bytes the spool item must carry for the record in this slot of bank kBank.
    static Bytes message(const T4_Program& r, long long slot) { return ZZZZZ::Format_Doviz_Program(r, kBank, slot); }
    static const T4_Program& slot(long long s) { return DM::T4_PROG[kBank][static_cast<std::size_t>(s)]; }
    // The number is left-padded with zeros to three digits, for example 7 becomes "007". It is
    // only called with slot + 1, which is 1 to 128, so it never has more than three digits.
    static std::string three(long long n) {
        std::string t = std::to_string(n);
        return std::string(3 - t.size(), '0') + t;
    }
};

// Combos live in a single bank 0, so the label has no bank letter: slot 126 shows as "127".
template <>
struct Twin<T4_Combo> {
    static Library_cClass& lib() { return Module_List::C_LIB; }
    static constexpr long long kCat = kComboCat;
    static constexpr SpoolKind kKind = SpoolKind::Combo;
    static void write(long long first, long long last, long long cat, const std::vector<long long>& indices) {
        Module_List::EXE_Write_CombosFromLib(first, last, cat, "Title", "Question", indices);
    }
    static constexpr long long kBank = 0;
    static std::string label(long long slot) { return Twin<T4_Program>::three(slot + 1); }
    static Bytes message(const T4_Combo& r, long long slot) { return ZZZZZ::Format_Doviz_Combo(r, 0, slot); }
    static const T4_Combo& slot(long long s) { return DM::T4_COMB[0][static_cast<std::size_t>(s)]; }
};

// One message on the wire: a SysEx message from its pieces, or a channel message.
std::vector<Bytes> wireMessages(const LoopbackBackend& midi) {
    std::vector<Bytes> out;
    for (const auto& e : midi.log()) {
        // Only sends count, and an empty send could not be classified, so it is skipped.
        if (e.op != LoopbackBackend::Op::Send || e.bytes.empty()) continue;
        // A status byte (0x80 or above) other than the SysEx end byte 0xF7 opens a new message.
        // Data bytes and 0xF7 extend the current one, which rejoins a SysEx message sent in
        // pieces.
        if (e.bytes[0] >= 0x80 && e.bytes[0] != 0xF7) out.emplace_back();
        // If the log begins with a continuation piece, this gives it a message to join rather than
        // indexing an empty vector.
        if (out.empty()) out.emplace_back();
        out.back().insert(out.back().end(), e.bytes.begin(), e.bytes.end());
    }
    return out;
}

// The Program Data and Combo Data messages among them.
std::vector<Bytes> writesOnly(const std::vector<Bytes>& messages) {
    std::vector<Bytes> out;
    for (const Bytes& m : messages)
        if (m.size() > 3 && m[0] == 0xF0 && (m[3] == 0x02 || m[3] == 0x22)) out.push_back(m);
    return out;
}

class BankWrites : public test::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // Messages sent by the simulated instrument must reach the editor. The end-to-end program
        // test relies on this when the instrument switches bank mid-job.
        MIDI_Module::installIntake();
        test::fillHeldBanks();
        for (int row = 0; row < kLibraryRows; ++row) {
            // Seeds 100 to 111 give every row a distinct record as well as a distinct name.
            addToLibrary<T4_Program>(kProgramCat, rowName(row), static_cast<std::uint8_t>(100 + row));
            addToLibrary<T4_Combo>(kComboCat, rowName(row), static_cast<std::uint8_t>(100 + row));
        }
        // A neighbouring category, so that a write cannot read past its own.
        addToLibrary<T4_Program>(kProgramCat + 1, "Other", 7);
        addToLibrary<T4_Combo>(kComboCat + 1, "Other", 7);
        // This makes bank B current, which is what Twin<T4_Program>::kBank expects.
        Program_Module::Cur_SBn = 1;
        // The log is cleared so that traffic from setup never shows up in a test's wire checks.
        midi.clearLog();
    }

    template <class Record>
    static void addToLibrary(long long cat, const std::string& name, std::uint8_t seed) {
        Bytes block = named<Record>(name, seed).GetData();
        // ASSERT inside a void helper only leaves the helper, so a failed AddItem still lets SetUp
        // continue.
        ASSERT_TRUE(Twin<Record>::lib().AddItem(block, cat));
    }
    template <class Record>
    static Record libraryRecord(long long cat, long long index) {
        return test::withBlock<Record>(Twin<Record>::lib().getItem(index, cat));
    }
    // This is null whenever no spool window is open, which is how a refused write is recognised.
    static const SpoolJob* job() { return WriteSpool::window ? &WriteSpool::window->job : nullptr; }
    static void cancel() {
        // Cancel is pressed only if a window exists, so it may follow a refused write as well.
        if (WriteSpool::window) WriteSpool::window->PushCAN_Action();
    }
    // OK, then every further message on the spool timer.
    void confirm() {
        ASSERT_NE(WriteSpool::window, nullptr);
        WriteSpool::window->PushOK_Action();
        // 5000 ms is taken to be long enough for every queued message to go out; the window must
        // then have closed itself.
        clock.advance(5000);
        ASSERT_EQ(WriteSpool::window, nullptr);
    }
    // The re-selections the instrument was sent once the re-select delay had
    // passed: "program" for a bank select and program change, "combo" for a
    // program change alone. The log is emptied.
    std::vector<std::string> selections() {
        // Advancing the clock by the delay first lets any pending re-selection reach the log
        // before it is read.
        clock.advance(TimerSelCur::kDelayMs);
        std::vector<std::string> kinds;
        bool bankSelect = false;
        for (const Bytes& m : wireMessages(midi)) {
            // A three-byte control change on controller 32 (the bank-select LSB) marks the next
            // program change as a program re-selection.
            if (m.size() == 3 && (m[0] & 0xF0) == 0xB0 && m[1] == 32) bankSelect = true;
            if ((m[0] & 0xF0) == 0xC0) {
                kinds.push_back(bankSelect ? "program" : "combo");
                // The flag is reset so that a later bare program change is counted as a combo
                // re-selection.
                bankSelect = false;
            }
        }
        midi.clearLog();
        return kinds;
    }
};

template <class Record>
class LibraryWriteTwins : public BankWrites {};
using Records = ::testing::Types<T4_Program, T4_Combo>;
TYPED_TEST_SUITE(LibraryWriteTwins, Records);

// Library rows written from a bank row: the job handed over, before any OK.
struct WriteRow {
    const char* name;
    long long first;
    long long last;
    long long cat;  // -1: the kind's own test category
    std::vector<long long> indices;
    // Each pair says which slot takes which library row, in the order the job must list them. For
    // example, {10, 2} means slot 10 receives row 2.
    std::vector<std::pair<long long, long long>> items;  // (slot, library row); empty: no job
};

TYPED_TEST(LibraryWriteTwins, EachSlotOfTheRangeTakesTheLibraryRowListedForItOrNothingIsQueued) {
    using T = Twin<TypeParam>;
    // Extra listed rows are ignored. The "slot 126" case lists five rows but fills only slots 126
    // and 127 with rows 0 and 1. Too few rows, a bad row, a bad slot or a bad category refuses the
    // whole write.
    const std::vector<WriteRow> rows = {
        {"rows 2, 7, 9 from slot 10", 10, 12, -1, {2, 7, 9}, {{10, 2}, {11, 7}, {12, 9}}},
        {"slot 126, five rows cut at 127", 126, 127, -1, {0, 1, 2, 3, 4}, {{126, 0}, {127, 1}}},
        {"slot 127, several rows", 127, 127, -1, {4, 5, 6}, {{127, 4}}},
        {"the last row into the first slot", 0, 0, -1, {11}, {{0, 11}}},
        {"a row listed twice", 20, 21, -1, {3, 3}, {{20, 3}, {21, 3}}},
        {"first after last", 12, 10, -1, {2, 7, 9}, {}},
        {"fewer rows than slots", 10, 12, -1, {2, 7}, {}},
        {"a row past the category's end", 10, 12, -1, {2, 7, kLibraryRows}, {}},
        {"a negative row", 10, 11, -1, {-1, 2}, {}},
        {"an empty category", 10, 10, 20, {0}, {}},
        {"category 31", 10, 10, 31, {0}, {}},
        {"slot -1", -1, 0, -1, {0, 1}, {}},
        {"slot 128", 127, 128, -1, {0, 1}, {}},
    };
    // Every job is cancelled, so the library, the target bank and the combo bank must end exactly
    // as captured here.
    const Bytes libraryBefore = T::lib().file_Collect();
    const auto bankBefore = DM::T4_PROG[T::kBank];
    const auto combosBefore = DM::T4_COMB[0];
    for (const WriteRow& row : rows) {
        SCOPED_TRACE(row.name);
        // A negative cat in the table means the kind's own category; 20 and 31 are used as-is.
        const long long cat = row.cat < 0 ? T::kCat : row.cat;
        // Counting beforehand shows that a refused write adds no spooler notice either.
        const std::size_t spoolerNotices = this->noticesOf(WriteSpooler::kTopic).size();

        T::write(row.first, row.last, cat, row.indices);

        if (row.items.empty()) {
            EXPECT_EQ(this->job(), nullptr);
            EXPECT_EQ(this->noticesOf(WriteSpooler::kTopic).size(), spoolerNotices);
            continue;
        }
        ASSERT_NE(this->job(), nullptr);
        EXPECT_EQ(this->job()->kind, T::kKind);
        EXPECT_EQ(this->job()->lineA, "Title");
        EXPECT_EQ(this->job()->lineB, "Question");
        ASSERT_EQ(this->job()->items.size(), row.items.size());
        for (std::size_t k = 0; k < row.items.size(); ++k) {
            const auto [slot, libraryRow] = row.items[k];
            const SpoolItem& item = this->job()->items[k];
            const auto record = this->template libraryRecord<TypeParam>(cat, libraryRow);
            EXPECT_EQ(item.bank, T::kBank);
            EXPECT_EQ(item.slot, slot);
            EXPECT_EQ(item.record, record.GetData());
            EXPECT_EQ(item.message, T::message(record, slot));
            // The progress text is the label, two blanks, the row's name and ten blanks. Test
            // names are six characters, so the ten blanks make sixteen. Slot 10 with row 2 gives
            // "Transmitting... B: 011  Lib 02" followed by ten blanks.
            EXPECT_EQ(item.progress, "Transmitting... " + T::label(slot) + "  " +
                                         rowName(static_cast<int>(libraryRow)) + std::string(10, ' '));
        }
        // The job is cancelled before the next row, so each row's job is inspected on its own.
        this->cancel();
    }
    // All jobs were cancelled, so nothing may have been sent.
    EXPECT_TRUE(this->midi.log().empty());
    EXPECT_EQ(T::lib().file_Collect(), libraryBefore);
    for (std::size_t s = 0; s < 128; ++s) {
        ASSERT_EQ(*DM::T4_PROG[T::kBank][s].Data, *bankBefore[s].Data);
        ASSERT_EQ(*DM::T4_COMB[0][s].Data, *combosBefore[s].Data);
    }
    // Writes from the library trigger no re-selection, unlike the initialisations tested below.
    EXPECT_TRUE(this->selections().empty());
}

TEST_F(BankWrites, AProgramWriteTargetsTheBankCurrentWhenItRunsAndKeepsOddNameBytes) {
    // "Bass 1" padded to 16 characters, written to A: 001.
    addToLibrary<T4_Program>(9, "Bass 1", 3);
    // Control and non-ASCII bytes reach the progress line as they are.
    addToLibrary<T4_Program>(9, std::string("\x01Pad\xE9\x7F"), 4);
    // The bank is read when the write runs, so switching to A here sends the items to bank 0.
    Program_Module::Cur_SBn = 0;
    Module_List::EXE_Write_ProgramsFromLib(0, 1, 9, "T", "Q", {0, 1});
    ASSERT_NE(job(), nullptr);
    ASSERT_EQ(job()->items.size(), 2u);
    // "Bass 1" is six characters, padded by ten blanks to sixteen.
    EXPECT_EQ(job()->items[0].progress, "Transmitting... A: 001  Bass 1          ");
    EXPECT_EQ(job()->items[1].progress, std::string("Transmitting... A: 002  \x01Pad\xE9\x7F") + std::string(10, ' '));
    EXPECT_EQ(job()->items[0].bank, 0);
    cancel();

    // No bank outside A-D is ever addressed.
    Program_Module::Cur_SBn = 4;
    // With Cur_SBn at 4, outside A to D, the write is refused and no job opens.
    Module_List::EXE_Write_ProgramsFromLib(0, 0, 9, "T", "Q", {0});
    EXPECT_EQ(job(), nullptr);
}

// Initial records for listed slots: the job handed over and the re-selection afterwards.
struct InitRow {
    const char* name;
    long long bank;  // programs only
    std::vector<long long> slots;
    bool queued;
};

TEST_F(BankWrites, InitialisingQueuesTheInitialProgramForExactlyTheListedSlotsInListOrder) {
    std::vector<long long> all;
    for (long long s = 0; s < 128; ++s) all.push_back(s);
    // Bank 4, bank -1, an empty slot list, or any slot outside 0 to 127 refuses the whole request,
    // even when other listed slots are valid.
    const std::vector<InitRow> rows = {
        {"one slot", 0, {5}, true},
        {"rows 3, 9 and 40", 0, {3, 9, 40}, true},
        {"every row of bank D", 3, all, true},
        {"listed out of order", 2, {40, 3}, true},
        {"bank 4", 4, {5}, false},
        {"bank -1", -1, {5}, false},
        {"no slot", 0, {}, false},
        {"slot 128", 0, {3, 128}, false},
        {"slot -1", 0, {-1, 3}, false},
    };
    // INITIALIZE produces the record every listed slot must receive.
    T4_Program initial;
    initial.INITIALIZE();
    for (const InitRow& row : rows) {
        SCOPED_TRACE(row.name);
        // This flushes any re-selection left from the previous row and empties the log.
        selections();
        Module_List::EXE_InitializePrograms_In_Bank(row.bank, "Title", "Question", row.slots);
        if (!row.queued) {
            EXPECT_EQ(job(), nullptr);
            EXPECT_TRUE(selections().empty());
            continue;
        }
        ASSERT_NE(job(), nullptr);
        EXPECT_EQ(job()->kind, SpoolKind::Program);
        EXPECT_EQ(job()->lineA, "Title");
        EXPECT_EQ(job()->lineB, "Question");
        ASSERT_EQ(job()->items.size(), row.slots.size());
        for (std::size_t k = 0; k < row.slots.size(); ++k) {
            const SpoolItem& item = job()->items[k];
            EXPECT_EQ(item.bank, row.bank);
            EXPECT_EQ(item.slot, row.slots[k]);
            EXPECT_EQ(item.record, initial.GetData());
            EXPECT_EQ(item.message, ZZZZZ::Format_Doviz_Program(initial, row.bank, row.slots[k]));
        }
        // While the spooler is still open, no re-selection has been sent.
        EXPECT_TRUE(selections().empty());  // not before the spooler has closed
        cancel();
        // Cancelling still yields exactly one re-selection, and it carries a bank select.
        EXPECT_EQ(selections(), std::vector<std::string>{"program"});
    }
    // Slot 9 of bank B: the label and sixteen blanks.
    Module_List::EXE_InitializePrograms_In_Bank(1, "T", "Q", {9});
    ASSERT_NE(job(), nullptr);
    // An initial record's name is sixteen blanks, so slot 9 of B shows "B: 010", two blanks, then
    // sixteen blanks.
    EXPECT_EQ(job()->items[0].progress, "Transmitting... B: 010  " + std::string(16, ' '));
    cancel();
    // Every job was cancelled and selections() cleared the log, so nothing is left.
    EXPECT_TRUE(midi.log().empty());
}

// The bank field of InitRow is unused here because the combo call takes no bank.
TEST_F(BankWrites, InitialisingCombosQueuesTheInitialComboPerListedSlot) {
    const std::vector<InitRow> rows = {
        {"rows 0 and 1", 0, {0, 1}, true}, {"the last row", 0, {127}, true}, {"rows 60, 2, 99", 0, {60, 2, 99}, true},
        {"no slot", 0, {}, false},         {"slot 128", 0, {128}, false},
    };
    T4_Combo initial;
    initial.INITIALIZE();
    for (const InitRow& row : rows) {
        SCOPED_TRACE(row.name);
        selections();
        Module_List::EXE_InitializeCombos_In_Bank("Title", "Question", row.slots);
        if (!row.queued) {
            EXPECT_EQ(job(), nullptr);
            EXPECT_TRUE(selections().empty());
            continue;
        }
        ASSERT_NE(job(), nullptr);
        EXPECT_EQ(job()->kind, SpoolKind::Combo);
        ASSERT_EQ(job()->items.size(), row.slots.size());
        for (std::size_t k = 0; k < row.slots.size(); ++k) {
            const SpoolItem& item = job()->items[k];
            EXPECT_EQ(item.slot, row.slots[k]);
            EXPECT_EQ(item.record, initial.GetData());
            EXPECT_EQ(item.message, ZZZZZ::Format_Doviz_Combo(initial, 0, row.slots[k]));
            EXPECT_EQ(item.progress,
                      "Transmitting... " + Twin<T4_Combo>::label(row.slots[k]) + "  " + std::string(16, ' '));
        }
        cancel();
        // A combo re-selection is a bare program change, with no bank select before it.
        EXPECT_EQ(selections(), std::vector<std::string>{"combo"});
    }
    EXPECT_TRUE(midi.log().empty());
}

TEST_F(BankWrites, WrittenLibraryProgramsReachTheInstrumentAndTheBankTheJobWasFilledFor) {
    const Bytes libraryBefore = Module_List::P_LIB.file_Collect();
    const auto bankA = DM::T4_PROG[0];
    instrument->clearReceived();
    // The job is filled while B is current, so all three items address bank 1.
    Module_List::EXE_Write_ProgramsFromLib(10, 12, kProgramCat, "T", "Q", {2, 7, 9});
    ASSERT_NE(WriteSpool::window, nullptr);
    // Nothing goes out before OK is pressed.
    EXPECT_TRUE(midi.log().empty());
    WriteSpool::window->PushOK_Action();
    // The instrument switches to bank A between two sends.
    instrument->send({0xB0, 32, 0});
    ASSERT_EQ(Program_Module::Cur_SBn, 0);
    clock.advance(5000);
    ASSERT_EQ(WriteSpool::window, nullptr);

    const auto sent = writesOnly(wireMessages(midi));
    ASSERT_EQ(sent.size(), 3u);
    const long long rows[] = {2, 7, 9};
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const auto record = libraryRecord<T4_Program>(kProgramCat, rows[k]);
        // Each data message must have the fixed length of 446 bytes.
        ASSERT_EQ(sent[k].size(), 446u);
        EXPECT_EQ(sent[k], ZZZZZ::Format_Doviz_Program(record, 1, 10 + static_cast<long long>(k)));
        EXPECT_EQ(instrument->programs[1][10 + k], test::keptByInstrument(record.GetData()));
        const T4_Program& slot = DM::T4_PROG[1][10 + k];
        EXPECT_EQ(*slot.Data, record.GetData());
        EXPECT_EQ(slot.NameTrim(), rowName(static_cast<int>(rows[k])));
        // The written slot carries the library category in its category byte.
        EXPECT_EQ((*slot.Data)[ProgramKind::kCategoryPos], kProgramCat);
    }
    // Bank A, current by the end, is left untouched.
    for (std::size_t s = 0; s < 128; ++s) ASSERT_EQ(*DM::T4_PROG[0][s].Data, *bankA[s].Data);
    EXPECT_EQ(Module_List::P_LIB.file_Collect(), libraryBefore);
    // A library write sends no re-selection afterwards.
    EXPECT_TRUE(selections().empty());

    // Cancel: nothing on the wire, nothing in the bank.
    midi.clearLog();
    Program_Module::Cur_SBn = 2;
    const auto bankC = DM::T4_PROG[2];
    // Bank C is current here; cancelling must leave both it and the library unchanged.
    Module_List::EXE_Write_ProgramsFromLib(40, 41, kProgramCat, "T", "Q", {0, 1});
    cancel();
    clock.advance(5000);
    EXPECT_TRUE(midi.log().empty());
    for (std::size_t s = 0; s < 128; ++s) ASSERT_EQ(*DM::T4_PROG[2][s].Data, *bankC[s].Data);
    EXPECT_EQ(Module_List::P_LIB.file_Collect(), libraryBefore);
}

TEST_F(BankWrites, WrittenLibraryCombosReachTheInstrumentAndTheComboBank) {
    const Bytes libraryBefore = Module_List::C_LIB.file_Collect();
    // Three rows are listed for the two slots 126 and 127, so only rows 5 and 0 are written.
    Module_List::EXE_Write_CombosFromLib(126, 127, kComboCat, "T", "Q", {5, 0, 1});
    confirm();
    const auto sent = writesOnly(wireMessages(midi));
    ASSERT_EQ(sent.size(), 2u);
    const long long rows[] = {5, 0};
    for (std::size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const auto record = libraryRecord<T4_Combo>(kComboCat, rows[k]);
        ASSERT_EQ(sent[k].size(), 1177u);
        EXPECT_EQ(instrument->combos[126 + k], record.GetData());
        EXPECT_EQ(*DM::T4_COMB[0][126 + k].Data, record.GetData());
        EXPECT_EQ((*DM::T4_COMB[0][126 + k].Data)[ComboKind::kCategoryPos], kComboCat);
    }
    EXPECT_EQ(Module_List::C_LIB.file_Collect(), libraryBefore);
}

TEST_F(BankWrites, InitialisedSlotsReachTheInstrumentAndTheCurrentProgramIsSelectedAgainOnce) {
    Program_Module::Cur_SBn = 2;
    Program_Module::Cur_SPr = 9;
    // Channel index 1 puts 1 in the status nibble, giving 0xB1 and 0xC1 below.
    Program_Module::CUR_CHANNEL = 1;  // channel 2
    const auto bankBefore = DM::T4_PROG[0];
    T4_Program initial;
    initial.INITIALIZE();

    Module_List::EXE_InitializePrograms_In_Bank(0, "T", "Q", {3, 9, 40});
    confirm();
    const auto sent = wireMessages(midi);
    // There are three data messages, then bank select MSB 0, bank select LSB 2 and program change
    // 9, which re-select C: 010.
    ASSERT_EQ(sent.size(), 6u);
    const long long slots[] = {3, 9, 40};
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(sent[k], ZZZZZ::Format_Doviz_Program(initial, 0, slots[k]));
        EXPECT_EQ(*DM::T4_PROG[0][static_cast<std::size_t>(slots[k])].Data, initial.GetData());
        // Initialised slots take the initial record's name of sixteen blanks.
        EXPECT_EQ(DM::T4_PROG[0][static_cast<std::size_t>(slots[k])].Name(), std::string(16, ' '));
    }
    EXPECT_EQ(sent[3], (Bytes{0xB1, 0, 0}));
    EXPECT_EQ(sent[4], (Bytes{0xB1, 32, 2}));
    EXPECT_EQ(sent[5], (Bytes{0xC1, 9}));
    // Only the three listed slots of bank A may change.
    for (std::size_t s = 0; s < 128; ++s) {
        if (s == 3 || s == 9 || s == 40) continue;
        ASSERT_EQ(*DM::T4_PROG[0][s].Data, *bankBefore[s].Data) << s;
    }

    // Cancel: no record goes out and the bank stays, but the re-selection follows.
    midi.clearLog();
    const auto bankAfter = DM::T4_PROG[0];
    Module_List::EXE_InitializePrograms_In_Bank(0, "T", "Q", {0, 1});
    cancel();
    clock.advance(5000);
    // After a cancel no data goes out, but the same three re-selection messages still follow.
    EXPECT_EQ(wireMessages(midi), (std::vector<Bytes>{{0xB1, 0, 0}, {0xB1, 32, 2}, {0xC1, 9}}));
    for (std::size_t s = 0; s < 128; ++s) ASSERT_EQ(*DM::T4_PROG[0][s].Data, *bankAfter[s].Data);
}

TEST_F(BankWrites, InitialisedCombosReachTheInstrumentAndTheCurrentComboIsSelectedAgainOnce) {
    Program_Module::Cur_CPr = 17;
    T4_Combo initial;
    initial.INITIALIZE();
    Module_List::EXE_InitializeCombos_In_Bank("T", "Q", {0, 1});
    confirm();
    const auto sent = wireMessages(midi);
    ASSERT_EQ(sent.size(), 3u);
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(sent[k], ZZZZZ::Format_Doviz_Combo(initial, 0, static_cast<long long>(k)));
        EXPECT_EQ(instrument->combos[k], initial.GetData());
        EXPECT_EQ(*DM::T4_COMB[0][k].Data, initial.GetData());
    }
    // The current combo 17 is re-selected with a single program change and no bank select.
    EXPECT_EQ(sent[2], (Bytes{0xC0, 17}));

    midi.clearLog();
    Module_List::EXE_InitializeCombos_In_Bank("T", "Q", {5});
    cancel();
    clock.advance(5000);
    // A cancelled combo initialisation still sends the one program change.
    EXPECT_EQ(wireMessages(midi), (std::vector<Bytes>{{0xC0, 17}}));
}

}  // namespace
}  // namespace vx
