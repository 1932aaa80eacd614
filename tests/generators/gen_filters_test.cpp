// The generator filter panel's model on a real generator object and a fake
// owner-drawn list: what the user's presses and the host's calls do to the
// filters, how often the host hears of them, and how the grid paints a row.
#include "generators/gen_filters.h"

#include <gtest/gtest.h>

#include <set>

#include "generators/add_to_win.h"
#include "params/declaration_module.h"
#include "params/declarations.h"
#include "params/edit_state.h"
#include "params/program_module.h"
#include "support/fake_owner_drawn_list.h"
#include "support/intake_fixture.h"
#include "support/record_blocks.h"
#include "support/recording_surface.h"
#include "support/virtual_parameters.h"

namespace vx {
namespace {

// Drives GenFilters, the generator filter panel, over a real generator object and a fake
// owner-drawn grid. The fixture opens a panel with counting hooks: Changed for user edits, OpenMe
// once the grid is filled, and showSwitches with a flag for an immediate or a deferred refresh.
// Row ticks live in GF_FILTER, group buttons in GF_BUTSET and layer includes in LAY_F, all on the
// panel's own generator object. Grid presses, EXCLF_Clicked, INCLAY_Clicked, ResetBut_Changed and
// LoadPref change these and decide which hooks fire. A second fixture on the intake services
// checks the add-to-library and write buttons against the program or combo edit buffer.
struct Counted {
    int changed = 0;
    int opened = 0;
    int shownNow = 0;
    int shownLater = 0;
};

class GenFiltersTest : public test::ResetStateFixture {
protected:
    void SetUp() override {
        ResetStateFixture::SetUp();
        test::buildVirtualParameters();
        // The height is set before the panel is built, and the first test shows Event_Open leaves
        // it at 18.
        grid.height = 18;
        model = std::make_unique<GenFilters>(grid);
        model->hooks.Changed = [this] { ++count.changed; };
        model->hooks.OpenMe = [this] {
            ++count.opened;
            // Records the row count at the moment OpenMe fires, to show the grid is filled first.
            openedWithRows = grid.rows;
        };
        // now chooses the counter: an immediate refresh or a deferred one.
        model->hooks.showSwitches = [this](bool now) { ++(now ? count.shownNow : count.shownLater); };
        model->Event_Open();
    }
    void TearDown() override {
        // The model is released before the virtual parameters are restored, so the panel never
        // outlives the rows it was built on.
        model.reset();
        test::restoreVirtualParameters();
        ResetStateFixture::TearDown();
    }
    GeneratParClass& gen() { return *model->GEN_OBJ; }
    std::set<long long> tickedRows() {
        std::set<long long> rows;
        // Any nonzero entry counts as ticked. Only the rows the grid shows are read, so entries
        // past them are ignored.
        for (long long r = 0; r < grid.rows; ++r)
            if (gen().GF_FILTER[static_cast<std::size_t>(r)] != 0) rows.insert(r);
        return rows;
    }
    std::set<long long> rowsOfGroup(long long group) {
        std::set<long long> rows;
        // The bound is inclusive, so GenPar_Count is treated as the last row index.
        for (long long r = 0; r <= gen().GenPar_Count(); ++r)
            if (gen().row(r)->group == group) rows.insert(r);
        return rows;
    }
    // Presses at the middle of the number, box and caption columns.
    static constexpr int kNumber = 10, kBox = 40, kCaption = 100;

