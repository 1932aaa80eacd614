// The overview and generator list boxes on a fake list: which user inputs
// raise ACTION, the pop-ups and the report, and the fills by bank, category,
// arpeggiator and offspring.
#include "librarian/grid_list_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "librarian/module_list.h"
#include "librarian/new_library_module.h"
#include "params/module_gen_support.h"
#include "params/parameter_module.h"
#include "support/editor_fixture.h"
#include "support/fake_owner_drawn_list.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;
using Rows = std::vector<std::pair<long long, long long>>;
using Events = std::vector<std::string>;

class GridListBoxTest : public test::EditorTest {
protected:
    // Restores the arpeggiator offset saved when the fixture was built, before the base teardown,
    // so a value that GridListFills::SetUp wrote does not leak into later tests.
    void TearDown() override {
        Parameter_Module::Par_Arp_onoff = arpOffset_;
        test::EditorTest::TearDown();
    }

    // A host that answers bank 2 and the row as number, and records events.
    template <class List>
    void host(List& box) {
        // The bank is always 2 and the program number echoes the row, so an expected "ACTION 2 9"
        // means the box acted on row 9.
        box.events.get_BankNo = [](long long) { return 2; };
        box.events.get_ProgNo = [](long long row) { return row; };
        auto n = [](long long v) { return std::to_string(v); };
        // Each callback appends one string of its name and numbers to events, so the vector keeps
        // the order in which the box raised them.
        box.events.ACTION = [this, n](long long b, long long p) { events.push_back("ACTION " + n(b) + " " + n(p)); };
        box.events.Pop_Menu = [this, n](long long b, long long p, long long x, long long y) {
            events.push_back("Pop_Menu " + n(b) + " " + n(p) + " " + n(x) + " " + n(y));
        };
        box.events.Pop_Cat = [this, n](long long b, long long p, long long x, long long y) {
            events.push_back("Pop_Cat " + n(b) + " " + n(p) + " " + n(x) + " " + n(y));
        };
        box.events.report = [this](const std::string& text) { events.push_back("report " + text); };
    }

    // Pairs BANK[i] with PROG[i] for every index of BANK, which lets a test compare a whole fill
    // against one list of (bank, number) pairs.
    template <class List>
    static Rows rows(const List& box) {
        Rows out;
        for (std::size_t i = 0; i < box.BANK.size(); ++i) out.emplace_back(box.BANK[i], box.PROG[i]);
        return out;
    }

    // Filled only by the callbacks that host() installs; tests clear it before the input they
    // check.
    Events events;

private:
    // Captured at construction, before any SetUp runs, so TearDown can put back the value the test
    // started with.
    std::int64_t arpOffset_ = Parameter_Module::Par_Arp_onoff;
};

// --- user input ---

struct InputCase {
    const char* what;
    long long start;  // selected row before, -1 none
    // Row height in pixels that is set on the fake list before the input; 48 leaves room for a
    // category area below the name, while 20 does not, as the "names only" case shows.
    long long height;
    std::function<void(test::FakeOwnerDrawnList&)> input;
    // Expected events for the program box, which also reports mouse-down, cell-click and change
    // events.
    Events program;
    // Expected events for the combo box, which raises only ACTION and the pop-ups.
    Events combo;
};

