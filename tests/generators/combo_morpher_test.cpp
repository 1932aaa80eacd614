// The morpher logic of the combo kind over fake lists, a slider that behaves
// as the page's and the real engine, with the simulated instrument on virtual
// time: the combo step under the slider reaches the editor's combo edit
// buffer at once and the instrument through the latest-only combo send.
#include <gtest/gtest.h>

#include <algorithm>

#include "generators/generat_par_class.h"
#include "generators/morph_graph_canvas.h"
#include "generators/morpher_control.h"
#include "params/declaration_module.h"
#include "params/module_gen_support.h"
#include "support/editor_fixture.h"
#include "support/fake_owner_drawn_list.h"
#include "support/morpher_fixture.h"
#include "support/record_blocks.h"
#include "support/virtual_parameters.h"
#include "support/wire_messages.h"
#include "sysex/sysex_catalogue.h"
#include "sysex/zzzzz.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;
using ComboMorpher = MorpherControl<T4_Combo>;
using Module_GenSupport::Morphers_C;

using ComboSourceList = test::MorphSourceList<List_cmbBox_Class>;

Bytes comboBlock(const T4_Combo& c) { return c.Data ? *c.Data : Bytes{}; }

// The step each graph drawing showed, read from the editor's combo edit
// buffer at the time.
struct StepCanvas : MorphGraphCanvas {
    void mh_PaintGraph(const GeneratParClass&) override {
        std::int64_t step = -1;
        for (std::int64_t k = 0; k <= 100 && step < 0; ++k)
            if (comboBlock(DM::T4_CMBE) == comboBlock(Morphers_C[static_cast<std::size_t>(k)])) step = k;
        drawn.push_back(step);
    }
    std::vector<std::int64_t> drawn;
};

class ComboMorpherTest : public test::MorpherFixture<T4_Combo, List_cmbBox_Class, StepCanvas> {
protected:
    void fillSources() override {
        // Far apart sources, so neighbouring steps differ.
        for (long long n = 0; n < 128; ++n) DM::bankCombo(n)->SetData(Bytes(1024, n % 2 ? 127 : 0));
        DM::bankCombo(50)->SetName("  Warm Pad  ");
        DM::bankCombo(93)->SetName(" Bright Lead");
    }
    void move(std::int64_t v) {
        value = v;
        control->SCR_Changed();
    }
    std::size_t sent() const { return test::sentMessages(midi).size(); }
    // The steps of the combo dumps on the wire from message `from` on (-1 for
    // another message).
    std::vector<std::int64_t> stepsSent(std::size_t from = 0) const {
        std::vector<std::int64_t> steps;
        const auto all = test::sentMessages(midi);
        for (std::size_t i = from; i < all.size(); ++i) {
            std::int64_t step = -1;
            for (std::int64_t k = 0; k <= 100 && step < 0; ++k)
                if (all[i].bytes == ZZZZZ::Format_Doviz_Combo_Edit(Morphers_C[static_cast<std::size_t>(k)])) step = k;
            steps.push_back(step);
        }
        return steps;
    }
    // The editor holds step k and, once the wire is idle, so does the
    // instrument; SlidTag and the slider agree on it.
    void expectPlayed(std::int64_t k) {
        const Bytes step = comboBlock(Morphers_C[static_cast<std::size_t>(k)]);
        EXPECT_EQ(comboBlock(DM::T4_CMBE), step);
        EXPECT_EQ(value, k);
        EXPECT_EQ(control->SlidTag, k);
        clock.advance(1000);
        EXPECT_EQ(instrument->comboEdit, step);
    }
};

