// The program and combo drag coordinators: what each drag source carries
// (copies, in row order, all or nothing), the positions it notes, the tag
// and live drag it writes into the item, the refusal test and the picture.
#include "librarian/drag_coordinators.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "librarian/module_list.h"
#include "params/declaration_module.h"
#include "params/edit_state.h"
#include "params/module_gen_support.h"
#include "phantom/phantom_collection.h"
#include "support/fake_owner_drawn_list.h"
#include "support/intake_fixture.h"
#include "support/record_blocks.h"
#include "support/recording_surface.h"
#include "support/services_fixture.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;

// Where a test puts the records each kind's drags read.
template <class Coordinator>
struct Stores;

// Puts records where program drags read them: the four banks addressed by bank and slot, the top
// offspring keepers with their count, the offspring array, the program library and the program
// phantom collection.
template <>
struct Stores<drag_Class_Prg> {
    using Record = T4_Program;
    // When true, tests expect exBn_A and exBn_B to hold the bank they passed; for the combo
    // coordinator they expect -1 there instead.
    static constexpr bool kBanks = true;
    static constexpr DragKind kKind = DragKind::Program;
    static void bank(long long bank, long long i, const Record& r) { *DM::bankProgram(bank, i) = r; }
    // drag_row_TOPKIDS checks selected rows against this count, so a row equal to or past it makes
    // the whole drag refuse.
    static void keepers(long long count) { DM::TOP_P_KidsCount = static_cast<int>(count); }
    static void keeper(long long i, const Record& r) { *DM::keeperProgram(i) = r; }
    static void kid(long long i, const Record& r) { Module_GenSupport::MW_Kid_P[static_cast<std::size_t>(i)] = r; }
    static auto& library() { return Module_List::P_LIB; }
    static auto& phantom() {
        // Creates the collection on first use so a case can fill entries without other setup; the
        // "no collection" case resets it to null again.
        if (!FileH::Ph_P) FileH::Ph_P = std::make_unique<Phantom_P_Class>();
        return *FileH::Ph_P;
    }
};

// Combo counterpart: bankCombo takes only a slot, so bank ignores its bank argument and every
// combo drag reads the one combo bank.
template <>
struct Stores<drag_Class_Cmb> {
    using Record = T4_Combo;
    // False because the combo coordinator never notes a bank: exBn_A and exBn_B stay -1 whatever
    // bank a drag or Source_A/Source_B passes.
    static constexpr bool kBanks = false;
    static constexpr DragKind kKind = DragKind::Combo;
    static void bank(long long, long long i, const Record& r) { *DM::bankCombo(i) = r; }
    static void keepers(long long count) { DM::TOP_C_KidsCount = static_cast<int>(count); }
    static void keeper(long long i, const Record& r) { *DM::keeperCombo(i) = r; }
    static void kid(long long i, const Record& r) { Module_GenSupport::MW_Kid_C[static_cast<std::size_t>(i)] = r; }
    static auto& library() { return Module_List::C_LIB; }
    static auto& phantom() {
        if (!FileH::Ph_C) FileH::Ph_C = std::make_unique<Phantom_C_Class>();
        return *FileH::Ph_C;
    }
};

// Fills the block with test::counting data from seed, then sets the name, so records differ in
// bytes as well as names; with seed 3, byte 0 is counting(kBlockSize, 3)[0], which the copy test
// checks.
template <class Record>
Record named(const std::string& name, std::uint8_t seed = 0) {
    Record r = test::withBlock<Record>(test::counting(Record::kBlockSize, seed));
    r.SetName(name);
    return r;
}

// Typed fixture over both coordinators; table tests call TearDown and SetUp per case so each case
// starts from fresh global stores.
template <class Coordinator>
class DragCoordinatorTest : public test::ResetStateFixture {
protected:
    using S = Stores<Coordinator>;
    using Record = typename S::Record;

    // A list of rows rows with the given rows selected.
    static test::FakeOwnerDrawnList list(long long rows, std::vector<long long> selected) {
        // Row height is fixed at 20; selected keeps the row indices in the order given, and the
        // drags carry records in that order.
        test::FakeOwnerDrawnList l;
        l.rows = rows;
        l.height = 20;
        l.selected = std::move(selected);
        return l;
    }
    // Library category cat holding n records named "L<i>".
    static void fillLibrary(long long cat, long long n) {
        // Entry i gets seed i and name "L<i>", so names follow insertion order; the ASSERT leaves
        // only this helper when AddItem fails.
        for (long long i = 0; i < n; ++i) {
            Bytes b = named<Record>("L" + std::to_string(i), static_cast<std::uint8_t>(i)).GetData();
            ASSERT_TRUE(S::library().AddItem(b, cat));
        }
    }
    // Trimmed names of the records the coordinator carries, in DRAG order, for comparing with a
    // case's expected names.
    std::vector<std::string> carried() const {
        std::vector<std::string> names;
        for (const Record& r : c.DRAG) names.push_back(r.trimName());
        return names;
    }