// Clicking a different row, right-clicking it or moving the selection by key gives one ACTION;
// clicking the selected row, the name area or below the rows gives none.
TEST_F(GridListBoxTest, EachUserChoiceRaisesOneActionAndQuietMovesRaiseNone) {
    using L = test::FakeOwnerDrawnList;
    const std::vector<InputCase> cases = {
        {"click another row",
         5,
         48,
         [](L& l) { l.click(9, 10, 24); },
         {"report MouseDown + 5", "ACTION 2 9", "report CellClick 2 9"},
         {"ACTION 2 9"}},
        {"click the selected row",
         5,
         48,
         [](L& l) { l.click(5, 10, 24); },
         {"report MouseDown + 5", "report CellClick 2 5"},
         {}},
        {"right click another row",
         5,
         48,
         [](L& l) { l.click(9, 33, 12, true); },
         {"report MouseDown + 5", "ACTION 2 9", "report CellClick 2 9", "Pop_Menu 2 9 33 12"},
         {"ACTION 2 9", "Pop_Menu 2 9 33 12"}},
        {"category area",
         9,
         48,
         [](L& l) { l.click(9, 240, 30); },
         {"report MouseDown + 9", "report CellClick 2 9", "Pop_Cat 2 9 240 30"},
         {"Pop_Cat 2 9 240 30"}},
        {"above the category area",
         9,
         48,
         [](L& l) { l.click(9, 240, 10); },
         {"report MouseDown + 9", "report CellClick 2 9"},
         {}},
        {"left of the category area",
         9,
         48,
         [](L& l) { l.click(9, 220, 30); },
         {"report MouseDown + 9", "report CellClick 2 9"},
         {}},
        {"names only: no category area",
         9,
         20,
         [](L& l) { l.click(9, 290, 19); },
         {"report MouseDown + 9", "report CellClick 2 9"},
         {}},
        {"below the last row", 5, 48, [](L& l) { l.click(-1, 10, 10); }, {"report MouseDown + 5"}, {}},
        {"arrow key", 5, 48, [](L& l) { l.selectRows({6}); }, {"report Change 2 6", "ACTION 2 6"}, {"ACTION 2 6"}},
        {"click then arrow",
         5,
         48,
         [](L& l) {
             // The click on row 9 raises its ACTION, and the key move to row 10 then raises a
             // second one, so no choice is swallowed after a click.
             l.click(9, 10, 24);
             l.selectRows({10});
         },
         {"report MouseDown + 5", "ACTION 2 9", "report CellClick 2 9", "report Change 2 10", "ACTION 2 10"},
         {"ACTION 2 9", "ACTION 2 10"}},
    };
    for (const auto& c : cases) {
        // Each case runs against both box types on a fresh fake list, with the expected events
        // chosen by box type.
        for (bool combo : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (combo ? " (combo)" : " (program)"));
            test::FakeOwnerDrawnList l;
            // With a width of 300 px, x = 240 lies inside the category area and x = 220 lies to
            // its left, as the category-area cases show.
            l.widthPx = 300;
            auto run = [&](auto& box) {
                host(box);
                // The bank is filled before the row height and the start selection are set, so
                // there are rows to select.
                box.Populate_Bank(0);
                l.setRowHeight(c.height);
                box.setListindex(c.start);
                // setListindex raised no ACTION (see the next test), and clearing here keeps
                // anything else it logged out of the expectations.
                events.clear();
                c.input(l);
                EXPECT_EQ(events, combo ? c.combo : c.program);
                // The box must not be left blocked after handling the input.
                EXPECT_FALSE(box.blocked);
            };
            if (combo) {
                List_cmbBox_Class box(l);
                run(box);
            } else {
                List_prgBox_Class box(l);
                run(box);
                // Only the program box has CellClicked; it must be reset once the click has been
                // handled.
                EXPECT_FALSE(box.CellClicked) << "no click outlives its handling";
            }
        }
    }
}

// setListindex selects row 5, and -1 clears the selection with exactly one extra repaint, raising
// no event in either case.
TEST_F(GridListBoxTest, SetListindexMovesOrClearsTheSelectionAndRepaintsWithoutAction) {
    test::FakeOwnerDrawnList l;
    List_prgBox_Class box(l);
    host(box);
    box.Populate_Bank(1);
    box.setListindex(5);
    EXPECT_EQ(l.selected, std::vector<long long>{5});
    const int repaints = l.repaints;
    box.setListindex(-1);
    EXPECT_TRUE(l.selected.empty());
    EXPECT_EQ(l.repaints, repaints + 1);
    EXPECT_TRUE(events.empty());
}

// Without get_BankNo and get_ProgNo handlers, the click on row 7 reports bank 0 and number 0.
TEST_F(GridListBoxTest, AHostThatAnswersNothingGivesBankAndNumberZero) {
    test::FakeOwnerDrawnList l;
    List_cmbBox_Class box(l);
    std::vector<std::pair<long long, long long>> actions;
    box.events.ACTION = [&](long long b, long long n) { actions.emplace_back(b, n); };
    box.Populate_Bank(0);
    l.click(7, 10, 10);
    EXPECT_EQ(actions, (Rows{{0, 0}}));
}

