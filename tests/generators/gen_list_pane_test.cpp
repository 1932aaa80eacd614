// A genetics page's lists in the core, on the fake owner-drawn list: each
// row's bank and number, the record painted, and the drags each list starts.
#include "generators/gen_list_pane.h"

#include <gtest/gtest.h>

#include "librarian/drag_coordinators.h"
#include "librarian/record_rows.h"
#include "params/declaration_module.h"
#include "params/edit_state.h"
#include "params/module_gen_support.h"
#include "support/fake_owner_drawn_list.h"
#include "support/intake_fixture.h"
#include "support/record_blocks.h"
#include "support/recording_surface.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;
using Box = List_prgBox_Class;

// Checks GenListPane over the program and combo list boxes on a fake owner-drawn list, in three
// roles: Source parents, Offspring and Top keepers. The fixtures fill every bank slot and the
// offspring array with named records, so each row traces to one record. The tests check which bank
// and number a row reports and hands to the page's ACTION on a press. They check that CellPaint
// draws exactly what paintRow draws for that record, or a single black fill when there is none.
// They also check that DragRow puts copies of the selected rows' records into the shared drag
// store with a role tag.
T4_Program named(const std::string& name, long long cat, std::uint8_t seed) {
    T4_Program p;
    p.SetData(test::counting(400, seed));
    p.SetName(name);
    p.SetCat(cat);
    return p;
}

class GenListPaneTest : public test::ResetStateFixture {
protected:
    void SetUp() override {
        ResetStateFixture::SetUp();
        // Every program in banks A-D gets a distinct name B<bank>P<number> in category 0, so a
        // shown name identifies its source.
        for (long long b = 0; b < 4; ++b)
            for (long long n = 0; n < 128; ++n)
                *DM::bankProgram(b, n) = named("B" + std::to_string(b) + "P" + std::to_string(n), 0, 1);
        // Category 7: bank 0 program 3 and bank 2 program 16.
        DM::bankProgram(0, 3)->SetCat(7);
        DM::bankProgram(2, 16)->SetCat(7);
        // Offspring records differ by seed and are named Kid<i>.
        for (std::size_t i = 0; i < 128; ++i)
            Module_GenSupport::MW_Kid_P[i] = named("Kid" + std::to_string(i), 0, static_cast<std::uint8_t>(i));
        // Each test gets a fresh drag store, so carried() sees only that test's drag.
        New_LIBW_Module::DRAG_P = std::make_unique<drag_Class_Prg>();
    }
    struct Pane {
        test::FakeOwnerDrawnList list;
        Box box{list};
        GenListPane<T4_Program> pane;
        // Members are built in the order list, box, pane. Event_Open then replaces the 18 set here
        // with a height chosen by role.
        explicit Pane(GenListRole role) : pane(box, role) {
            list.height = 18;
            box.Event_Open();
        }
    };
    std::vector<std::string> carried() const {
        std::vector<std::string> names;
        for (const T4_Program& r : New_LIBW_Module::DRAG_P->DRAG) names.push_back(r.trimName());
        return names;
    }
};

