// Drops through both coordinators, with the simulated
// instrument on the loopback and virtual time: overwrites (asking for several
// records), exchanges of one record within a kind of grid, what reaches the
// wire in which order, the stores, refreshes, progress and what the
// coordinator keeps; stale drags and targets outside the banks write nothing;
// a drop made while another writes waits for it. Then the library's drops
// (added or swapped) and the top offspring's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "librarian/drag_coordinators.h"
#include "librarian/librarian_windows.h"
#include "librarian/module_list.h"
#include "support/editor_fixture.h"
#include "support/fake_owner_drawn_list.h"
#include "support/fake_phantom_list.h"
#include "support/record_blocks.h"
#include "support/wire_messages.h"
#include "sysex/sysex_catalogue.h"
#include "transfer/list_module.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;
namespace PM = Program_Module;

// A whole dump at the start of a message as the loopback log joins them
// (channel messages sent after it run on in the same entry).
bool isDump(const Bytes& b, std::size_t length, std::uint8_t command) {
    // Checks the command at byte 3 and the end byte at length-1; longer entries pass, since the
    // log appends later channel messages to the same entry.
    return b.size() >= length && b[3] == command && b[length - 1] == Sysex::kEnd;
}

// Per-kind details for drop tests: slot access, the slot labels in questions, the refresh topic,
// library, top offspring, window hooks, phantoms and reading dumps off the wire.
template <class C>
struct Kind;

template <>
struct Kind<drag_Class_Prg> {
    using Record = T4_Program;
    static constexpr DragKind kKind = DragKind::Program;
    static constexpr long long kBank = 1;  // drops land on bank B
    static Record* slot(long long bank, long long s) { return DM::bankProgram(bank, s); }
    // Program labels are "B-" plus slot+1, so slot 4 reads "B-5"; combo labels are only the
    // number, "5".
    static std::string label(long long s) { return "B-" + std::to_string(s + 1); }
    static const char* refresh() { return List_Module::kDisplayPrgAllTopic; }
    static auto& library() { return Module_List::P_LIB; }
    // The byte offset in a stored library entry at which the category test expects the new
    // category.
    static constexpr std::size_t kCategoryByte = 117;
    // Returned by reference so tests can set the count before a drop.
    static int& topCount() { return DM::TOP_P_KidsCount; }
    static Record& top(long long i) { return DM::TOP_P_Kids[static_cast<std::size_t>(i)]; }
    static P_BANK::Hooks& window() { return P_BANK::hooks; }
    using Phantoms = Phantom_P_Class;
    static std::unique_ptr<Phantoms>& phantoms() { return FileH::Ph_P; }
    // (bank, slot) of each dump on the wire, in order.
    static std::vector<std::pair<int, int>> dumps(const std::vector<test::Sent>& sent) {
        // Bytes 4 and 5 of each program dump give its bank and slot.
        std::vector<std::pair<int, int>> out;
        for (const auto& m : sent)
            if (isDump(m.bytes, Sysex::kProgramDataLength, Sysex::kProgramData))
                out.emplace_back(m.bytes[4], m.bytes[5]);
        return out;
    }
};

template <>
struct Kind<drag_Class_Cmb> {
    using Record = T4_Combo;
    static constexpr DragKind kKind = DragKind::Combo;
    static constexpr long long kBank = 0;
    static Record* slot(long long, long long s) { return DM::bankCombo(s); }
    static std::string label(long long s) { return std::to_string(s + 1); }
    static const char* refresh() { return List_Module::kDisplayCmbTopic; }
    static auto& library() { return Module_List::C_LIB; }
    static constexpr std::size_t kCategoryByte = 629;
    static int& topCount() { return DM::TOP_C_KidsCount; }
    static Record& top(long long i) { return DM::TOP_C_Kids[static_cast<std::size_t>(i)]; }
    static C_BANK::Hooks& window() { return C_BANK::hooks; }
    using Phantoms = Phantom_C_Class;
    static std::unique_ptr<Phantoms>& phantoms() { return FileH::Ph_C; }
    // Combo dumps give only the slot, at byte 4; the bank is reported as 0 so pairs compare
    // against kBank.
    static std::vector<std::pair<int, int>> dumps(const std::vector<test::Sent>& sent) {
        std::vector<std::pair<int, int>> out;
        for (const auto& m : sent)
            if (isDump(m.bytes, Sysex::kComboDataLength, Sysex::kComboData)) out.emplace_back(0, m.bytes[4]);
        return out;
    }
};