// OpenMe sees the default height of 20, and its own choice of 32 wins; the combo box opens at 60,
// Change_View(0) gives 48 and Change_View(7) gives 32.
TEST_F(GridListBoxTest, OpeningTakesTheDefaultHeightBeforeTheHostsOpenMe) {
    NewLibrary_Module::RowsHeight_P = 20;
    test::FakeOwnerDrawnList p, c;
    List_prgBox_Class programs(p);
    List_cmbBox_Class combos(c);
    long long heightAtOpenMe = 0;
    programs.events.OpenMe = [&] {
        // Records the height at the moment OpenMe runs, then overrides it, to show that the
        // default is set before the host's hook.
        heightAtOpenMe = p.height;
        p.setRowHeight(32);
    };
    programs.Event_Open();
    combos.Event_Open();
    EXPECT_EQ(heightAtOpenMe, 20);
    EXPECT_EQ(p.height, 32);
    EXPECT_EQ(c.height, 60);
    programs.Change_View(0);
    EXPECT_EQ(p.height, 48);
    programs.Change_View(7);
    EXPECT_EQ(p.height, 32);
}

// --- fills ---

class GridListFills : public GridListBoxTest {
protected:
    // Every program gets 400 zero bytes with byte 117 set to 1; the five listed slots get 0, and
    // Populate_Cat(0) matches exactly those, so byte 117 is the byte the category fill compares.
    void SetUp() override {
        GridListBoxTest::SetUp();
        // Points the arpeggiator lookup at byte 104, so setting that byte in (2, 4) and (0, 3)
        // makes them the only arpeggiator rows.
        Parameter_Module::Par_Arp_onoff = 104;
        for (auto& bank : DM::T4_PROG)
            for (auto& p : bank) {
                Bytes b(400, 0);
                b[117] = 1;
                p.SetData(b);
            }
        for (auto [bank, n] : Rows{{1, 5}, {0, 7}, {3, 0}, {2, 127}, {0, 2}})
            (*DM::T4_PROG[static_cast<std::size_t>(bank)][static_cast<std::size_t>(n)].Data)[117] = 0;
        for (auto [bank, n] : Rows{{2, 4}, {0, 3}})
            (*DM::T4_PROG[static_cast<std::size_t>(bank)][static_cast<std::size_t>(n)].Data)[104] = 1;
        // Neither the empty slot nor the 50-byte slot appears in any expected fill, so the fills
        // must pass over them.
        DM::T4_PROG[3][100].Data.reset();        // a slot a damaged file left empty
        DM::T4_PROG[3][101].SetData(Bytes(50));  // and a short one
        for (auto& c : DM::T4_COMB[0]) c.SetData(Bytes(1024, 0));
        // Combos 10 and 3 get 4 at byte 629, and they are the only rows of Populate_Cat(4), listed
        // as 3 then 10.
        for (long long n : {10, 3}) (*DM::T4_COMB[0][static_cast<std::size_t>(n)].Data)[629] = 4;
    }
};

// The five category-0 slots were marked out of order, as (1, 5), (0, 7), (3, 0), (2, 127), (0, 2);
// the fill lists them by bank and then by number, as (0, 2), (0, 7), (1, 5), (2, 127), (3, 0).
TEST_F(GridListFills, CategoryAndArpeggiatorFillsListBanksThenNumbersAscending) {
    test::FakeOwnerDrawnList l, c;
    List_prgBox_Class programs(l);
    List_cmbBox_Class combos(c);
    programs.Populate_Cat(0);
    EXPECT_EQ(rows(programs), (Rows{{0, 2}, {0, 7}, {1, 5}, {2, 127}, {3, 0}}));
    EXPECT_EQ(l.rows, 5);
    programs.Populate_Arp();
    EXPECT_EQ(rows(programs), (Rows{{0, 3}, {2, 4}}));
    // No slot holds category 200, so the fill is empty.
    programs.Populate_Cat(200);
    EXPECT_TRUE(rows(programs).empty());

    combos.Populate_Cat(4);
    EXPECT_EQ(rows(combos), (Rows{{0, 3}, {0, 10}}));
    combos.Populate_Arp();
    EXPECT_EQ(rows(combos), (Rows{{0, 3}, {0, 10}})) << "the combo arpeggiator fill keeps the rows";
    EXPECT_EQ(c.rows, 2);
}

