// The morpher page's logic over fake lists, a slider that behaves as the
// page's and the real engine, with the simulated instrument on virtual time:
// the step under the slider reaches the editor at once and the instrument
// through the latest-only send.
#include "generators/morpher_control.h"
#include "support/morpher_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "generators/generat_par_class.h"
#include "generators/morph_graph_canvas.h"
#include "midi/midi_output.h"
#include "params/declaration_module.h"
#include "params/edit_state.h"
#include "params/module_gen_support.h"
#include "params/program_module.h"
#include "support/editor_fixture.h"
#include "support/fake_owner_drawn_list.h"
#include "support/record_blocks.h"
#include "support/virtual_parameters.h"
#include "support/wire_messages.h"
#include "sysex/zzzzz.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;
using Box = List_prgBox_Class;
using Control = MorpherControl<T4_Program>;
using Module_GenSupport::Morphers_P;

using FakeList = test::MorphSourceList<Box>;

struct RecordingCanvas : MorphGraphCanvas {
    void mh_PaintGraph(const GeneratParClass& gen) override { painted.push_back(gen.mh_Par_RA); }
    std::vector<std::vector<std::int64_t>> painted;
};

class MorpherControlTest : public test::MorpherFixture<T4_Program, Box, RecordingCanvas> {
protected:
    void fillSources() override {
        for (long long n = 0; n < 128; ++n) {
            // Far apart sources, so neighbouring steps differ.
            DM::bankProgram(0, n)->SetData(Bytes(400, n % 2 ? 127 : 0));
            DM::bankProgram(1, n)->SetData(test::counting(400, static_cast<std::uint8_t>(n)));
        }
        DM::bankProgram(0, 50)->SetName("  Warm Pad  ");
        DM::bankProgram(0, 93)->SetName(" Bright Lead");
    }
    static Bytes block(const T4_Program& p) { return p.Data ? *p.Data : Bytes{}; }
    static Bytes editBuffer() { return block(DM::T4_PRGE[static_cast<std::size_t>(Program_Module::CUR_CHANNEL)]); }
    // The steps of the program dumps on the wire from message `from` on (-1 for another dump).
    std::vector<std::int64_t> stepsSent(std::size_t from = 0) const {
        std::vector<std::int64_t> steps;
        const auto sent = test::sentMessages(midi);
        for (std::size_t i = from; i < sent.size(); ++i) {
            if (sent[i].bytes.size() != 444) continue;
            std::int64_t step = -1;
            for (std::int64_t k = 0; k <= 100 && step < 0; ++k)
                if (sent[i].bytes == ZZZZZ::Format_Doviz_Program_Edit(Morphers_P[static_cast<std::size_t>(k)]))
                    step = k;
            steps.push_back(step);
        }
        return steps;
    }
    // The editor holds step k and, once the wire is idle, so does the instrument.
    void expectPlayed(std::int64_t k) {
        const Bytes step = block(Morphers_P[static_cast<std::size_t>(k)]);
        EXPECT_EQ(editBuffer(), step);
        clock.advance(1000);
        EXPECT_EQ(instrument->programEdit, test::keptByInstrument(step));
    }
};

TEST_F(MorpherControlTest, ConstructionPlaysStep41OfTheDefaultMorphOnce) {
    control->ConstructMe();
    EXPECT_TRUE(control->Loaded);
    EXPECT_TRUE(resetA && resetB);
    EXPECT_EQ(a.box.BANK.size(), 128u);
    EXPECT_EQ(a.list.selected, std::vector<long long>{50});
    EXPECT_EQ(b.list.selected, std::vector<long long>{93});
    EXPECT_EQ(labels,
              (std::vector<std::string>{"A: 051  Warm Pad", " to -> A: 094  Bright Lead", "A: 094  Bright Lead"}));
    EXPECT_EQ(value, 41);
    EXPECT_EQ(Control::SCR_GetCaption(value), "41 %");
    EXPECT_EQ(control->SlidTag, 41);
    EXPECT_EQ(pads, std::vector<std::int64_t>{1});
    EXPECT_FALSE(canvas.painted.empty());
    // Step 0 was superseded while pending: one dump, step 41.
    expectPlayed(41);
    EXPECT_EQ(stepsSent(), std::vector<std::int64_t>{41});
    EXPECT_EQ(test::sentMessages(midi).size(), 1u);
}

