/*
 * Checks how GeneratParClass turns two parents and one morph step into graph columns, which it
 * hands to a MorphGraphCanvas together with a last column index and a column pitch. It also checks
 * when nothing is painted, the colour lookup and the parameter popup menu. RecordingCanvas stores
 * one Painted snapshot per paint. The fixture builds the virtual parameters before each test and
 * restores them afterwards. The helper `only` sets the row filter so that just the listed rows
 * give columns.
 */
#include <gtest/gtest.h>

#include <set>

#include "generators/generat_par_class.h"
#include "generators/morph_graph_canvas.h"
#include "params/module_gen_support.h"
#include "params/parameter_module.h"
#include "support/intake_fixture.h"
#include "support/virtual_parameters.h"
#include "widgets/parameter_control/zvk_con.h"

namespace vx {
namespace {

using Module_GenSupport::Morphers_C;
using Module_GenSupport::Morphers_P;

// The vectors are copied when the paint happens, so a later mh_SetGraph call that rebuilds the
// generator's vectors cannot change what an earlier paint recorded.
struct Painted {
    std::vector<std::int64_t> g, ma, da, ra;
    std::int64_t end = 0;
    float spacer = 0;
};

class RecordingCanvas : public MorphGraphCanvas {
public:
    void mh_PaintGraph(const GeneratParClass& gen) override {
        paints.push_back({gen.mh_Par_G, gen.mh_Par_MA, gen.mh_Par_DA, gen.mh_Par_RA, gen.mh_Par_End, gen.mh_Spacer});
    }
    std::vector<Painted> paints;
};

class MorphGraph : public test::ResetStateFixture {
protected:
    void SetUp() override {
        ResetStateFixture::SetUp();
        test::buildVirtualParameters();
    }
    void TearDown() override {
        test::restoreVirtualParameters();
        ResetStateFixture::TearDown();
    }
    // A row filter set to true hides that row. Every row from 0 through GenPar_Count inclusive is
    // hidden first, then the listed rows are opened again, so an empty list leaves no columns at
    // all.
    static void only(GeneratParClass& gen, std::initializer_list<std::int64_t> rows) {
        for (std::int64_t r = 0; r <= gen.GenPar_Count(); ++r) gen.set_ParFilter(r, true);
        for (std::int64_t r : rows) gen.set_ParFilter(r, false);
    }
};

// Rows: "Osc 1 Freq" (0, data 0, max 120), "LPF Frequency" (19, data 20,
// halved), "Seq 2 Step 3" (126, data 138), "Name Char 1" (179, data 184).
template <class Record, std::size_t Size>
void fillAt(Record& r, std::uint8_t freq, std::uint8_t lpf, std::uint8_t step, std::uint8_t name) {
    // Unset bytes stay 0, so only the four rows the test opens carry distinct values.
    Bytes b(Size, 0);
    b[0] = freq;
    b[20] = lpf;
    b[138] = step;
    b[184] = name;
    r.SetData(b);
}

TEST_F(MorphGraph, CollectsOneColumnPerOpenRowFromLayerAOrVoiceOneForBothKinds) {
    for (bool combo : {false, true}) {
        SCOPED_TRACE(combo);
        GeneratParClass gen;
        gen.mh_InitializeMe(34, 10, 607, 130);
        only(gen, {0, 19, 126, 179});
        if (combo) {
            fillAt<T4_Combo, 1024>(gen.MOM_P12_C, 120, 255, 3, 65);
            fillAt<T4_Combo, 1024>(gen.DAD_P12_C, 7, 129, 4, 66);
            fillAt<T4_Combo, 1024>(Morphers_C[50], 8, 128, 5, 67);
            (*Morphers_C[50].Data)[256 + 0] = 99;  // voice 2 never shows
        } else {
            fillAt<T4_Program, 400>(gen.MOM_P12_P, 120, 255, 3, 65);
            fillAt<T4_Program, 400>(gen.DAD_P12_P, 7, 129, 4, 66);
            fillAt<T4_Program, 400>(Morphers_P[50], 8, 128, 5, 67);
            (*Morphers_P[50].Data)[200 + 0] = 99;  // nor layer B
        }
        // The 99 values written into the second layer or voice must stay out of every column
        // checked below.
        gen.set_LayerFilter(1, true);
        RecordingCanvas canvas;
        combo ? gen.mh_SetGraph_C(canvas, 50) : gen.mh_SetGraph_P(canvas, 50);
        ASSERT_EQ(canvas.paints.size(), 1u);
        const Painted& p = canvas.paints[0];
        EXPECT_EQ(p.g, (std::vector<std::int64_t>{0, 3, 17, 100}));
        // The LPF byte is halved when a column is collected, so 255 becomes 127 here, and 129 and
        // 128 become 64 for the other parent and the morph step.
        EXPECT_EQ(p.ma, (std::vector<std::int64_t>{120, 127, 3, 65}));
        EXPECT_EQ(p.da, (std::vector<std::int64_t>{7, 64, 4, 66}));
        EXPECT_EQ(p.ra, (std::vector<std::int64_t>{8, 64, 5, 67}));
        // Four columns are indexed 0 to 3, and the pitch is 607 divided by that last index.
        EXPECT_EQ(p.end, 3);
        EXPECT_FLOAT_EQ(p.spacer, static_cast<float>(607.0 / 3.0));

        // With row 126 hidden, three columns remain, the last index drops to 2 and the pitch
        // becomes 607 / 2.
        gen.set_ParFilter(126, true);  // one column fewer, a wider pitch
        combo ? gen.mh_SetGraph_C(canvas, 50) : gen.mh_SetGraph_P(canvas, 50);
        ASSERT_EQ(canvas.paints.size(), 2u);
        EXPECT_EQ(canvas.paints[1].ma, (std::vector<std::int64_t>{120, 127, 65}));
        EXPECT_FLOAT_EQ(canvas.paints[1].spacer, static_cast<float>(607.0 / 2.0));
    }
}

TEST_F(MorphGraph, SpacingFollowsTheLastColumnAndFewerThanTwoColumnsPaintNothing) {
    GeneratParClass gen;
    gen.mh_InitializeMe(34, 10, 607, 130);
    gen.MOM_P12_P.SetData(Bytes(400, 1));
    gen.DAD_P12_P.SetData(Bytes(400, 2));
    Morphers_P[0].SetData(Bytes(400, 3));
    RecordingCanvas canvas;
    gen.mh_SetGraph_P(canvas, 0);
    ASSERT_EQ(canvas.paints.size(), 1u);
    // With every row open there are 195 columns, so the last index is 194.
    EXPECT_EQ(canvas.paints[0].end, 194);
    EXPECT_EQ(canvas.paints[0].spacer, static_cast<float>(607.0 / 194.0));
    only(gen, {0, 1});
    gen.mh_SetGraph_P(canvas, 0);
    ASSERT_EQ(canvas.paints.size(), 2u);
    // Two columns give a last index of 1, so the pitch is the full 607.
    EXPECT_EQ(canvas.paints[1].spacer, 607.0f);
    only(gen, {0});
    gen.mh_SetGraph_P(canvas, 0);
    EXPECT_EQ(gen.mh_Par_End, 0);
    only(gen, {});
    gen.mh_SetGraph_P(canvas, 0);
    // No open rows gives a last index of -1.
    EXPECT_EQ(gen.mh_Par_End, -1);
    EXPECT_EQ(canvas.paints.size(), 2u);
}

TEST_F(MorphGraph, NothingIsDrawnWithoutGeometryStepOrParents) {
    GeneratParClass gen;
    gen.MOM_P12_P.SetData(Bytes(400, 1));
    gen.DAD_P12_P.SetData(Bytes(400, 2));
    Morphers_P[0].SetData(Bytes(400, 3));
    RecordingCanvas canvas;
    // Each call below lacks one requirement for painting. The first comes before any geometry is
    // set, then come steps 101 and -1, then step 1 which holds no data, and finally the combo
    // graph without combo parents.
    gen.mh_SetGraph_P(canvas, 0);  // before mh_InitializeMe
    gen.mh_InitializeMe(34, 10, 607, 130);
    gen.mh_SetGraph_P(canvas, 101);
    gen.mh_SetGraph_P(canvas, -1);
    gen.mh_SetGraph_P(canvas, 1);  // no step there yet
    gen.mh_SetGraph_C(canvas, 0);  // no combo parents
    EXPECT_TRUE(canvas.paints.empty());
    EXPECT_TRUE(gen.mh_Par_MA.empty());
}

TEST(MorphGraphColours, SectionTableThenAComputedRampThenBlack) {
    GeneratParClass gen;
    EXPECT_EQ(gen.colourOf(0), 0u);  // black until initialised
    gen.mh_InitializeMe(0, 0, 607, 130);
    const std::uint32_t expected[32] = {
        0xFFFFFF, 0x11EEE9, 0xEDCE96, 0xFF8000, 0xFFFF00, 0x00FFFF, 0x00FF40, 0xFD93BB, 0xFF8040, 0xC0C0C0, 0x20B7FF,
        0xFFA54A, 0x35FF35, 0xFF9DCE, 0x9F9FFF, 0xC2BFF0, 0xF0F000, 0xCCCCFF, 0xDDEEEA, 0xC0C0C0, 0xC0C0C0, 0x11EEE9,
        0xEDCE96, 0xFF8000, 0xFFFF00, 0x00FFFF, 0x00FF40, 0xFD93BB, 0xFF8040, 0xC0C0C0, 0x20B7FF, 0xFFA54A,
    };
    for (int i = 0; i < 32; ++i) EXPECT_EQ(gen.colourOf(i), expected[i]) << i;
    // Indices 32 to 127 come from the computed ramp, which is sampled here at three points. Index
    // 128 and above, and negative indices, give black.
    EXPECT_EQ(gen.colourOf(32), 0x4040C0u);
    EXPECT_EQ(gen.colourOf(100), 0xC8C838u);
    EXPECT_EQ(gen.colourOf(127), 0xFEFE02u);
    EXPECT_EQ(gen.colourOf(128), 0u);
    EXPECT_EQ(gen.colourOf(256), 0u);
    EXPECT_EQ(gen.colourOf(257), 0u);
    EXPECT_EQ(gen.colourOf(-1), 0u);
}

// --- the parameter menu ---------------------------------------------------------

TEST_F(MorphGraph, ParameterMenuOffersTheSoundGroupsAndAnswersRowNumbers) {
    GeneratParClass gen;
    // Pad_Pop answers the scripted choice unchanged, and that includes -1.
    gen.set_ParFilter(15, true);  // filtered rows are offered all the same
    for (std::int64_t answer : {0, 15, 104, -1}) {
        dialogs.answerMenu(answer);
        EXPECT_EQ(gen.Pad_Pop(300, 200), answer);
    }
    const auto& asked = dialogs.asked();
    ASSERT_EQ(asked.size(), 4u);
    const MenuItem& root = asked[0].tree;
    EXPECT_EQ(asked[0].kind, "menu tree");
    EXPECT_EQ(asked[0].text, "0,0");
    const std::vector<std::string> captions = {
        "NONE",         "OSCILLATOR 1", "OSCILLATOR 2", "MIXER", "LOW PASS FILTER", "FILTER ENVELOPE", "VCA",
        "VCA ENVELOPE", "AUX ENVELOPE", "LFO 1",        "LFO 2", "LFO 3",           "LFO 4",           "CONTROLLERS",
        "MOD CONTROLS", "ARP",          "SEQUENCER",    "CLOCK", "UNISON"};
    ASSERT_EQ(root.children.size(), captions.size());
    for (std::size_t i = 0; i < captions.size(); ++i) EXPECT_EQ(root.children[i].text, captions[i]);
    // Only "NONE" is a leaf at the top level. Every other group lists rows whose names and group
    // captions must match the generator's own rows.
    EXPECT_EQ(root.children[0].tag, -1);
    std::set<std::int64_t> tags;
    for (std::size_t i = 1; i < root.children.size(); ++i)
        for (const MenuItem& entry : root.children[i].children) {
            ASSERT_TRUE(entry.tag.has_value());
            const GenParRow* row = gen.row(*entry.tag);
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(entry.text, row->name);
            EXPECT_EQ(root.children[i].text, Parameter_Module::Grp_Name[static_cast<std::size_t>(row->group)]);
            tags.insert(*entry.tag);
        }
    // The tags name 105 distinct rows, numbered 0 to 104 with no gaps.
    EXPECT_EQ(tags.size(), 105u);
    EXPECT_EQ(*tags.begin(), 0);
    EXPECT_EQ(*tags.rbegin(), 104);
    EXPECT_EQ(root.children[16].children.size(), 6u);  // "SEQUENCER": rows 94-99 and no steps
    // Each later call builds the same top level again.
    for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(asked[i].tree.children.size(), root.children.size());
}

// A menu closed without a choice.
class DismissingDialogs : public test::ScriptedDialogs {
public:
    std::optional<std::int64_t> popupMenuTree(const MenuItem&, int, int) override { return std::nullopt; }
};

TEST(GeneratorParameterMenu, ADismissedMenuAnswersNoChoice) {
    DismissingDialogs dialogs;
    DialogService* before = services().dialogs;
    services().dialogs = &dialogs;
    const GeneratParClass gen;
    // Pad_Pop works on a const generator, and a dismissed menu answers kNoChoice.
    EXPECT_EQ(gen.Pad_Pop(0, 0), GeneratParClass::kNoChoice);
    services().dialogs = before;
}

}  // namespace
}  // namespace vx