// A dismissed menu (-1) leaves the 128 rows of bank 2; choosing entry 0 fills category 0. The
// second menu has 24 items, labelled from P_LIB.Cat_Label.
TEST_F(GridListFills, TheCategoryMenuFillsOnlyAfterAChoice) {
    test::FakeOwnerDrawnList l;
    List_prgBox_Class programs(l);
    programs.Populate_Bank(2);
    dialogs.answerMenu(-1);
    programs.Populate_Cat_Menu();
    EXPECT_EQ(l.rows, 128);
    dialogs.answerMenu(0);
    programs.Populate_Cat_Menu();
    EXPECT_EQ(rows(programs), (Rows{{0, 2}, {0, 7}, {1, 5}, {2, 127}, {3, 0}}));
    ASSERT_EQ(dialogs.asked().size(), 2u);
    ASSERT_EQ(dialogs.asked()[1].items.size(), 24u);
    EXPECT_EQ(dialogs.asked()[1].items[3].text, Module_List::P_LIB.Cat_Label[3]);
}

// Before any offspring are stored, the fill leaves bank 1's rows. Afterwards, programs land in
// bank 4 and the combo in bank 1 slot 0, each as equal bytes held in a separate buffer.
TEST_F(GridListFills, TheOffspringFillCopiesEachOffspringIntoItsOwnSlot) {
    test::FakeOwnerDrawnList l, c;
    List_prgBox_Class programs(l);
    List_cmbBox_Class combos(c);
    programs.Populate_Bank(1);
    programs.Populate_FromKids();
    EXPECT_EQ(rows(programs).front(), (std::pair<long long, long long>{1, 0})) << "no run yet: unchanged";

    for (std::size_t i = 0; i < 128; ++i)
        if (i != 5) Module_GenSupport::MW_Kid_P[i].SetData(test::counting(400, static_cast<std::uint8_t>(i)));
    Module_GenSupport::MW_Kid_C[0].SetData(test::counting(1024, 3));
    programs.Populate_FromKids();
    combos.Populate_FromKids();
    ASSERT_EQ(rows(programs).size(), 128u);
    EXPECT_EQ(rows(programs)[127], (std::pair<long long, long long>{4, 127}));
    for (std::size_t i : {0u, 64u, 127u}) {
        EXPECT_EQ(*DM::T4_PROG[4][i].Data, *Module_GenSupport::MW_Kid_P[i].Data);
        EXPECT_NE(DM::T4_PROG[4][i].Data, Module_GenSupport::MW_Kid_P[i].Data);
    }
    EXPECT_FALSE(DM::T4_PROG[4][5].Data) << "a missing offspring leaves an empty slot";
    EXPECT_EQ(rows(combos)[1], (std::pair<long long, long long>{1, 1}));
    EXPECT_EQ(*DM::T4_COMB[1][0].Data, test::counting(1024, 3));
}

// 10500 rows pass ten thousand; the last, i = 10499, gives bank 10499 % 4 = 3 and number 10499 %
// 128 = 3. Populate_Unison then empties this fixture's list.
TEST_F(GridListFills, TheRowStoreGrowsPastTenThousandRows) {
    test::FakeOwnerDrawnList l;
    List_prgBox_Class programs(l);
    for (long long i = 0; i < 10500; ++i) programs.Add_Row(i % 4, i % 128);
    EXPECT_EQ(l.rows, 10500);
    EXPECT_EQ(rows(programs)[10499], (std::pair<long long, long long>{3, 10499 % 128}));
    programs.Populate_Unison();
    EXPECT_EQ(l.rows, 0);
}

}  // namespace
}  // namespace vx