TEST_F(MorpherControlTest, ChoosingASourceMorphsAndPlaysAtTheResetEndOrWhereTheSliderStands) {
    struct Case {
        GenList list;
        bool reset;
        std::int64_t slider;
    };
    const std::vector<Case> cases{
        {GenList::Mom, true, 0}, {GenList::Mom, false, 37}, {GenList::Dad, true, 100}, {GenList::Dad, false, 37}};
    control->ConstructMe();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.list == GenList::Mom) + " " + std::to_string(c.reset));
        a.list.selectRows({50});
        b.list.selectRows({93});
        control->SCR_Changed();
        value = 37;
        control->SCR_Changed();
        clock.advance(1000);
        resetA = resetB = c.reset;
        const std::size_t before = test::sentMessages(midi).size();
        (c.list == GenList::Mom ? a : b).list.selectRows({c.list == GenList::Mom ? 8 : 9});
        EXPECT_EQ(value, c.slider);
        expectPlayed(c.slider);
        EXPECT_EQ(stepsSent(before), std::vector<std::int64_t>{c.slider});
    }

    // A refill alone does not morph, and a choice with the other list
    // unselected changes nothing.
    const auto steps = Morphers_P;
    const auto shown = labels;
    const std::size_t before = test::sentMessages(midi).size();
    control->Select(GenList::Dad, 1);
    EXPECT_EQ(b.list.rows, 128);
    EXPECT_EQ(b.box.BANK[0], 1);
    a.list.selectRows({20});
    clock.advance(1000);
    EXPECT_EQ(labels, shown);
    EXPECT_EQ(block(Morphers_P[50]), block(steps[50]));
    EXPECT_EQ(value, 37);
    EXPECT_EQ(test::sentMessages(midi).size(), before);
}

TEST_F(MorpherControlTest, PositionsAreHeldToTheSliderAndABrokenSourceChangesNothing) {
    control->ConstructMe();
    clock.advance(1000);
    struct Case {
        std::int64_t asked, stands;
        std::vector<std::int64_t> wire;  // a dump the instrument holds already is not sent again
    };
    for (const Case& c : std::vector<Case>{{150, 100, {100}}, {-5, 0, {0}}, {-1, 0, {}}}) {
        SCOPED_TRACE(c.asked);
        const std::size_t before = test::sentMessages(midi).size();
        const std::size_t paints = canvas.painted.size();
        control->Set_Morphers(c.asked);
        EXPECT_EQ(value, c.stands);
        EXPECT_EQ(control->SlidTag, c.stands);
        EXPECT_EQ(canvas.painted.size(), paints + 1);
        expectPlayed(c.stands);
        EXPECT_EQ(stepsSent(before), c.wire);
    }
    // A preset at position 0 plays step 0 once.
    std::size_t before = test::sentMessages(midi).size();
    control->SetMorphPreset(0, 2, 0, 5, 0, 2);
    EXPECT_EQ(value, 0);
    expectPlayed(0);
    EXPECT_EQ(stepsSent(before).size(), 1u);
    EXPECT_EQ(pads.back(), 2);

    // A 399-byte source: labels, steps, slider and the last step stay.
    const auto steps = Morphers_P;
    const auto shown = labels;
    value = 60;
    control->SCR_Changed();
    clock.advance(1000);
    before = test::sentMessages(midi).size();
    DM::bankProgram(0, 8)->SetData(Bytes(399, 0));
    a.list.selectRows({8});
    EXPECT_EQ(labels, shown);
    EXPECT_EQ(block(Morphers_P[30]), block(steps[30]));
    EXPECT_EQ(value, 60);
    EXPECT_EQ(control->SlidTag, 60);
    EXPECT_EQ(block(gen->MOM_P12_P), block(*DM::bankProgram(0, 2)));
    clock.advance(1000);
    EXPECT_EQ(test::sentMessages(midi).size(), before);
}