// Drop tests over the editor fixture: loopback MIDI log, virtual clock, scripted dialogs, notices
// and events.
template <class C>
class BankDrops : public test::EditorTest {
protected:
    using K = Kind<C>;
    using Record = typename K::Record;

    void SetUp() override {
        test::EditorTest::SetUp();
        instrument->silent = true;
        // Every test begins with the named slots and cleared logs that fresh sets up.
        fresh();
    }
    // Every slot named after itself, "B<slot>" in the bank drops land on,
    // "S<slot>" in the other program banks;
    // nothing selected, nothing carried, nothing sent or asked yet.
    void fresh() {
        c.reset();
        events.clear();
        // Current selections start at 0, so an exchange that selects its target or source shows as
        // a change.
        PM::Cur_SBn = PM::Cur_SPr = PM::Cur_CPr = 0;
        midi.clearLog();
        dialogs.clear();
        notices.clear();
        // Programs fill all four banks, combos their single bank; slot s gets data seeded s and is
        // named "B<s>" in kBank, "S<s>" elsewhere.
        for (long long b = 0; b < (std::is_same_v<Record, T4_Program> ? 4 : 1); ++b)
            for (long long s = 0; s < 128; ++s) {
                Record* r = K::slot(b, s);
                r->SetData(test::counting(Record::kBlockSize, static_cast<std::uint8_t>(s)));
                r->SetName((b == K::kBank ? "B" : "S") + std::to_string(s));
            }
    }
    // A live drag of n records named "X<i>", from source row 0 of bank A.
    DragItem load(int n, const std::string& tag, long long target) {
        c.reset();
        for (int i = 0; i < n; ++i) {
            Record r;
            r.SetData(test::counting(Record::kBlockSize, static_cast<std::uint8_t>(200 + i)));
            r.SetName("X" + std::to_string(i));
            c.add_Program(r, false);
        }
        c.DRAG_ID = DragRegistry::start();
        c.Source_A(0, 0);
        // With -1 the target row stays as reset left it, -1; the "no target" row shows the drop
        // then starts at slot 0.
        if (target != -1) c.Source_B(K::kBank, target);
        return DragItem{tag, K::kKind, c.DRAG_ID};
    }
    void finish() {
        // Advances 1 ms per turn, for at most 300 turns, while drops are queued, then 2000 ms
        // more.
        for (int i = 0; i < 300 && c.pendingDrops() > 0; ++i) clock.advance(1);
        clock.advance(2000);  // the paced output's last pieces
    }
    std::string name(long long bank, long long s) { return K::slot(bank, s)->trimName(); }

    // The list handed to drop_toBanks; no row is selected in it.
    test::FakeOwnerDrawnList list;
    C c;
};

using Coordinators = ::testing::Types<drag_Class_Prg, drag_Class_Cmb>;
TYPED_TEST_SUITE(BankDrops, Coordinators);