    // One coordinator per test; the table loop reuses it, so each case first starts an "Old" drag
    // and then checks what the new start leaves.
    Coordinator c;
};

using Coordinators = ::testing::Types<drag_Class_Prg, drag_Class_Cmb>;
// Every TYPED_TEST below runs once with drag_Class_Prg and once with drag_Class_Cmb.
TYPED_TEST_SUITE(DragCoordinatorTest, Coordinators);

// For each case: prepare stores, start a drag from a 1100-row list, then check the return, the
// carried names and count, the noted A position, the tag written into the item, and whether the
// drag is live.
TYPED_TEST(DragCoordinatorTest, EachDragSourceCarriesCopiesOfTheSelectedRowsAndNotesWhereTheyCameFrom) {
    using S = typename TestFixture::S;
    using Record = typename TestFixture::Record;
    using C = TypeParam;
    // stores fills records; start calls one drag source; names are expected in carried order.
    // Empty names with answer true marks the 1002-row library case. tag is the expected item.text,
    // "" when refused.
    struct Case {
        const char* what;
        std::function<void()> stores;
        std::vector<long long> selected;
        std::function<bool(C&, OwnerDrawnList&, DragItem&)> start;
        bool answer;
        std::vector<std::string> names;
        long long bankA;  // the combo coordinator notes no bank
        long long rowA;
        std::string tag;
    };
    // Wraps drag_row_PRG with a fixed tag, bank and start row; the start row is what exPr_A must
    // hold afterwards.
    const auto bankDrag = [](const char* tag, long long bank, long long row) {
        return [=](C& c, OwnerDrawnList& l, DragItem& item) { return c.drag_row_PRG(l, item, tag, bank, row); };
    };
    // Writes records named "B<slot>" into the given slots; through Stores the combo version
    // ignores the bank.
    const auto bankSlots = [](long long bank, std::vector<long long> slots) {
        return [=] {
            for (long long i : slots) S::bank(bank, i, named<Record>("B" + std::to_string(i)));
        };
    };
    // A refused case expects no names, count 0, both A positions -1 and DRAG_ID 0. So a refusal
    // also empties the "Old" drag, rather than leaving it as a negative start row does.
    const Case cases[] = {
        {"bank B, row 10 alone",
         bankSlots(1, {10}),
         {10},
         bankDrag(DragTag::kOverview, 1, 10),
         true,
         {"B10"},
         1,
         10,
         "drag prx prg"},
        {"rows 3, 7 and 9, started on 7",
         bankSlots(2, {3, 7, 9}),
         {3, 7, 9},
         bankDrag(DragTag::kBank, 2, 7),
         true,
         {"B3", "B7", "B9"},
         2,
         7,
         "drag bank prg"},
        // Programs read bank D; combos read the combo bank whatever the bank.
        {"bank 3", bankSlots(3, {5}), {5}, bankDrag(DragTag::kBank, 3, 5), true, {"B5"}, 3, 5, "drag bank prg"},
        {"top offspring rows 0 and 2",
         [] {
             // Count 3 makes rows 0 to 2 valid; selecting 0 and 2 carries K0 and K2, and the start
             // row is not noted (bankA and rowA are -1).
             S::keepers(3);
             for (long long i = 0; i < 3; ++i) S::keeper(i, named<Record>("K" + std::to_string(i)));
         },
         {0, 2},
         [](C& c, OwnerDrawnList& l, DragItem& item) { return c.drag_row_TOPKIDS(l, item, 2); },
         true,
         {"K0", "K2"},
         -1,
         -1,
         "drag top  prg"},
        {"offspring rows 1 and 4",
         [] {
             // Only offspring slots 1 and 4 are filled; the selection reads the same indices, and
             // no position is noted.
             S::kid(1, named<Record>("Kid1"));
             S::kid(4, named<Record>("Kid4"));
         },
         {1, 4},
         [](C& c, OwnerDrawnList& l, DragItem& item) { return c.drag_row_KIDS(l, item, 1); },
         true,
         {"Kid1", "Kid4"},
         -1,
         -1,
         "drag kid  prg"},
        // The library's current category is read; the argument is only noted.
        {"library category 5",
         [] {
             // Category 5 is filled and made current. The drag call also passes 5, and programs
             // expect exBn_A to hold 5.
             TestFixture::fillLibrary(5, 3);
             S::library().Current_Cat = 5;
         },
         {0, 2},
         [](C& c, OwnerDrawnList& l, DragItem& item) { return c.drag_row_LIBLIST(item, l, 5, 2); },
         true,
         {"L0", "L2"},
         5,
         2,
         "drag lib  prg"},
        {"phantom entries 4 and 6",
         [] {
             // Both kinds fill PHAN_P through phantom(); the drag notes bank 0 and its start row
             // 4.
             S::phantom().PHAN_P[4] = named<Record>("P4");
             S::phantom().PHAN_P[6] = named<Record>("P6");
         },
         {4, 6},
         [](C& c, OwnerDrawnList& l, DragItem& item) { return c.drag_row_PHAN(l, item, 4); },
         true,
         {"P4", "P6"},
         0,
         4,
         "drag phan prg"},
        {"1,002 library rows",
         [] { TestFixture::fillLibrary(0, 1002); },
         [] {
             // Selects all 1002 rows. The case lists no names, so the loop checks the count and
             // the first and last names instead of the whole list.
             std::vector<long long> all(1002);
             for (long long i = 0; i < 1002; ++i) all[static_cast<std::size_t>(i)] = i;
             return all;
         }(),
         [](C& c, OwnerDrawnList& l, DragItem& item) { return c.drag_row_LIBLIST(item, l, 0, 0); },
         true,
         {},
         0,
         0,
         "drag lib  prg"},
        {"no selection", bankSlots(0, {1}), {}, bankDrag(DragTag::kBank, 0, 1), false, {}, -1, -1, ""},
        {"an offspring row before any run",
         [] {},
         {0},
         [](C& c, OwnerDrawnList& l, DragItem& item) { return c.drag_row_KIDS(l, item, 0); },
         false,
         {},
         -1,
         -1,
         ""},
        {"a top offspring row beyond the count",
         [] {
             // Count 2 with row 2 selected: the one row past the count refuses the drag, and K1
             // alone is not carried either.
             S::keepers(2);
             S::keeper(0, named<Record>("K0"));
             S::keeper(1, named<Record>("K1"));
         },
         {1, 2},
         [](C& c, OwnerDrawnList& l, DragItem& item) { return c.drag_row_TOPKIDS(l, item, 1); },
         false,
         {},
         -1,
         -1,
         ""},
        {"a short record among whole ones",
         [] {
             // Slot 2 gets a 100-byte block. The case name calls it short, and the drag refuses,
             // so "Whole" is not carried on its own.
             S::bank(0, 1, named<Record>("Whole"));
             S::bank(0, 2, test::withBlock<Record>(Bytes(100, 0x41)));
         },
         {1, 2},
         bankDrag(DragTag::kBank, 0, 1),
         false,
         {},
         -1,
         -1,
         ""},
        {"a phantom drag with no collection",
         [] {
             // Both collections are dropped so the phantom source finds none, whichever
             // coordinator runs.
             FileH::Ph_P.reset();
             FileH::Ph_C.reset();
         },
         {0},
         [](C& c, OwnerDrawnList& l, DragItem& item) { return c.drag_row_PHAN(l, item, 0); },
         false,
         {},
         -1,
         -1,
         ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Restarts the fixture so records, counts and the library left by the previous case do not
        // leak into this one.
        this->TearDown();
        this->SetUp();
        // A drag of another list, to show what a new start replaces.
        S::bank(0, 127, named<Record>("Old"));
        // A 128-row list with row 127 selected and "Old" stored there. This start must succeed so
        // every case begins with one record carried.
        auto old = this->list(128, {127});
        DragItem before;
        // Uses its own DragItem, so the item each case checks starts empty.
        ASSERT_TRUE(this->c.drag_row_PRG(old, before, DragTag::kBank, 0, 127));

        k.stores();
        // 1100 rows leave room for the 1002-row library selection.
        auto l = this->list(1100, k.selected);
        DragItem item;
        EXPECT_EQ(k.start(this->c, l, item), k.answer);
        // Only the 1002-row case has no names and answer true.
        if (k.names.empty() && k.answer) {
            ASSERT_EQ(this->c.DRAG_COUNT, 1002);
            EXPECT_EQ(this->carried().front(), "L0");
            EXPECT_EQ(this->carried().back(), "L1001");
        } else {
            EXPECT_EQ(this->carried(), k.names);
            EXPECT_EQ(this->c.DRAG_COUNT, static_cast<long long>(k.names.size()));
        }
        // Programs compare the noted bank with the case; combos always expect -1.
        EXPECT_EQ(this->c.exBn_A, S::kBanks ? k.bankA : -1);
        EXPECT_EQ(this->c.exPr_A, k.rowA);
        EXPECT_EQ(item.text, k.tag);
        // On success the item has the coordinator's kind and a live registry id, which is also
        // DRAG_ID, and carries(item) accepts it.
        if (k.answer) {
            EXPECT_EQ(item.kind, S::kKind);
            EXPECT_TRUE(DragRegistry::isLive(item.id));
            EXPECT_EQ(this->c.DRAG_ID, item.id);
            EXPECT_TRUE(this->c.carries(item));
        } else {
            // On refusal DRAG_ID goes back to 0; the "Old" drag's id is not kept.
            EXPECT_EQ(this->c.DRAG_ID, 0);
        }
    }
}

// A start row of -1 is refused before anything changes: the earlier carried record, exPr_A and
// DRAG_ID stay, and the item stays default.
TYPED_TEST(DragCoordinatorTest, ANegativeStartRowLeavesThePreviousDragAsItWas) {
    using S = typename TestFixture::S;
    using Record = typename TestFixture::Record;
    S::bank(0, 3, named<Record>("Kept"));
    // The library holds two entries, so the library drag's refusal comes from the -1 row and not
    // from an empty category.
    this->fillLibrary(0, 2);
    auto l = this->list(128, {3});
    DragItem first;
    ASSERT_TRUE(this->c.drag_row_PRG(l, first, DragTag::kBank, 0, 3));

    DragItem item;
    auto library = this->list(2, {0, 1});
    EXPECT_FALSE(this->c.drag_row_PRG(l, item, DragTag::kBank, 0, -1));
    EXPECT_FALSE(this->c.drag_row_LIBLIST(item, library, 0, -1));
    EXPECT_EQ(this->carried(), std::vector<std::string>{"Kept"});
    EXPECT_EQ(this->c.exPr_A, 3);
    EXPECT_EQ(this->c.DRAG_ID, first.id);
    // Equal to a default DragItem: no tag, kind or id was written by either refused call.
    EXPECT_EQ(item, DragItem{});
}

TYPED_TEST(DragCoordinatorTest, ACarriedRecordIsACopyOfTheBlockOnly) {
    using S = typename TestFixture::S;
    using Record = typename TestFixture::Record;
    Record source = named<Record>("Source", 3);
    // BnPr and PM_FLT[5] are set on the source, yet the carried record holds "" and false: only
    // the block and name come across.
    source.BnPr = "A010";
    source.PM_FLT[5] = true;
    S::bank(0, 10, source);
    auto l = this->list(128, {10});
    DragItem item;
    ASSERT_TRUE(this->c.drag_row_PRG(l, item, DragTag::kBank, 0, 10));

    Record& stored = this->c.DRAG.front();
    EXPECT_EQ(stored.BnPr, "");
    EXPECT_FALSE(stored.PM_FLT[5]);
    // Changing the source afterwards leaves the carried copy alone.
    Record* live = nullptr;
    // if constexpr picks the program bank or the single combo bank to reach the same slot the drag
    // read.
    if constexpr (S::kBanks)
        live = DM::bankProgram(0, 10);
    else
        live = DM::bankCombo(10);
    // The Data pointers differ, so the carried record owns a separate block; editing the source
    // below leaves it unchanged.
    EXPECT_NE(live->Data, stored.Data);
    live->SetName("Changed");
    (*live->Data)[0] ^= 0xFF;
    EXPECT_EQ(stored.trimName(), "Source");
    EXPECT_EQ(stored.GetData()[0], test::counting(Record::kBlockSize, 3)[0]);
}

// Source_A and Source_B note bank and row; a row of -1 changes neither bank nor row, and reset
// sets all four to -1.
TYPED_TEST(DragCoordinatorTest, PositionsChangeOnlyForARowOfZeroOrMore) {
    using S = typename TestFixture::S;
    auto& c = this->c;
    c.Source_A(2, 5);
    c.Source_B(3, 7);
    EXPECT_EQ(c.exBn_A, S::kBanks ? 2 : -1);
    EXPECT_EQ(c.exPr_A, 5);
    EXPECT_EQ(c.exBn_B, S::kBanks ? 3 : -1);
    EXPECT_EQ(c.exPr_B, 7);
    // Bank 1 with row -1: exBn_B staying 3 shows the bank is not written when the row is refused.
    c.Source_A(1, -1);
    c.Source_B(1, -1);
    EXPECT_EQ(c.exPr_A, 5);
    EXPECT_EQ(c.exPr_B, 7);
    EXPECT_EQ(c.exBn_B, S::kBanks ? 3 : -1);
    c.reset();
    EXPECT_EQ((std::vector<long long>{c.exBn_A, c.exPr_A, c.exBn_B, c.exPr_B}), (std::vector<long long>(4, -1)));
}

// DRAG_CANCEL refuses drops with nothing carried without emptying; own, overview or foreign tags
// are refused and empty both DRAG and exPr_B; bank and library tags pass and change nothing.
TYPED_TEST(DragCoordinatorTest, DragCancelRefusesEmptyOwnAndForeignDropsAndEmptiesALoadedCoordinator) {
    using Record = typename TestFixture::Record;
    struct Case {
        const char* what;
        bool loaded;
        std::string tag;
        bool refused;
        bool emptied;
    };
    const Case cases[] = {
        {"nothing carried", false, "drag bank prg", true, false},
        {"its own tag", true, "drag top  prg", true, true},
        {"an overview grid's drag", true, "drag prx prg", true, true},
        {"a foreign text", true, "hello", true, true},
        {"another bank grid", true, "drag bank prg", false, false},
        {"a library grid", true, "drag lib  prg", false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Noting target row 9 after the reset lets a refusal that empties show as exPr_B back at
        // -1.
        this->c.reset();
        this->c.Source_B(0, 9);
        if (k.loaded) this->c.add_Program(named<Record>("X"), false);
        const auto count = this->c.DRAG_COUNT;
        // kTopOffspring is the coordinator's own tag here, so the "drag top  prg" case is its own
        // drop.
        EXPECT_EQ(this->c.DRAG_CANCEL(k.tag, DragTag::kTopOffspring), k.refused);
        EXPECT_EQ(this->c.DRAG_COUNT, k.emptied ? 0 : count);
        EXPECT_EQ(this->c.exPr_B, k.emptied ? -1 : 9);
    }
}

// The picture draws the background first, then the first name trimmed at y 15; with several
// records it draws "... " plus the trimmed last name at y 31, skipping the middle ones.
TYPED_TEST(DragCoordinatorTest, ThePictureNamesTheFirstAndForSeveralTheLastRecord) {
    using Record = typename TestFixture::Record;
    const TextStyle font{"System", 12, false};
    const Rgb gold{0xEC, 0xB6, 0x13};
    struct Case {
        const char* what;
        std::vector<std::string> names;
        std::vector<test::TextOp> texts;
    };
    // "three" shows Middle never drawn; "blank names" shows the trimmed names become "" and "... "
    // rather than being left out.
    const Case cases[] = {
        {"one", {"  Warm Pad  "}, {{"Warm Pad", 6, 15, font, gold}}},
        {"three", {"First", "Middle", " Last"}, {{"First", 6, 15, font, gold}, {"... Last", 6, 31, font, gold}}},
        {"blank names", {"", "    "}, {{"", 6, 15, font, gold}, {"... ", 6, 31, font, gold}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        this->c.reset();
        for (const auto& n : k.names) this->c.add_Program(named<Record>(n), false);
        test::RecordingSurface g(300, 100);  // the list's size does not matter
        this->c.get_DragPicture(g);
        ASSERT_FALSE(g.ops.empty());
        // The first operation copies one picture rectangle onto another, before any text.
        EXPECT_EQ(g.ops.front(),
                  test::SurfaceOp(test::PictureOp{SurfacePicture::LcdBackground, {0, 0, 240, 48}, {0, 0, 160, 48}}));
        EXPECT_EQ(g.texts(), k.texts);
    }
}

// Two coordinators hold separate state: a program drag leaves the combo coordinator's record,
// noted row and acceptance unchanged.
TEST(DragCoordinators, AProgramDragLeavesTheComboCoordinatorAlone) {
    // This plain TEST has no fixture, so it resets shared state itself, before and after.
    test::resetIntakeState();
    drag_Class_Prg programs;
    drag_Class_Cmb combos;
    combos.add_Program(named<T4_Combo>("Combo"), false);
    combos.Source_A(0, 4);
    *DM::bankProgram(0, 1) = named<T4_Program>("Prog");
    test::FakeOwnerDrawnList l;
    l.rows = 128;
    l.selected = {1};
    DragItem item;
    ASSERT_TRUE(programs.drag_row_PRG(l, item, DragTag::kBank, 0, 1));
    EXPECT_EQ(combos.DRAG_COUNT, 1);
    EXPECT_EQ(combos.exPr_A, 4);
    // The program drag's item has the Program kind and the program coordinator's id, so the combo
    // coordinator does not accept it.
    EXPECT_FALSE(combos.carries(item));
    test::resetIntakeState();
}

}  // namespace
}  // namespace vx