TEST_F(ComboMorpherTest, ConstructionPlaysStep41FromCombo51To94AndARefillWaitsForAChoice) {
    control->ConstructMe();
    EXPECT_TRUE(control->Loaded);
    EXPECT_TRUE(resetA && resetB);
    EXPECT_EQ(a.box.PROG.size(), 128u);
    EXPECT_EQ(a.list.selected, std::vector<long long>{50});
    EXPECT_EQ(b.list.selected, std::vector<long long>{93});
    EXPECT_EQ(labels, (std::vector<std::string>{"51  Warm Pad", " to -> 94  Bright Lead", "94  Bright Lead"}));
    EXPECT_EQ(ComboMorpher::SCR_GetCaption(value), "41 %");
    EXPECT_EQ(pads, std::vector<std::int64_t>{1});
    EXPECT_EQ(canvas.drawn, (std::vector<std::int64_t>{0, 41}));
    expectPlayed(41);
    // Step 0 was superseded while pending: one combo edit dump, step 41.
    const auto wire = test::sentMessages(midi);
    ASSERT_EQ(wire.size(), 1u);
    EXPECT_EQ(wire[0].bytes.size(), 1176u);
    EXPECT_EQ(wire[0].bytes[3], Sysex::kComboEditData);
    EXPECT_EQ(stepsSent(), std::vector<std::int64_t>{41});

    // "COMBO BANK" refills side B without a selection and morphs nothing;
    // until a row is chosen there, side A and the filter do nothing, and the
    // slider still plays the last morph.
    const auto steps = Morphers_C;
    for (long long other : {1, 10, 11}) {
        control->Select(GenList::Dad, other);
        EXPECT_EQ(b.list.selected, std::vector<long long>{93}) << "combos have no selector " << other;
    }
    control->Select(GenList::Dad, 0);
    EXPECT_EQ(b.box.PROG.size(), 128u);
    EXPECT_TRUE(b.list.selected.empty());
    a.list.selectRows({7});
    gen->set_ParFilter(3, true);
    control->GFT_Changed();
    clock.advance(1000);
    EXPECT_EQ(sent(), 1u);
    EXPECT_EQ(labels[0], "51  Warm Pad");
    EXPECT_EQ(comboBlock(Morphers_C[60]), comboBlock(steps[60]));
    move(60);
    expectPlayed(60);
    EXPECT_EQ(stepsSent(1), std::vector<std::int64_t>{60});
}

// Each way into a morph: the labels, the ends handed to the engine, the
// steps on the wire, and where the slider and SlidTag end.
TEST_F(ComboMorpherTest, EachMorphNamesItsSourcesAndPlaysTheStepUnderTheSlider) {
    control->ConstructMe();
    clock.advance(1000);
    std::int64_t filtered = 0;
    const auto choose = [](ComboSourceList& list, long long row, bool& reset, bool on) {
        reset = on;
        list.list.selectRows({row});
    };
    struct Case {
        const char* what;
        std::function<void()> act;
        long long rowA, rowB;
        std::int64_t stands;
    };
    const std::vector<Case> cases{
        {"A with reset", [&] { choose(a, 8, resetA, true); }, 8, 93, 0},
        {"A without reset", [&] { choose(a, 9, resetA, false); }, 9, 93, 37},
        {"B with reset", [&] { choose(b, 12, resetB, true); }, 50, 12, 100},  // shown as "13  Twelve"
        {"B without reset", [&] { choose(b, 13, resetB, false); }, 50, 13, 37},
        {"filter change",
         [&] {
             gen->set_ParFilter(filtered++, true);
             control->GFT_Changed();
         },
         50, 93, 37},
        {"position 150", [&] { control->Set_Morphers(150); }, 50, 93, 100},
        {"position -5", [&] { control->Set_Morphers(-5); }, 50, 93, 0},
    };
    DM::bankCombo(12)->SetName("Twelve ");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        a.list.selectRows({50});
        b.list.selectRows({93});
        move(37);
        clock.advance(1000);
        const std::size_t before = sent();
        c.act();
        const std::string textA = std::to_string(c.rowA + 1) + "  " + DM::bankCombo(c.rowA)->NameTrim();
        const std::string textB = std::to_string(c.rowB + 1) + "  " + DM::bankCombo(c.rowB)->NameTrim();
        EXPECT_EQ(labels, (std::vector<std::string>{textA, " to -> " + textB, textB}));
        EXPECT_EQ(comboBlock(gen->MOM_P12_C), comboBlock(*DM::bankCombo(c.rowA)));
        EXPECT_EQ(comboBlock(gen->DAD_P12_C), comboBlock(*DM::bankCombo(c.rowB)));
        expectPlayed(c.stands);
        EXPECT_EQ(stepsSent(before), std::vector<std::int64_t>{c.stands});
    }

    // Either list unselected: nothing at all.
    for (ComboSourceList* unselected : {&a, &b}) {
        unselected->list.selectRows({});
        const auto shown = labels;
        const std::int64_t stands = value;
        const std::size_t before = sent();
        const std::size_t draws = canvas.drawn.size();
        control->Set_Morphers(20);
        control->Chosen(GenList::Mom);
        clock.advance(1000);
        EXPECT_EQ(labels, shown);
        EXPECT_EQ(value, stands);
        EXPECT_EQ(sent(), before);
        EXPECT_EQ(canvas.drawn.size(), draws);
        unselected->list.selectRows({50});
    }
}