// Overwrite drops onto bank kBank with the grid's own tag kOverview; each row gives the carried
// count, target row, dialog answer, slots written and records kept.
TYPED_TEST(BankDrops, OverwritesAskForSeveralRecordsAndWriteEachSlotInOrderOnePerTurn) {
    using K = typename TestFixture::K;
    const long long B = K::kBank;
    struct Row {
        const char* what;
        const char* tag;
        int carried;
        long long target;  // exPr_B
        int answer;        // -1: no question expected
        std::string question;
        std::vector<int> written;  // slots, in wire order
        long long keptAfter;       // records the coordinator still carries
    };
    // label(0) is "B-1" or "1"; dropping the last character leaves the prefix the questions put
    // before slot numbers.
    const std::string L = K::label(0).substr(0, K::label(0).size() - 1);  // "B-" or ""
    // One record writes without asking. Several ask once, naming the first and last slot and their
    // current names; 0 answers Yes, 1 answers No. No writes nothing and keeps all three. From 126
    // only slots 126 and 127 fit. Target 128 and a several-record kOverview drag write nothing.
    const std::vector<Row> rows{
        {"one library record", DragTag::kLibrary, 1, 10, -1, "", {10}, 0},
        {"one from the librarian's grid", DragTag::kBank, 1, 10, -1, "", {10}, 0},
        {"one from a phantom list", DragTag::kPhantom, 1, 10, -1, "", {10}, 0},
        {"one offspring", DragTag::kOffspring, 1, 3, -1, "", {3}, 0},
        {"one top offspring", DragTag::kTopOffspring, 1, 3, -1, "", {3}, 0},
        {"three, Yes",
         DragTag::kLibrary,
         3,
         4,
         0,
         "Replace Presets: " + L + "5 B4... to  " + L + "7 B6?",
         {4, 5, 6},
         0},
        {"three, No", DragTag::kLibrary, 3, 4, 1, "Replace Presets: " + L + "5 B4... to  " + L + "7 B6?", {}, 3},
        {"no target: from slot 0",
         DragTag::kLibrary,
         2,
         -1,
         0,
         "Replace Presets: " + L + "1 B0... to  " + L + "2 B1?",
         {0, 1},
         0},
        {"three on 126: the third left out",
         DragTag::kLibrary,
         3,
         126,
         0,
         "Replace Presets: " + L + "127 B126... to  " + L + "128 B127?",
         {126, 127},
         0},
        {"first slot beyond the bank", DragTag::kLibrary, 2, 128, -1, "", {}, 0},
        {"several within the grid's own kind", DragTag::kOverview, 2, 9, -1, "", {}, 0},
        {"nothing carried", DragTag::kLibrary, 0, 9, -1, "", {}, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        this->fresh();
        const DragItem item = this->load(r.carried, r.tag, r.target);
        // The answer is queued before the drop, which may ask its question right away.
        if (r.answer >= 0) this->dialogs.answer(r.answer);
        this->notices.clear();
        // The last argument is the grid's own tag, which is what marks the "several within the
        // grid's own kind" row.
        this->c.drop_toBanks(this->list, item, B, DragTag::kOverview);
        this->finish();

        if (r.answer >= 0) {
            ASSERT_EQ(this->dialogs.asked().size(), 1u);
            EXPECT_EQ(this->dialogs.asked()[0].text, r.question);
            EXPECT_EQ(this->dialogs.asked()[0].options, (std::vector<std::string>{"Yes", "No"}));
        } else {
            EXPECT_TRUE(this->dialogs.asked().empty());
        }
        std::vector<std::pair<int, int>> expected;
        for (int s : r.written) expected.emplace_back(static_cast<int>(B), s);
        EXPECT_EQ(K::dumps(test::sentMessages(this->midi)), expected);
        // Slot k of the written run holds X<k>, and its block is not the carried record's block.
        for (std::size_t k = 0; k < r.written.size(); ++k) {
            EXPECT_EQ(this->name(B, r.written[k]), "X" + std::to_string(k));
            EXPECT_NE(K::slot(B, r.written[k])->Data, this->c.DRAG.empty() ? nullptr : this->c.DRAG[0].Data);
        }
        EXPECT_EQ(this->c.DRAG_COUNT, r.keptAfter);
        // The bank views are shown again once, after the last slot.
        if (r.written.empty()) {
            EXPECT_TRUE(this->noticesOf(K::refresh()).empty());
        } else {
            ASSERT_FALSE(this->events.empty());
            // rfind with position 0 returns 0 only when the last event begins with the refresh
            // topic.
            EXPECT_EQ(this->events.back().rfind(K::refresh(), 0), 0u) << this->events.back();
        }
        const auto progress = this->noticesOf(kDropProgressTopic);
        // Progress notices come only for runs of two or more slots: one per slot, the last with
        // empty text. Three slots give "1 of 3", "2 of 3" and "".
        EXPECT_EQ(progress.size(), r.written.size() > 1 ? r.written.size() : 0u);
        if (progress.size() == 3) {
            EXPECT_EQ(progress[0].text, "1 of 3");
            EXPECT_EQ(progress[1].text, "2 of 3");
            EXPECT_EQ(progress[2].text, "");
        }
        // An overwrite leaves the current program and combo at the 0 set by fresh.
        EXPECT_EQ(PM::Cur_SPr, 0) << "an overwrite selects nothing";
        EXPECT_EQ(PM::Cur_CPr, 0);
    }
}

// drop_toBanks sends the first slot itself and queues the rest; each clock turn writes one more
// slot, so one drop stays pending after the call.
TYPED_TEST(BankDrops, SeveralSlotsAreWrittenOnePerSchedulerTurn) {
    using K = typename TestFixture::K;
    const DragItem item = this->load(3, DragTag::kLibrary, 4);
    this->dialogs.answer(0);
    this->midi.clearLog();
    this->c.drop_toBanks(this->list, item, K::kBank, DragTag::kOverview);
    EXPECT_EQ(K::dumps(test::sentMessages(this->midi)).size(), 1u) << "the first slot at once";
    EXPECT_EQ(this->c.pendingDrops(), 1u);
    this->clock.advance(1);
    EXPECT_EQ(K::dumps(test::sentMessages(this->midi)).size(), 2u);
    this->finish();
    EXPECT_EQ(K::dumps(test::sentMessages(this->midi)).size(), 3u);
}

// A second drop made while the first still writes is queued behind it. Each drop keeps its own
// records: the reset in the second load does not stop X2 reaching slot 6.
TYPED_TEST(BankDrops, ADropMadeWhileAnotherWritesFollowsItAndANewerDragKeepsItsRecords) {
    using K = typename TestFixture::K;
    const long long B = K::kBank;
    this->midi.clearLog();
    const DragItem first = this->load(3, DragTag::kLibrary, 4);
    this->dialogs.answer(0);
    this->c.drop_toBanks(this->list, first, B, DragTag::kOverview);
    // A new drag starts and drops between the first drop's slots.
    const DragItem second = this->load(2, DragTag::kLibrary, 20);
    this->dialogs.answer(0);
    this->c.drop_toBanks(this->list, second, B, DragTag::kOverview);
    // Both drops are still pending when the third drag starts below.
    EXPECT_EQ(this->c.pendingDrops(), 2u);
    // And a third drag is under way when both end.
    this->load(1, DragTag::kLibrary, 30);
    // When the queued drops end, the third drag's record and id must remain.
    const auto third = this->c.DRAG_ID;
    this->finish();
    EXPECT_EQ(K::dumps(test::sentMessages(this->midi)),
              (std::vector<std::pair<int, int>>{{B, 4}, {B, 5}, {B, 6}, {B, 20}, {B, 21}}));
    EXPECT_EQ(this->name(B, 6), "X2");
    EXPECT_EQ(this->name(B, 21), "X1");
    EXPECT_EQ(this->c.DRAG_COUNT, 1);
    EXPECT_EQ(this->c.DRAG_ID, third);
}

// An ended id, an id the coordinator does not hold, and the other coordinator's kind are each
// dropped without a question or a dump, and the two carried records stay.
TYPED_TEST(BankDrops, AStaleOrForeignDragWritesNothingAndLeavesTheCoordinator) {
    using K = typename TestFixture::K;
    DragItem item = this->load(2, DragTag::kLibrary, 4);
    // Ending the id in DragRegistry makes the item stale before the drop.
    DragRegistry::end(item.id);
    this->c.drop_toBanks(this->list, item, K::kBank, DragTag::kOverview);
    item = this->load(2, DragTag::kLibrary, 4);
    DragItem foreign = item;
    // Same tag and kind, but an id that is not the coordinator's DRAG_ID.
    foreign.id = item.id + 1;
    this->c.drop_toBanks(this->list, foreign, K::kBank, DragTag::kOverview);
    DragItem otherKind = item;
    otherKind.kind = K::kKind == DragKind::Program ? DragKind::Combo : DragKind::Program;
    this->c.drop_toBanks(this->list, otherKind, K::kBank, DragTag::kOverview);
    this->finish();
    EXPECT_TRUE(this->dialogs.asked().empty());
    EXPECT_TRUE(K::dumps(test::sentMessages(this->midi)).empty());
    EXPECT_EQ(this->c.DRAG_COUNT, 2);
}

// Drops onto library category 3. Records from other grids are appended and DISPLAY_CATS runs once,
// even with nothing carried. One library record swaps entries exPr_A and exPr_B and calls
// LibGrid_RefreshMe. Several own, the same row, or a row past the category do nothing.
TYPED_TEST(BankDrops, LibraryDropsAddCopiesToTheCategoryOrSwapTwoEntriesOfIt) {
    using K = typename TestFixture::K;
    using Record = typename TestFixture::Record;
    auto& lib = K::library();
    int shown = 0, refreshed = 0;
    // The window hooks are replaced by counters so each row can count category redraws and grid
    // refreshes.
    K::window().DISPLAY_CATS = [&shown] { ++shown; };
    K::window().LibGrid_RefreshMe = [&refreshed] { ++refreshed; };
    // Reads each entry of a category back through a Record to get its trimmed name.
    const auto names = [&lib](long long cat) {
        std::vector<std::string> out;
        for (long long i = 0; i < lib.getCatSize(cat); ++i) {
            Record r;
            r.SetData(lib.getItem(i, cat));
            out.push_back(r.trimName());
        }
        return out;
    };
    // Clears the category, then adds one entry per name, all with data seeded 7.
    const auto fill = [&lib](long long cat, std::vector<std::string> entries) {
        lib.ClearCat(cat);
        for (const auto& n : entries) {
            Record r;
            r.SetData(test::counting(Record::kBlockSize, 7));
            r.SetName(n);
            Bytes b = r.GetData();
            ASSERT_TRUE(lib.AddItem(b, cat));
        }
    };
    struct Row {
        const char* what;
        const char* tag;
        int carried;
        long long rowA, rowB;
        std::vector<std::string> category3;  // afterwards
        int shown, refreshed;
        long long kept;
    };
    const std::vector<Row> rows{
        {"two bank records", DragTag::kOverview, 2, 0, 1, {"L0", "L1", "X0", "X1"}, 1, 0, 0},
        {"a phantom record", DragTag::kPhantom, 1, 0, 1, {"L0", "L1", "X0"}, 1, 0, 0},
        {"nothing carried", DragTag::kBank, 0, 0, 1, {"L0", "L1"}, 1, 0, 0},
        {"one of the library's own: swapped", DragTag::kLibrary, 1, 0, 1, {"L1", "L0"}, 0, 1, 0},
        {"several of the library's own", DragTag::kLibrary, 2, 0, 1, {"L0", "L1"}, 0, 0, 0},
        {"own, on itself", DragTag::kLibrary, 1, 1, 1, {"L0", "L1"}, 0, 0, 0},
        {"own, target past the category", DragTag::kLibrary, 1, 0, 2, {"L0", "L1"}, 0, 0, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        this->fresh();
        fill(3, {"L0", "L1"});
        shown = refreshed = 0;
        const DragItem item = this->load(r.carried, r.tag, -1);
        // Both ends name category 3, so the swap rows' exPr_A and exPr_B are read as positions in
        // it.
        this->c.exBn_A = this->c.exBn_B = 3;
        this->c.exPr_A = r.rowA;
        this->c.exPr_B = r.rowB;
        this->c.drop_toLibList(item, 3, DragTag::kLibrary);
        EXPECT_EQ(names(3), r.category3);
        EXPECT_EQ(shown, r.shown);
        EXPECT_EQ(refreshed, r.refreshed);
        EXPECT_EQ(this->c.DRAG_COUNT, r.kept);
        // Library drops send nothing to the instrument and ask nothing.
        EXPECT_TRUE(test::sentMessages(this->midi).empty());
        EXPECT_TRUE(this->dialogs.asked().empty());
    }
    // Added records carry their new category.
    this->fresh();
    fill(5, {});
    const DragItem item = this->load(1, DragTag::kOverview, -1);
    this->c.drop_toLibList(item, 5, DragTag::kLibrary);
    ASSERT_EQ(lib.getCatSize(5), 1);
    // An appended record is rewritten with the category it landed in, here 5, at kCategoryByte.
    EXPECT_EQ(lib.getItem(0, 5)[K::kCategoryByte], 5);
}

// Top offspring take carried records in order as separate copies. The overview's tag and their own
// tag are refused. With 1000 already stored only one more fits, and the coordinator then keeps all
// three.
TYPED_TEST(BankDrops, TopOffspringTakesRecordsInOrderRefusesItsOwnAndKeepsThemWhenFull) {
    using K = typename TestFixture::K;
    struct Row {
        const char* what;
        const char* tag;
        int carried;
        int countBefore;
        int added;
        long long kept;
    };
    const std::vector<Row> rows{
        {"two library records", DragTag::kLibrary, 2, 0, 2, 0},
        {"a librarian bank record", DragTag::kBank, 1, 0, 1, 0},
        {"an offspring", DragTag::kOffspring, 1, 0, 1, 0},
        {"the overview's: refused", DragTag::kOverview, 1, 0, 0, 0},
        {"its own: refused", DragTag::kTopOffspring, 2, 0, 0, 0},
        {"full after one", DragTag::kLibrary, 3, 1000, 1, 3},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        this->fresh();
        // Sets the count directly to simulate a table that is already full.
        K::topCount() = r.countBefore;
        const DragItem item = this->load(r.carried, r.tag, -1);
        this->c.drop_toTopKids(item);
        EXPECT_EQ(K::topCount(), r.countBefore + r.added);
        for (int k = 0; k < r.added; ++k) {
            EXPECT_EQ(K::top(r.countBefore + k).trimName(), "X" + std::to_string(k));
            // Each appended record has its own block, not the carried one's.
            EXPECT_NE(K::top(r.countBefore + k).Data, this->c.DRAG.empty() ? nullptr : this->c.DRAG[0].Data);
        }
        EXPECT_EQ(this->c.DRAG_COUNT, r.kept);
    }
}

TYPED_TEST(BankDrops, PhantomDropsOverwriteFromTheSelectedEntryAfterAQuestionOrSwapTwoEntries) {
    using K = typename TestFixture::K;
    using Record = typename TestFixture::Record;
    using Phantoms = typename K::Phantoms;
    struct Row {
        const char* what;
        const char* tag;
        int carried;
        bool active;
        long long selected;  // entry row; -1 none
        long long rowA, rowB;
        int answer;  // -1: no question
        std::string asked;
        std::vector<std::string> entries4to7;  // entries 4-7 afterwards ("" unchanged)
        long long at127;                       // the carried record now in entry 127, -1 none
    };
    // Another grid's records ask "Replace: ..." with the first and last entry (one-based and
    // current name) and overwrite from the selected entry on Yes; from 127 one fits. Without a
    // selected entry the text is "Select destination.". Inactive does nothing. One own record
    // swaps exPr_A and exPr_B; other own cases do nothing.
    const std::vector<Row> rows{
        {"one bank record", DragTag::kOverview, 1, true, 4, -1, -1, 0, "Replace: 5 E4?", {"X0", "", "", ""}, -1},
        {"two, Yes", DragTag::kLibrary, 2, true, 4, -1, -1, 0, "Replace: 5 E4...  ...6 E5?", {"X0", "X1", "", ""}, -1},
        {"two, No", DragTag::kLibrary, 2, true, 4, -1, -1, 1, "Replace: 5 E4...  ...6 E5?", {"", "", "", ""}, -1},
        {"two on 127: one left out",
         DragTag::kOffspring,
         2,
         true,
         127,
         -1,
         -1,
         0,
         "Replace: 128 E127...  ...128 E127?",
         {"", "", "", ""},
         0},
        {"no entry selected", DragTag::kLibrary, 1, true, -1, -1, -1, -1, "Select destination.", {"", "", "", ""}, -1},
        {"nothing carried, no entry",
         DragTag::kLibrary,
         0,
         true,
         -1,
         -1,
         -1,
         -1,
         "Select destination.",
         {"", "", "", ""},
         -1},
        {"the factory view", DragTag::kLibrary, 1, false, 4, -1, -1, -1, "", {"", "", "", ""}, -1},
        {"one of its own: swapped", DragTag::kPhantom, 1, true, 4, 4, 7, -1, "", {"E7", "", "", "E4"}, -1},
        {"own, in the factory view", DragTag::kPhantom, 1, false, 4, 4, 7, -1, "", {"", "", "", ""}, -1},
        {"own, target past the bank", DragTag::kPhantom, 1, true, 4, 4, 300, -1, "", {"", "", "", ""}, -1},
        {"several of its own", DragTag::kPhantom, 2, true, 4, 4, 7, -1, "", {"", "", "", ""}, -1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        this->fresh();
        // A fresh collection per row: active while the bank is added and the host opens it, then
        // set to the row's active flag.
        K::phantoms() = std::make_unique<Phantoms>();
        Phantoms& ph = *K::phantoms();
        ph.ACTIVE = true;
        test::FakePhantomHost<Phantoms> host(ph);
        Bytes bank;
        // 128 entries named "E<i>", seeded i, joined into the bytes of one bank.
        for (int i = 0; i < 128; ++i) {
            Record e;
            e.SetData(test::counting(Record::kBlockSize, static_cast<std::uint8_t>(i)));
            e.SetName("E" + std::to_string(i));
            bank.insert(bank.end(), e.Data->begin(), e.Data->end());
        }
        ph.add_Bank(bank, "Bank");
        host.open(ph);
        // Bank row 0 is selected; an entry row only when the row gives one.
        host.banks.selectRow(0);
        if (r.selected >= 0) host.entries.selectRow(r.selected);
        ph.ACTIVE = r.active;
        const DragItem item = this->load(r.carried, r.tag, -1);
        this->c.exPr_A = r.rowA;
        this->c.exPr_B = r.rowB;
        if (r.answer >= 0) this->dialogs.answer(r.answer);
        this->c.drop_toPhantom(item);

        std::vector<std::string> asked;
        for (const auto& a : this->dialogs.asked()) asked.push_back(a.text);
        // At most one question or message is expected per drop.
        EXPECT_EQ(asked, r.asked.empty() ? std::vector<std::string>{} : std::vector<std::string>{r.asked});
        for (int k = 0; k < 4; ++k) {
            // "" means the entry keeps its own "E<n>" name.
            const std::string expected = r.entries4to7[static_cast<std::size_t>(k)].empty()
                                             ? "E" + std::to_string(4 + k)
                                             : r.entries4to7[static_cast<std::size_t>(k)];
            Record stored;
            stored.SetData(ph.get_prgData(0, 4 + k));
            EXPECT_EQ(stored.trimName(), expected) << "entry " << 4 + k;
        }
        Record last;
        last.SetData(ph.get_prgData(0, 127));
        // at127 names the carried record expected in entry 127, -1 meaning E127 stays.
        EXPECT_EQ(last.trimName(), r.at127 < 0 ? "E127" : "X" + std::to_string(r.at127));
        EXPECT_TRUE(test::sentMessages(this->midi).empty());
        // Every phantom drop, written or not, ends with nothing carried and nothing sent.
        EXPECT_EQ(this->c.DRAG_COUNT, 0);
    }
}

class ProgramExchange : public BankDrops<drag_Class_Prg> {};

// With either tag, one program from bank 0 slot 3 dropped on bank 2 slot 10 swaps the two slots.
// Both dumps go out, source first, then the target is selected on the instrument and becomes
// current.
TEST_F(ProgramExchange, OneProgramDraggedAcrossOverviewBanksSwapsTheSlotsAndTheTargetBecomesCurrent) {
    for (const char* tag : {DragTag::kOverview, DragTag::kBank}) {
        SCOPED_TRACE(tag);
        fresh();
        const DragItem item = load(1, tag, -1);
        c.Source_A(0, 3);
        c.Source_B(2, 10);
        const auto* oldA = DM::bankProgram(0, 3)->Data.get();
        c.drop_toBanks(list, item, 2, tag);
        finish();
        EXPECT_EQ(name(0, 3), "S10");
        EXPECT_EQ(name(2, 10), "S3");
        EXPECT_NE(DM::bankProgram(2, 10)->Data.get(), oldA);
        const auto sent = test::sentMessages(midi);
        EXPECT_EQ(Kind<drag_Class_Prg>::dumps(sent), (std::vector<std::pair<int, int>>{{0, 3}, {2, 10}}));
        // Then the bank select and program change of C-11.
        Bytes tail;
        // Gathers bytes of sent channel messages (status 0x80 to 0xEF), leaving out system
        // exclusive dumps.
        for (const auto& e : midi.log())
            if (e.op == LoopbackBackend::Op::Send && !e.bytes.empty() && e.bytes[0] >= 0x80 && e.bytes[0] < 0xF0)
                tail.insert(tail.end(), e.bytes.begin(), e.bytes.end());
        // Control change 0x20 with value 2, then program change 10: bank 2, slot 10.
        EXPECT_EQ(tail, (Bytes{0xB0, 0x20, 0x02, 0xC0, 0x0A}));
        EXPECT_EQ(PM::Cur_SBn, 2);
        EXPECT_EQ(PM::Cur_SPr, 10);
        EXPECT_EQ(c.DRAG_COUNT, 0);
    }
}

// No swap when the target is the source slot, has no row, is a library category (bank 4 or 5) or
// lies past the bank; the drag is still emptied.
TEST_F(ProgramExchange, NothingMovesOnTheSameSlotWithoutARowOrOnATargetOutsideTheBanks) {
    struct Row {
        const char* what;
        long long bankB, rowB;
    };
    for (const Row& r : {Row{"same slot", 0, 3}, Row{"no target row", -1, -1}, Row{"library category 4", 4, 3},
                         Row{"library category 5", 5, 0}, Row{"row past the bank", 1, 200}}) {
        SCOPED_TRACE(r.what);
        fresh();
        const DragItem item = load(1, DragTag::kOverview, -1);
        c.Source_A(0, 3);
        c.exBn_B = r.bankB;
        c.exPr_B = r.rowB;
        c.drop_toBanks(list, item, 0, DragTag::kOverview);
        finish();
        // The log may be empty or hold messages, but none of them is a program dump.
        EXPECT_TRUE(midi.log().empty() || Kind<drag_Class_Prg>::dumps(test::sentMessages(midi)).empty());
        EXPECT_EQ(name(0, 3), "S3");
        EXPECT_EQ(PM::Cur_SBn, 0);
        EXPECT_EQ(c.DRAG_COUNT, 0);
    }
}

// A 128-record drop onto bank B from slot 0 writes all 128 slots one per turn; prints the time
// from the first dump's start to the last one's end and the longest single dump.
TEST_F(ProgramExchange, TheWireTimeOfAWholeBankOverwriteIsPrinted) {
    const DragItem item = load(128, DragTag::kLibrary, 0);
    dialogs.answer(0);
    midi.clearLog();
    c.drop_toBanks(list, item, 1, DragTag::kOverview);
    finish();
    std::vector<test::Sent> dumps;
    for (const auto& m : test::sentMessages(midi))
        if (isDump(m.bytes, Sysex::kProgramDataLength, Sysex::kProgramData)) dumps.push_back(m);
    ASSERT_EQ(dumps.size(), 128u);
    std::int64_t longest = 0;
    for (const auto& d : dumps) longest = std::max(longest, d.end - d.start);
    // Each scheduler turn sends one slot: the longest turn is the longest the windows wait.
    std::printf("[ perf ] 128-slot program overwrite: %lld ms on the wire, longest turn %lld ms\n",
                static_cast<long long>(dumps.back().end - dumps.front().start), static_cast<long long>(longest));
}

class ComboExchange : public BankDrops<drag_Class_Cmb> {};

// Combo exchanges send the dragged combo first, to slot 10, then slot 3; the source slot, not the
// target, becomes the current combo.
TEST_F(ComboExchange, TheDraggedComboGoesFirstAndTheSourceSlotBecomesCurrent) {
    midi.clearLog();
    const DragItem item = load(1, DragTag::kOverview, 10);
    c.Source_A(0, 3);
    c.drop_toBanks(list, item, 0, DragTag::kOverview);
    finish();
    EXPECT_EQ(name(0, 3), "B10");
    EXPECT_EQ(name(0, 10), "B3");
    EXPECT_EQ(Kind<drag_Class_Cmb>::dumps(test::sentMessages(midi)),
              (std::vector<std::pair<int, int>>{{0, 10}, {0, 3}}));
    EXPECT_EQ(PM::Cur_CPr, 3);
}

}  // namespace
}  // namespace vx