// The slider dragged far faster than the wire: the editor and the graph
// follow every value, the wire the newest at its own pace.
TEST_F(MorpherControlTest, ASliderDragNeverFallsBehindTheWire) {
    control->ConstructMe();
    clock.advance(1000);
    const auto move = [&](std::int64_t v) {
        value = v;
        control->SCR_Changed();
    };

    // 40 -> 41 once: one dump; the same value again: none.
    move(40);
    clock.advance(1000);
    std::size_t before = test::sentMessages(midi).size();
    move(41);
    move(41);
    clock.advance(1000);
    EXPECT_EQ(stepsSent(before), std::vector<std::int64_t>{41});

    // 100 values 5 ms apart.
    move(0);
    clock.advance(1000);
    before = test::sentMessages(midi).size();
    const std::size_t paintsBefore = canvas.painted.size();
    // Timed on the clock: a dump going out holds the thread, as in the app,
    // so the moves due meanwhile follow it in a batch.
    int editorBehind = 0;
    for (std::int64_t v = 1; v <= 100; ++v)
        clock.singleShot(static_cast<int>(v * 5), [&, v] {
            move(v);
            if (editBuffer() != block(Morphers_P[static_cast<std::size_t>(v)])) ++editorBehind;
        });
    clock.advance(2000);
    EXPECT_EQ(editorBehind, 0);
    EXPECT_EQ(canvas.painted.size() - paintsBefore, 100u);
    const auto steps = stepsSent(before);
    const auto sent = test::sentMessages(midi);
    ASSERT_GE(steps.size(), 2u);
    EXPECT_LT(steps.size(), 10u);
    EXPECT_EQ(steps.back(), 100);
    for (std::size_t i = 1; i < steps.size(); ++i) {
        EXPECT_NE(steps[i], steps[i - 1]);
        EXPECT_GE(sent[before + i].start - sent[before + i - 1].start, 142);
        EXPECT_GE(sent[before + i].start, sent[before + i - 1].end);
    }
    std::printf("a 100-value drag: %zu dumps on the wire\n", steps.size());

    // 40 -> 60 -> 40 within 50 ms ends on 40.
    move(40);
    clock.singleShot(20, [&] { move(60); });
    clock.singleShot(40, [&] { move(40); });
    clock.advance(1000);
    EXPECT_EQ(stepsSent().back(), 40);
    expectPlayed(40);

    // A parameter sent mid-drag follows the step asked for before it.
    before = test::sentMessages(midi).size();
    move(70);
    move(71);
    MIDI_Module::Send_Command(10, 5);
    clock.advance(1000);
    // The parameter's packets follow the dump in one piece of the log.
    const auto after = test::sentMessages(midi);
    ASSERT_EQ(after.size(), before + 1);
    const Bytes& wire = after.back().bytes;
    ASSERT_GT(wire.size(), 444u);
    EXPECT_EQ(Bytes(wire.begin(), wire.begin() + 444), ZZZZZ::Format_Doviz_Program_Edit(Morphers_P[71]));
}

TEST_F(MorpherControlTest, AFilterChangeReplaysTheSamePositionUnderTheNewFilter) {
    control->ConstructMe();
    std::int64_t osc = -1;
    for (std::int64_t r = 0; r <= gen->GenPar_Count() && osc < 0; ++r)
        if (gen->row(r) && gen->row(r)->name == "Osc 1 Freq") osc = r;
    ASSERT_GE(osc, 0);
    const std::size_t index = static_cast<std::size_t>(gen->row(osc)->index);
    const Bytes sourceA = block(*DM::bankProgram(0, 50));
    ASSERT_NE(block(Morphers_P[41])[index], sourceA[index]);

    // With step 41 still pending, only the new morph's step reaches the wire.
    gen->set_ParFilter(osc, true);
    control->GFT_Changed();
    EXPECT_EQ(value, 41);
    EXPECT_EQ(block(Morphers_P[41])[index], sourceA[index]);
    expectPlayed(41);
    EXPECT_EQ(stepsSent(), std::vector<std::int64_t>{41});
    EXPECT_EQ(test::sentMessages(midi).size(), 1u);
}

}  // namespace
}  // namespace vx