TEST_F(GenListPaneTest, RowsAnswerTheirOwnBankAndNumberOrTheStoreTheyShow) {
    Pane parent(GenListRole::Source), kids(GenListRole::Offspring), top(GenListRole::Top);
    // Source rows are 32 high and the other two roles 20, and only the Top list accepts drops.
    EXPECT_EQ(parent.list.height, 32);
    EXPECT_EQ(kids.list.height, 20);
    EXPECT_EQ(top.list.height, 20);
    EXPECT_FALSE(parent.list.acceptsDrops);
    EXPECT_FALSE(kids.list.acceptsDrops);
    EXPECT_TRUE(top.list.acceptsDrops);

    struct Row {
        const char* what;
        std::function<void()> fill;
        Pane* pane;
        long long row;
        long long bank, number;
        std::string shown;
    };
    // The category list takes matching programs in bank order across banks. Rows filled from kids
    // report bank 4 and their row. A Top row reports the pair given to Add_Row and shows the
    // keeper at that index.
    const std::vector<Row> rows{
        {"bank C", [&] { parent.box.Populate_Bank(2); }, &parent, 5, 2, 5, "B2P5"},
        {"category, first", [&] { parent.box.Populate_Cat(7); }, &parent, 0, 0, 3, "B0P3"},
        {"category, mixed banks", [&] { parent.box.Populate_Cat(7); }, &parent, 1, 2, 16, "B2P16"},
        {"from kids", [&] { parent.box.Populate_FromKids(); }, &parent, 9, 4, 9, "Kid9"},
        {"offspring", [&] { kids.box.Populate_FromKids(); }, &kids, 7, 4, 7, "Kid7"},
        {"top",
         [&] {
             DM::TOP_P_Kids[0] = named("Keeper", 0, 2);
             DM::TOP_P_KidsCount = 1;
             top.box.Add_Row(5, 0);
         },
         &top, 0, 5, 0, "Keeper"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        r.fill();
        EXPECT_EQ(r.pane->pane.get_BankNo(r.row), r.bank);
        EXPECT_EQ(r.pane->pane.get_ProgNo(r.row), r.number);
        const T4_Program* shown = r.pane->pane.recordOf(r.row);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->trimName(), r.shown);
        // A choice hands the same pair to the page.
        std::pair<long long, long long> chosen{-1, -1};
        // ACTION receives the same pair the pane reports, so a press hands the page the row's
        // source.
        r.pane->box.events.ACTION = [&](long long b, long long n) { chosen = {b, n}; };
        r.pane->list.press(r.row);
        EXPECT_EQ(chosen, std::make_pair(r.bank, r.number));
    }
}

TEST_F(GenListPaneTest, RowsPaintThroughTheRecordsOwnDrawingOrBlackWhereThereIsNone) {
    Pane parent(GenListRole::Source);
    // Bank B is shown, so row 4 is program 4 of that bank.
    parent.box.Populate_Bank(1);
    for (long long height : {20, 32, 48}) {
        SCOPED_TRACE(height);
        parent.list.height = height;
        for (bool selected : {false, true}) {
            test::RecordingSurface g(218, static_cast<double>(height));
            parent.pane.CellPaint(g, 4, selected);
            test::RecordingSurface expected(218, static_cast<double>(height));
            // The pane must draw exactly what paintRow draws for that program, with the row kind
            // chosen from the list height and with the bank 1 and number 4 the row reports.
            paintRow(*DM::bankProgram(1, 4), listRowKind(height), selected, 1, 4, expected);
            EXPECT_EQ(g.ops, expected.ops);
            EXPECT_FALSE(g.ops.empty());
        }
    }
    // Past the last row, a short block, a keeper past the count: one black fill.
    DM::bankProgram(1, 6)->SetData(Bytes(100, 0));
    Pane top(GenListRole::Top);
    // No keeper count is set in this test, so keeper 0 counts as past it.
    top.box.Add_Row(5, 0);
    for (auto [pane, row] : {std::pair{&parent.pane, 200LL}, std::pair{&parent.pane, 6LL}, std::pair{&top.pane, 0LL}}) {
        test::RecordingSurface g(218, 32);
        pane->CellPaint(g, row, false);
        ASSERT_EQ(g.ops.size(), 1u) << row;
        // The black fill covers the whole cell and nothing else is drawn.
        EXPECT_EQ(g.ops[0], test::SurfaceOp(test::FillOp{{0, 0, 218, 32}, Rgb{0, 0, 0}}));
    }
}