TEST_F(ComboMorpherTest, ARefusedMorphChangesNothing) {
    control->ConstructMe();
    move(60);
    clock.advance(1000);
    const auto steps = Morphers_C;
    const auto shown = labels;
    const Bytes mom = comboBlock(gen->MOM_P12_C), dad = comboBlock(gen->DAD_P12_C);
    const std::size_t before = sent();
    DM::bankCombo(93)->SetData(Bytes(1000, 5));
    for (bool reset : {true, false}) {
        resetA = reset;
        a.list.selectRows({reset ? 8 : 9});
    }
    control->GFT_Changed();
    control->Set_Morphers(10);
    clock.advance(1000);
    EXPECT_EQ(labels, shown);
    EXPECT_EQ(comboBlock(gen->MOM_P12_C), mom);
    EXPECT_EQ(comboBlock(gen->DAD_P12_C), dad);
    EXPECT_EQ(comboBlock(Morphers_C[60]), comboBlock(steps[60]));
    EXPECT_EQ(value, 60);
    EXPECT_EQ(control->SlidTag, 60);
    EXPECT_EQ(canvas.drawn.back(), 60);
    EXPECT_EQ(sent(), before);
}

// The slider at and beyond wire speed: a combo dump takes 376.32 ms on the
// wire, so positions passed meanwhile are skipped and the last one always
// arrives.
TEST_F(ComboMorpherTest, TheSliderPlaysEachPositionTheWireHasTimeForAndAlwaysTheLast) {
    control->ConstructMe();
    move(40);
    clock.advance(1000);
    struct Case {
        const char* what;
        std::vector<std::pair<int, std::int64_t>> moves;  // (ms from now, position)
        std::vector<std::int64_t> wire;
    };
    const std::vector<Case> cases{
        {"slower than the wire", {{500, 41}, {1000, 42}, {1500, 43}}, {41, 42, 43}},
        {"faster than the wire", {{10, 41}, {20, 42}, {30, 43}, {40, 44}, {50, 45}}, {41, 45}},
        {"there and back within one dump", {{10, 41}, {20, 40}}, {41, 40}},
        {"the same position and repaints", {{10, 40}, {20, 40}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        move(40);
        clock.advance(1000);
        const std::size_t before = sent();
        for (const auto& [at, position] : c.moves) clock.singleShot(at, [this, position] { move(position); });
        clock.advance(3000);
        control->SCR_Changed();  // a repaint's change event
        clock.advance(1000);
        EXPECT_EQ(stepsSent(before), c.wire);
        expectPlayed(c.wire.empty() ? 40 : c.wire.back());
    }

    // A move back while step 41 is on the wire: run from the paced send's
    // yields, it becomes the pending step and goes out after 41.
    const std::size_t before = sent();
    move(41);
    clock.singleShot(100, [this] { move(40); });
    clock.advance(2000);
    EXPECT_EQ(stepsSent(before), (std::vector<std::int64_t>{41, 40}));
    expectPlayed(40);
}

// Presets ask for step 0 first, then the position held to 0-100; within one
// turn only the last reaches the wire.
TEST_F(ComboMorpherTest, APresetPlaysItsPositionHeldToTheSlider) {
    control->ConstructMe();
    clock.advance(1000);
    struct Case {
        std::int64_t position;
        std::vector<std::int64_t> drawn;
        std::int64_t stands;
    };
    const std::vector<Case> cases{{41, {0, 41}, 41}, {0, {0, 0}, 0}, {120, {0, 100}, 100}, {-3, {0, 0}, 0}};
    int actions = 0;
    a.box.events.ACTION = [&](long long, long long) { ++actions; };
    b.box.events.ACTION = [&](long long, long long) { ++actions; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        move(70);
        clock.advance(1000);
        const std::size_t before = sent();
        canvas.drawn.clear();
        control->SetMorphPreset(0, 3, 0, 4, c.position, 2);
        EXPECT_EQ(canvas.drawn, c.drawn);
        EXPECT_EQ(a.list.selected, std::vector<long long>{3});
        EXPECT_EQ(b.list.selected, std::vector<long long>{4});
        expectPlayed(c.stands);
        EXPECT_EQ(stepsSent(before), std::vector<std::int64_t>{c.stands});
    }
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(pads, (std::vector<std::int64_t>{1, 2, 2, 2, 2}));
}

}  // namespace
}  // namespace vx