    test::FakeOwnerDrawnList grid;
    test::RecordingSurface surface{224, 18};
    std::unique_ptr<GenFilters> model;
    Counted count;
    long long openedWithRows = -1;
};

TEST_F(GenFiltersTest, ANewPanelHasItsOwnObjectEveryRowIncludedAndEveryLayerOn) {
    EXPECT_EQ(count.opened, 1);
    EXPECT_EQ(openedWithRows, 195);  // OpenMe comes after the grid is filled
    EXPECT_EQ(model->NoOfFilters, 21);
    EXPECT_EQ(grid.height, 18);
    EXPECT_TRUE(tickedRows().empty());
    // Every layer include starts on and no row starts ticked.
    for (bool b : gen().LAY_F) EXPECT_TRUE(b);
    for (long long k = 0; k < 4; ++k) EXPECT_TRUE(model->includeOn(k));
    int buttons = 0;
    // Of group numbers 0-120 only 23 have a button, none starts lit, and no button state is
    // stored.
    for (long long j = 0; j <= 120; ++j) {
        buttons += model->hasButton(j);
        EXPECT_FALSE(model->buttonLit(j));
        EXPECT_EQ(gen().GF_BUTSET[static_cast<std::size_t>(j)], 0);
    }
    EXPECT_EQ(buttons, 23);
    EXPECT_TRUE(model->hasButton(100));
    EXPECT_FALSE(model->hasButton(22));
    EXPECT_EQ(count.changed, 0);

    // A second panel works on an object of its own.
    test::FakeOwnerDrawnList other;
    // A panel on another grid makes its own generator, so pressing its group 8 button leaves this
    // panel's rows untouched.
    GenFilters second(other);
    second.Event_Open();
    ASSERT_NE(second.GEN_OBJ.get(), model->GEN_OBJ.get());
    second.EXCLF_Clicked(8, true);
    EXPECT_TRUE(tickedRows().empty());
}

TEST_F(GenFiltersTest, GroupButtonsExcludeAndIncludeTheirWholeGroupOnly) {
    grid.press(50, false, kBox);   // "LFO 1 Frequency" by hand first
    grid.press(150, false, kBox);  // a sequencer step, another group
    // The counts are zeroed so that only the button presses below are measured.
    count = {};
    // Turning group 8 on ticks every row of that group and leaves the unrelated row 150 ticked.
    model->EXCLF_Clicked(8, true);
    std::set<long long> expected = rowsOfGroup(8);
    expected.insert(150);
    EXPECT_EQ(tickedRows(), expected);
    EXPECT_EQ(gen().GF_BUTSET[8], 1);
    EXPECT_TRUE(model->buttonLit(8));
    model->EXCLF_Clicked(8, false);  // also the row ticked by hand
    EXPECT_EQ(tickedRows(), (std::set<long long>{150}));
    EXPECT_EQ(gen().GF_BUTSET[8], 0);
    // Each button press raises one Changed, however many rows it touched.
    EXPECT_EQ(count.changed, 2);

    // Group 100 is rows 179-194, and row 150 stays ticked.
    model->EXCLF_Clicked(100, true);
    std::set<long long> names;
    for (long long r = 179; r <= 194; ++r) names.insert(r);
    names.insert(150);
    EXPECT_EQ(tickedRows(), names);
    EXPECT_EQ(gen().GF_BUTSET[100], 1);

    // Groups 22-24 have no button; their rows change one by one only.
    for (long long j = 0; j <= 120; ++j)
        if (model->hasButton(j)) model->EXCLF_Clicked(j, true);
    // Even with every button on, rows in the buttonless groups stay clear, so a button reaches
    // only its own group.
    for (long long group : {22, 23, 24}) {
        ASSERT_FALSE(rowsOfGroup(group).empty());
        for (long long r : rowsOfGroup(group)) EXPECT_EQ(gen().GF_FILTER[static_cast<std::size_t>(r)], 0) << r;
    }
    model->EXCLF_Clicked(22, true);  // no such button: nothing
    model->EXCLF_Clicked(-1, true);
    EXPECT_EQ(gen().GF_BUTSET[22], 0);
}

TEST_F(GenFiltersTest, ResetAllClearsRowsAndButtonsUnderTheBusyFlagAndKeepsTheIncludes) {
    model->EXCLF_Clicked(0, true);
    model->EXCLF_Clicked(100, true);
    grid.press(110, false, kBox);
    // Layer include 1 is turned off to show that Reset All leaves includes alone.
    model->INCLAY_Clicked(1, false);
    bool busyWhileShown = false;
    // Replaced to capture GONOT during the refresh: the reset must hold the busy flag while the
    // switches are shown, and must ask for an immediate refresh.
    model->hooks.showSwitches = [&](bool now) {
        EXPECT_TRUE(now);
        busyWhileShown = Declarations::GONOT;
    };
    count = {};
    model->ResetBut_Changed();
    EXPECT_TRUE(busyWhileShown);
    // The busy flag is cleared again once the reset returns.
    EXPECT_FALSE(Declarations::GONOT);
    EXPECT_TRUE(tickedRows().empty());
    for (long long j = 0; j <= 120; ++j) {
        EXPECT_EQ(gen().GF_BUTSET[static_cast<std::size_t>(j)], 0) << j;
        EXPECT_FALSE(model->buttonLit(j)) << j;
    }
    EXPECT_FALSE(gen().LAY_F[1]);
    EXPECT_FALSE(model->includeOn(1));
    EXPECT_TRUE(model->includeOn(0));
    // The whole reset is one user action and raises Changed once.
    EXPECT_EQ(count.changed, 1);
}

TEST_F(GenFiltersTest, LoadPrefShowsTheBlocksAsTheyAreAndTellsNothing) {
    // Values are written straight into the blocks as a loaded file would. 7 counts as ticked, rows
    // 195 and 999 lie past the 195 shown rows, slot 50 has no button to light, and 200 lights
    // button 100.
    gen().GF_FILTER[3] = 1;
    gen().GF_FILTER[7] = 7;  // a hand-edited file: not 0 is ticked
    gen().GF_FILTER[195] = 1;
    gen().GF_FILTER[999] = 1;
    gen().GF_BUTSET[5] = 1;
    gen().GF_BUTSET[100] = 200;
    gen().GF_BUTSET[50] = 1;  // no button there
    // Include 2 is turned off before the load, and LoadPref leaves it off.
    model->INCLAY_Clicked(2, false);
    count = {};
    model->LoadPref();
    EXPECT_EQ(tickedRows(), (std::set<long long>{3, 7}));
    std::set<long long> lit;
    for (long long j = 0; j <= 120; ++j)
        if (model->buttonLit(j)) lit.insert(j);
    EXPECT_EQ(lit, (std::set<long long>{5, 100}));
    EXPECT_FALSE(model->includeOn(2));
    EXPECT_EQ(count.changed, 0);
    // A load asks only for a deferred refresh of the switches and raises no Changed.
    EXPECT_EQ(count.shownLater, 1);
    EXPECT_EQ(count.shownNow, 0);
    // Loading leaves the row count at 195.
    EXPECT_EQ(grid.rows, 195);
}

TEST_F(GenFiltersTest, EachUserActionTellsTheHostOnceAndTheHostsCallsNever) {
    struct Row {
        const char* what;
        std::function<void()> act;
        int changed;
    };
    // Each user action raises Changed exactly once. Host calls (LoadPref, SetAsComboType) raise
    // none, and so do presses that hit no column, row -1, or the secondary button. The untick row
    // reverses the tick on row 5 because the rows run in order.
    const std::vector<Row> rows{
        {"tick", [&] { grid.press(5, false, kBox); }, 1},
        {"untick", [&] { grid.press(5, false, kBox); }, 1},
        {"caption press", [&] { grid.press(6, false, kCaption); }, 1},
        {"number press", [&] { grid.press(6, false, kNumber); }, 1},
        {"group button on", [&] { model->EXCLF_Clicked(3, true); }, 1},
        {"group button off", [&] { model->EXCLF_Clicked(3, false); }, 1},
        {"include box", [&] { model->INCLAY_Clicked(0, false); }, 1},
        {"Reset All", [&] { model->ResetBut_Changed(); }, 1},
        {"LoadPref", [&] { model->LoadPref(); }, 0},
        {"SetAsComboType", [&] { model->SetAsComboType(); }, 0},
        {"press past the columns", [&] { grid.press(5, false, 300); }, 0},
        {"press below the last row", [&] { grid.press(-1, false, kBox); }, 0},
        {"secondary press", [&] { grid.press(5, true, kBox); }, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Only the Changed count is reset, so each row acts on the state the rows before it left.
        count.changed = 0;
        r.act();
        EXPECT_EQ(count.changed, r.changed);
    }
}

TEST_F(GenFiltersTest, PressesByColumnBoxUnderTheBusyFlagIsIgnored) {
    // The box column toggles the tick without selecting the row. The number and caption columns
    // both toggle and select it.
    grid.press(5, false, kBox);
    EXPECT_EQ(gen().GF_FILTER[5], 1);
    EXPECT_TRUE(grid.selected.empty());  // the box does not select
    grid.press(5, false, kCaption);      // toggles back and selects
    EXPECT_EQ(gen().GF_FILTER[5], 0);
    EXPECT_EQ(grid.selected, (std::vector<long long>{5}));
    grid.press(9, false, kNumber);
    EXPECT_EQ(gen().GF_FILTER[9], 1);
    EXPECT_EQ(grid.selected, (std::vector<long long>{9}));

    // Column edges: 0-29 number, 30-53 box, 54 on caption.
    EXPECT_EQ(model->PPGrid().columnAt(29), 0);
    EXPECT_EQ(model->PPGrid().columnAt(30), 1);
    EXPECT_EQ(model->PPGrid().columnAt(53), 1);
    EXPECT_EQ(model->PPGrid().columnAt(54), 2);
    EXPECT_EQ(model->PPGrid().columnAt(223), 2);
    // Past the 224-pixel width no column is hit (-1), which is why a press at x 300 does nothing.
    EXPECT_EQ(model->PPGrid().columnAt(224), -1);

    count = {};
    {
        // While BusyScope holds the busy flag, a press on the box neither ticks the row nor
        // notifies.
        Declarations::BusyScope busy;
        grid.press(20, false, kBox);
    }
    EXPECT_EQ(gen().GF_FILTER[20], 0);
    EXPECT_EQ(count.changed, 0);
    surface.ops.clear();
    // Painting row 20 afterwards draws no cross, so nothing was ticked underneath.
    model->PPGrid().paintCell(20, false, surface);
    // A cross line is one that is neither horizontal nor vertical.
    const auto crosses = std::count_if(surface.ops.begin(), surface.ops.end(), [](const test::SurfaceOp& op) {
        const auto* line = std::get_if<test::LineOp>(&op);
        return line && line->x1 != line->x2 && line->y1 != line->y2;
    });
    EXPECT_EQ(crosses, 0);
}

TEST_F(GenFiltersTest, ARowPaintsItsCellNumberBoxAndCaptionInTheSelectionsColours) {
    const Rgb white{255, 255, 255}, black{0, 0, 0};
    struct Row {
        bool ticked, selected;
    };
    for (const Row& r : {Row{false, false}, Row{true, false}, Row{false, true}, Row{true, true}}) {
        SCOPED_TRACE(::testing::Message() << r.ticked << r.selected);
        // Each of the four tick and selection combinations is painted into a fresh 224x18 surface.
        gen().set_ParFilter(5, r.ticked);
        test::RecordingSurface g(224, 18);
        model->PPGrid().paintCell(5, r.selected, g);
        ASSERT_FALSE(g.ops.empty());
        // The first operation fills the whole cell in the cell colour. A highlight fill appears
        // only on a selected row.
        EXPECT_EQ(g.ops[0], test::SurfaceOp(test::FillOp{{0, 0, 224, 18}, CheckGrid::kCell}));
        const bool highlighted = std::any_of(g.ops.begin(), g.ops.end(), [](const test::SurfaceOp& op) {
            const auto* f = std::get_if<test::FillOp>(&op);
            return f && f->colour == CheckGrid::kHighlight;
        });
        EXPECT_EQ(highlighted, r.selected);
        // Text is black on the highlight and white otherwise.
        const Rgb text = r.selected ? black : white;
        const auto texts = g.texts();
        ASSERT_EQ(texts.size(), 2u);
        // The row number is padded to three digits in the number column, and the caption comes
        // from the parameter row, right of x 54.
        EXPECT_EQ(texts[0].text, "005");
        EXPECT_EQ(texts[0].colour, text);
        EXPECT_LT(texts[0].x, 30);
        EXPECT_EQ(texts[1].text, gen().row(5)->name);
        EXPECT_GE(texts[1].x, 54);
        EXPECT_EQ(texts[1].style, (TextStyle{"System", 12, false}));
        // Lines in the kLine colour are the two column separators at 30 and 54. Other axis-aligned
        // lines are the four box sides inside the box column. Diagonal lines are the two strokes
        // of the tick cross.
        int boxLines = 0, crossLines = 0, columnLines = 0;
        for (const auto& op : g.ops) {
            const auto* l = std::get_if<test::LineOp>(&op);
            if (!l) continue;
            if (l->colour == CheckGrid::kLine) {
                ++columnLines;
                EXPECT_TRUE(l->x1 == 30 || l->x1 == 54);
            } else if (l->x1 != l->x2 && l->y1 != l->y2) {
                ++crossLines;
            } else {
                ++boxLines;
                EXPECT_GE(std::min(l->x1, l->x2), 30);
                EXPECT_LT(std::max(l->x1, l->x2), 54);
            }
        }
        EXPECT_EQ(boxLines, 4);
        EXPECT_EQ(crossLines, r.ticked ? 2 : 0);
        EXPECT_EQ(columnLines, 2);
    }
}

// --- the two buttons on the edit buffer -----------------------------------------

class GenFiltersEditBuffer : public test::IntakeFixture {
protected:
    void SetUp() override {
        IntakeFixture::SetUp();
        // The panel starts as the program kind, and SetAsComboType switches it to combos.
        model = std::make_unique<GenFilters>(grid);
        model->Event_Open();
    }
    void TearDown() override {
        model.reset();
        IntakeFixture::TearDown();
    }
    test::FakeOwnerDrawnList grid;
    std::unique_ptr<GenFilters> model;
};

TEST_F(GenFiltersEditBuffer, AddToLibOpensTheDialogOfThePanelsKindOnACopyOfItsEditBuffer) {
    std::vector<std::string> handed;
    // show is replaced to record which dialog opened and the name it was handed.
    AddToWin::P.show = [&] { handed.push_back("P " + AddToWin::P.ATL.NameTrim()); };
    AddToWin::C.show = [&] { handed.push_back("C " + AddToWin::C.ATL.NameTrim()); };
    Declaration_Module::T4_PRGE[2].SetData(test::counting(400, 1));
    Declaration_Module::T4_PRGE[2].SetName("Part Three");
    Declaration_Module::T4_CMBE.SetData(test::counting(1024, 1));
    Declaration_Module::T4_CMBE.SetName("The Combo");
    // A program panel uses the program edit buffer of the current channel, so channel 2 picks
    // T4_PRGE[2].
    Program_Module::CUR_CHANNEL = 2;
    model->BUT_ADD_Changed();
    model->SetAsComboType();
    model->BUT_ADD_Changed();
    // Each press opens only the dialog of the panel's current kind.
    EXPECT_EQ(handed, (std::vector<std::string>{"P Part Three", "C The Combo"}));
}

TEST_F(GenFiltersEditBuffer, WriteAsksTheInstrumentForTheEditBufferOfThePanelsKind) {
    const Bytes program{0xF0, 0x01, 0x26, 0x06, 0xF7};
    const Bytes combo{0xF0, 0x01, 0x26, 0x38, 0xF7};
    // The combo pass reuses the model from the program pass after switching it with
    // SetAsComboType.
    for (bool isCombo : {false, true}) {
        SCOPED_TRACE(isCombo);
        instrument->clearReceived();
        purposes.clear();
        if (isCombo) model->SetAsComboType();
        model->BUT_WRITE_Changed();
        // The request is checked only after the fake clock advances by 500. Each pass sends one
        // request and records one purpose named for the panel's kind.
        clock.advance(500);
        EXPECT_EQ(instrument->received(), (std::vector<Bytes>{isCombo ? combo : program}));
        EXPECT_EQ(purposes, (std::vector<std::string>{isCombo ? "C write dialog" : "P write dialog"}));
    }
}

}  // namespace
}  // namespace vx