TEST_F(GenListPaneTest, EachListDragsCopiesOfWhatItsSelectedRowsShow) {
    Pane parent(GenListRole::Source), kids(GenListRole::Offspring), top(GenListRole::Top);
    kids.box.Populate_FromKids();
    DM::TOP_P_Kids[0] = named("Keep0", 0, 3);
    DM::TOP_P_Kids[1] = named("Keep1", 0, 4);
    DM::TOP_P_KidsCount = 2;
    top.box.Add_Row(5, 0);
    top.box.Add_Row(5, 1);
    parent.box.Populate_Cat(7);
    // Row 2 of the category list is bank C program 40, added after the two category matches.
    parent.box.Add_Row(2, 40);

    struct Row {
        const char* what;
        Pane* pane;
        std::vector<long long> selected;
        bool starts;
        std::vector<std::string> names;
        std::string tag;
    };
    // Parent and offspring drags carry kOffspring and Top drags carry kTopOffspring. With nothing
    // selected, DragRow returns false and the store stays empty.
    const std::vector<Row> rows{
        {"parent rows 0 and 2: the shown bank programs", &parent, {0, 2}, true, {"B0P3", "B2P40"}, DragTag::kOffspring},
        {"offspring rows 2 and 5", &kids, {2, 5}, true, {"Kid2", "Kid5"}, DragTag::kOffspring},
        {"top rows", &top, {1}, true, {"Keep1"}, DragTag::kTopOffspring},
        {"nothing selected", &parent, {}, false, {}, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // DragRow carries every selected row, not just the row it is given.
        r.pane->list.selected = r.selected;
        DragItem item;
        EXPECT_EQ(r.pane->pane.DragRow(item, r.selected.empty() ? 0 : r.selected[0]), r.starts);
        EXPECT_EQ(carried(), r.names);
        if (!r.starts) continue;
        EXPECT_EQ(item.text, r.tag);
        const auto& drag = New_LIBW_Module::DRAG_P->DRAG;
        ASSERT_GE(drag.size(), 1u);
        // Copies: blocks of their own, not the stored records'.
        EXPECT_NE(drag[0].Data.get(), r.pane->pane.recordOf(r.selected[0])->Data.get());
    }

    // A "From Kids" parent row carries the offspring copy.
    parent.box.Populate_FromKids();
    parent.list.selected = {3};
    DragItem item;
    ASSERT_TRUE(parent.pane.DragRow(item, 3));
    EXPECT_EQ(carried(), (std::vector<std::string>{"Kid3"}));

    // No offspring yet: the offspring list starts nothing.
    for (auto& kid : Module_GenSupport::MW_Kid_P) kid = T4_Program{};
    // With every offspring reset to an empty record there is nothing to carry, so even a selected
    // row starts no drag.
    kids.list.selected = {0};
    DragItem none;
    EXPECT_FALSE(kids.pane.DragRow(none, 0));
    EXPECT_TRUE(carried().empty());
}

// The combo lists: parents on the combo bank, the offspring copy in group 1
// and the kept combos in group 2, each row painted by its combo.
class ComboListPaneTest : public test::ResetStateFixture {
protected:
    void SetUp() override {
        ResetStateFixture::SetUp();
        for (long long n = 0; n < 128; ++n) {
            // Each combo gets data seeded by its number and the name C<n>, while every offspring
            // copy uses seed 7.
            DM::bankCombo(n)->SetData(test::counting(1024, static_cast<std::uint8_t>(n)));
            DM::bankCombo(n)->SetName("C" + std::to_string(n));
            Module_GenSupport::MW_Kid_C[static_cast<std::size_t>(n)].SetData(test::counting(1024, 7));
        }
        New_LIBW_Module::DRAG_C = std::make_unique<drag_Class_Cmb>();
    }
    struct Pane {
        test::FakeOwnerDrawnList list;
        List_cmbBox_Class box{list};
        GenListPane<T4_Combo> pane;
        explicit Pane(GenListRole role) : pane(box, role) { box.Event_Open(); }
    };
};

TEST_F(ComboListPaneTest, EachRowIsPaintedByTheComboItStandsFor) {
    Pane parent(GenListRole::Source), kids(GenListRole::Offspring), top(GenListRole::Top);
    parent.box.Populate_Bank(0);
    kids.box.Populate_FromKids();
    // Keeper 0 is a copy of combo 77, and setting the count to 1 makes it the one stored keeper.
    DM::TOP_C_Kids[0].CopyFrom(*DM::bankCombo(77));
    DM::TOP_C_KidsCount = 1;
    top.box.Add_Row(7, 0);  // whatever the row holds, a top row is group 2
    struct Role {
        const char* what;
        Pane* pane;
        long long row;
        const T4_Combo* record;
        long long group;
    };
    // paintRow takes a group for each role (0 parents, 1 offspring, 2 keepers) and the row index,
    // whatever bank was passed to Add_Row.
    const std::vector<Role> roles{{"parent", &parent, 9, DM::bankCombo(9), 0},
                                  {"offspring", &kids, 4, DM::offspringCombo(4), 1},
                                  {"top", &top, 0, DM::keeperCombo(0), 2}};
    for (const Role& r : roles)
        for (long long height : {20, 32, 48, 60})
            for (bool selected : {false, true}) {
                SCOPED_TRACE(std::string(r.what) + " " + std::to_string(height) + (selected ? " selected" : ""));
                r.pane->list.height = height;
                test::RecordingSurface g(218, static_cast<double>(height)), expected(218, static_cast<double>(height));
                r.pane->pane.CellPaint(g, r.row, selected);
                ASSERT_NE(r.record, nullptr);
                paintRow(*r.record, listRowKind(height), selected, r.group, r.row, expected);
                EXPECT_EQ(g.ops, expected.ops);
                // More than one operation means a real combo was drawn, not the black fallback.
                EXPECT_GT(g.ops.size(), 1u);
            }

    // A keeper past the count, an offspring copy never made, a damaged bank
    // combo, a row past the list: one black fill each.
    Pane fresh(GenListRole::Offspring);
    // Row 0 of a fresh offspring list points at offspring copy 0, which is emptied on the next
    // line.
    fresh.box.Add_Row(1, 0);
    DM::offspringCombo(0)->SetData(Bytes{});
    // Keeper 1 lies past the count of 1 set above.
    top.box.Add_Row(2, 1);
    // A 100-byte block is too short for a 1024-byte combo.
    DM::bankCombo(6)->SetData(Bytes(100, 0));
    for (auto [pane, row] :
         {std::pair{&top, 1LL}, std::pair{&fresh, 0LL}, std::pair{&parent, 6LL}, std::pair{&parent, 128LL}}) {
        test::RecordingSurface g(218, 20);
        // Even when selected, a row with nothing to draw gets only the black fill and no
        // highlight.
        pane->pane.CellPaint(g, row, true);
        ASSERT_EQ(g.ops.size(), 1u) << row;
        EXPECT_EQ(g.ops[0], test::SurfaceOp(test::FillOp{{0, 0, 218, 20}, Rgb{0, 0, 0}}));
    }
}

TEST_F(ComboListPaneTest, ParentRowsDragCopiesOfTheCombosTheyShow) {
    Pane parent(GenListRole::Source);
    parent.box.Populate_Bank(0);
    parent.list.selected = {5, 9};
    DragItem item;
    // Both selected rows are carried in selection order, as copies with data blocks of their own.
    ASSERT_TRUE(parent.pane.DragRow(item, 5));
    EXPECT_EQ(item.text, DragTag::kOffspring);
    const auto& drag = New_LIBW_Module::DRAG_C->DRAG;
    ASSERT_EQ(drag.size(), 2u);
    EXPECT_EQ(drag[0].NameTrim(), "C5");
    EXPECT_EQ(drag[1].NameTrim(), "C9");
    EXPECT_NE(drag[1].Data.get(), DM::bankCombo(9)->Data.get()) << "a block of its own";
}

}  // namespace
}  // namespace vx
