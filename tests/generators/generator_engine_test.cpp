/*
 * Checks the engine that breeds offspring and morph steps from two parents. Two per-value rules
 * are first compared with exact floor arithmetic over every input. Generate_T4_P and Generate_T4_C
 * then read parents from the program and combo banks and fill the 128 shared offspring slots, and
 * the morph functions fill the first 101 shared steps from the object's parent records. Programs
 * are 400 bytes, layer A at 0 and layer B at 200; combos are 1024 bytes, four voices of 256. Row
 * filters, layer switches and the range table decide which bytes change and their bounds.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "generators/generat_par_class.h"
#include "params/declaration_module.h"
#include "params/module_gen_support.h"
#include "support/intake_fixture.h"
#include "support/scripted_random.h"
#include "support/virtual_parameters.h"
#include "widgets/parameter_control/zvk_con.h"

namespace vx {
namespace {

using Declaration_Module::T4_COMB;
using Declaration_Module::T4_PROG;
using Module_GenSupport::Morphers_C;
using Module_GenSupport::Morphers_P;
using Module_GenSupport::MW_Kid_C;
using Module_GenSupport::MW_Kid_P;

// Builds floor division from C++'s truncating division. When the remainder is nonzero and the
// signs differ, the truncated quotient is one too high, so -7 / 2 gives -3, corrected to -4.
std::int64_t floorDiv(std::int64_t n, std::int64_t d) { return n / d - ((n % d != 0) && ((n < 0) != (d < 0))); }

// --- the per-value rules, against exact arithmetic ----------------------------

TEST(GeneticsMorphRule, EqualsTheExactFloorForEveryBytePairAndOffspring) {
    std::int64_t wrong = 0;
    for (std::int64_t p1 = 0; p1 < 256; ++p1)
        for (std::int64_t p2 = 0; p2 < 256; ++p2)
            for (std::int64_t i = 0; i < 128; ++i)
                wrong += geneticsMorphValue(p1, p2, i) != p1 + floorDiv((p2 - p1) * i, 127);
    EXPECT_EQ(wrong, 0);
}

// The step rule is not the exact floor. Over 256 * 256 * 101 inputs it comes out one lower in
// exactly 669 cases and is never higher or further off. For a=0, b=100, s=29 the exact value is 29
// and the rule gives 28.
TEST(MorphStepRule, LiesOneBelowTheExactFloorIn669CasesAndNeverAbove) {
    std::int64_t below = 0, above = 0, further = 0;
    for (std::int64_t a = 0; a < 256; ++a)
        for (std::int64_t b = 0; b < 256; ++b)
            for (std::int64_t s = 0; s <= 100; ++s) {
                const std::int64_t exact = a + floorDiv((b - a) * s, 100);
                const std::int64_t got = morphStepValue(a, b, s);
                below += got == exact - 1;
                above += got > exact;
                further += got < exact - 1;
            }
    EXPECT_EQ(below, 669);
    EXPECT_EQ(above, 0);
    EXPECT_EQ(further, 0);
}

// --- the engine ------------------------------------------------------------------

// A range table of the given default range, with some entries of their own.
ParameterRanges rangesOf(std::int64_t min, std::int64_t max,
                         const std::map<std::int64_t, std::pair<std::int64_t, std::int64_t>>& own = {}) {
    ParameterRanges ranges;
    for (std::int64_t d = 0; d < 200; ++d) {
        ranges[static_cast<std::size_t>(d)] = std::make_shared<ZvKVirCont>();
        auto it = own.find(d);
        const auto [lo, hi] = it == own.end() ? std::pair{min, max} : it->second;
        ranges[static_cast<std::size_t>(d)]->InitializeMe(d, "", lo, hi, 0);
    }
    return ranges;
}

class GeneratorEngine : public test::ResetStateFixture {
protected:
    // Every row filtered out but those given.
    static void only(GeneratParClass& gen, std::initializer_list<std::int64_t> rows) {
        for (std::int64_t r = 0; r <= gen.GenPar_Count(); ++r) gen.set_ParFilter(r, true);
        for (std::int64_t r : rows) gen.set_ParFilter(r, false);
    }
    // Neighbouring bytes differ by 7, and different seeds shift the whole pattern, so a byte taken
    // from the wrong parent shows.
    static Bytes pattern(std::size_t size, int seed) {
        Bytes b(size);
        for (std::size_t k = 0; k < size; ++k) b[k] = static_cast<std::uint8_t>((k * 7 + seed) % 256);
        return b;
    }
    static std::uint8_t at(const T4_Program& r, std::size_t k) { return (*r.Data)[k]; }
    static std::uint8_t at(const T4_Combo& r, std::size_t k) { return (*r.Data)[k]; }
};

// Only row 0 of layer A is bred, with function 1, whose values follow the morph rule. For p1=100,
// p2=0 and offspring 64: 100 + floor(-6400/127) = 100 - 51 = 49. Parents are bank 0 number 0 and
// bank 2 number 5.
TEST_F(GeneratorEngine, GeneticsMorphGoldenValues) {
    const ParameterRanges ranges = rangesOf(0, 255);
    GeneratParClass gen(ranges);
    only(gen, {0});
    gen.set_LayerFilter(0, true);
    struct Pair {
        std::uint8_t p1, p2;
        std::map<std::int64_t, std::int64_t> expected;  // offspring -> value
    };
    for (const Pair& pair : {Pair{100, 0, {{0, 100}, {1, 99}, {63, 50}, {64, 49}, {126, 0}, {127, 0}}},
                             Pair{0, 100, {{0, 0}, {1, 0}, {63, 49}, {64, 50}, {126, 99}, {127, 100}}},
                             Pair{0, 1, {{0, 0}, {1, 0}, {63, 0}, {64, 0}, {126, 0}, {127, 1}}},
                             Pair{1, 0, {{0, 1}, {1, 0}, {63, 0}, {64, 0}, {126, 0}, {127, 0}}}}) {
        T4_PROG[0][0].SetData(Bytes(400, pair.p1));
        T4_PROG[2][5].SetData(Bytes(400, pair.p2));
        ASSERT_TRUE(gen.Generate_T4_P(1, 0, 0, 2, 5));
        for (const auto& [i, v] : pair.expected) EXPECT_EQ(at(MW_Kid_P[i], 0), v) << int(pair.p1) << "->" << i;
        EXPECT_EQ(at(MW_Kid_P[64], 1), pair.p1);  // a filtered row stays parent 1's
    }
}

// Rows 0 and 100 hold data indices 0 and 101, and their distinct ranges make each draw
// recognisable. Function 3 draws within the range for each offspring in this order: row 0 layer A,
// row 0 layer B, row 100 layer A, row 100 layer B. That gives 128 * 4 = 512 draws.
TEST_F(GeneratorEngine, DrawsOncePerOffspringRowAndSectionInTableOrder) {
    const ParameterRanges ranges = rangesOf(0, 255, {{0, {0, 120}}, {101, {30, 250}}});
    GeneratParClass gen(ranges);
    only(gen, {0, 100});  // "Osc 1 Freq" (data index 0) and "BPM Tempo" (101)
    gen.set_LayerFilter(0, true);
    gen.set_LayerFilter(1, true);
    Bytes low(400, 0), high(400, 0);
    low[0] = low[200] = 0;
    high[0] = high[200] = 120;
    low[101] = low[301] = 30;
    high[101] = high[301] = 250;
    T4_PROG[0][0].SetData(low);
    T4_PROG[0][1].SetData(high);

    {
        test::ScriptedRandom random;
        ASSERT_TRUE(gen.Generate_T4_P(3, 0, 0, 0, 1));
        ASSERT_EQ(random.asked.size(), 512u);
        for (std::size_t n = 0; n < 512; n += 4) {
            EXPECT_EQ(random.asked[n], std::make_pair(std::int64_t{0}, std::int64_t{120}));
            EXPECT_EQ(random.asked[n + 1], std::make_pair(std::int64_t{0}, std::int64_t{120}));
            EXPECT_EQ(random.asked[n + 2], std::make_pair(std::int64_t{30}, std::int64_t{250}));
            EXPECT_EQ(random.asked[n + 3], std::make_pair(std::int64_t{30}, std::int64_t{250}));
        }
    }
    // Functions 0 and 2 instead draw 0 or 1 per value, taking parent 1 on 0 and parent 2 on 1,
    // with the same 512 draws in the same order.
    for (std::int64_t function : {0, 2}) {
        test::ScriptedRandom random;
        // offspring 0: A-freq from parent 2, B-freq parent 1, A-tempo parent 1, B-tempo parent 2
        const std::array<int, 4> first{1, 0, 0, 1}, last{0, 1, 1, 0};
        for (int i = 0; i < 128; ++i)
            for (int pick : i == 127 ? last : first) random.answers.push_back(pick);
        ASSERT_TRUE(gen.Generate_T4_P(function, 0, 0, 0, 1));
        EXPECT_EQ(random.asked.size(), 512u);
        for (const auto& request : random.asked) EXPECT_EQ(request, std::make_pair(std::int64_t{0}, std::int64_t{1}));
        EXPECT_EQ(at(MW_Kid_P[0], 0), 120);
        EXPECT_EQ(at(MW_Kid_P[0], 200), 0);
        EXPECT_EQ(at(MW_Kid_P[0], 101), 30);
        EXPECT_EQ(at(MW_Kid_P[0], 301), 250);
        // The last offspring got the opposite picks, so each of its four values comes from the
        // other parent.
        EXPECT_EQ(at(MW_Kid_P[127], 0), 0);
        EXPECT_EQ(at(MW_Kid_P[127], 200), 120);
        EXPECT_EQ(at(MW_Kid_P[127], 101), 250);
        EXPECT_EQ(at(MW_Kid_P[127], 301), 30);
    }
    // Functions 1 and 7 draw no random number at all.
    for (std::int64_t function : {1, 7}) {
        test::ScriptedRandom random;
        ASSERT_TRUE(gen.Generate_T4_P(function, 0, 0, 0, 1));
        EXPECT_TRUE(random.asked.empty()) << function;
    }
}

// Uses the module's real parameter table instead of a test range table, and restores it after each
// test.
class GeneratorEngineRealTable : public GeneratorEngine {
protected:
    void SetUp() override {
        GeneratorEngine::SetUp();
        test::buildVirtualParameters();
    }
    void TearDown() override {
        test::restoreVirtualParameters();
        GeneratorEngine::TearDown();
    }
};

// Parents are bank 1 numbers 0 and 1. With only layer A on, bytes 115 to 119 and all of layer B
// must equal parent 1 for functions 0 to 3, and BnPr stays empty.
TEST_F(GeneratorEngineRealTable, UnnamedBytesAndSwitchedOffSectionsStayParentOnes) {
    GeneratParClass gen;
    const Bytes p1 = pattern(400, 3), p2 = pattern(400, 100);
    T4_PROG[1][0].SetData(p1);
    T4_PROG[1][1].SetData(p2);
    gen.set_LayerFilter(0, true);
    for (std::int64_t function : {0, 1, 2, 3}) {
        ASSERT_TRUE(gen.Generate_T4_P(function, 1, 0, 1, 1));
        for (const T4_Program& kid : MW_Kid_P) {
            ASSERT_EQ(kid.Data->size(), 400u);
            for (std::size_t k = 115; k < 120; ++k) EXPECT_EQ(at(kid, k), p1[k]);
            for (std::size_t k = 200; k < 400; ++k) ASSERT_EQ(at(kid, k), p1[k]) << k;  // layer B off
            EXPECT_TRUE(kid.BnPr.empty());
        }
    }
    // "Random" keeps every bred byte in its range, the name among them.
    gen.set_LayerFilter(1, true);
    // With both layers on, function 3 keeps each row's byte within its data index's Min and Max in
    // both layers. Offspring 5's name bytes 184 to 199 must be at least 32.
    ASSERT_TRUE(gen.Generate_T4_P(3, 1, 0, 1, 1));
    for (const T4_Program& kid : MW_Kid_P)
        for (std::int64_t r = 0; r <= gen.GenPar_Count(); ++r)
            for (std::size_t base : {0u, 200u}) {
                const GenParRow* row = gen.row(r);
                const std::int64_t v = at(kid, base + static_cast<std::size_t>(row->index));
                EXPECT_GE(v, gen.range(row->index)->Min);
                EXPECT_LE(v, gen.range(row->index)->Max);
            }
    for (std::size_t k = 184; k < 200; ++k) EXPECT_GE(at(MW_Kid_P[5], k), 32);

    // Everything filtered, or no section: copies of parent 1 whatever the function.
    const auto copies = [&] {
        for (std::int64_t function : {0, 1, 2, 3, 9}) {
            ASSERT_TRUE(gen.Generate_T4_P(function, 1, 0, 1, 1));
            for (const T4_Program& kid : MW_Kid_P) ASSERT_EQ(*kid.Data, p1);
        }
    };
    for (std::int64_t r = 0; r <= gen.GenPar_Count(); ++r) gen.set_ParFilter(r, true);
    copies();
    for (std::int64_t r = 0; r <= gen.GenPar_Count(); ++r) gen.set_ParFilter(r, false);
    gen.set_LayerFilter(0, false);
    gen.set_LayerFilter(1, false);
    copies();

    // The name rows filtered: every offspring bears parent 1's name.
    gen.set_LayerFilter(0, true);
    // Rows 179 to 194 are the 16 name characters; filtering all of them keeps parent 1's name in
    // every offspring.
    for (std::int64_t r = 179; r <= 194; ++r) gen.set_ParFilter(r, true);
    ASSERT_TRUE(gen.Generate_T4_P(0, 1, 0, 1, 1));
    for (const T4_Program& kid : MW_Kid_P) EXPECT_EQ(kid.Name(), T4_PROG[1][0].Name());
}

// All four voices are on. In each 256-byte voice, bytes 115 to 119 and 200 to 255 must stay parent
// 1's, yet at least one offspring must differ from parent 1. The parents are bank 0 numbers 5 and
// 7.
TEST_F(GeneratorEngineRealTable, ComboOffspringKeepTheUnnamedBytesOfEveryVoice) {
    GeneratParClass gen;
    for (int v = 0; v < 4; ++v) gen.set_LayerFilter(v, true);
    const Bytes p1 = pattern(1024, 1), p2 = pattern(1024, 50);
    T4_COMB[0][5].SetData(p1);
    T4_COMB[0][7].SetData(p2);
    ASSERT_TRUE(gen.Generate_T4_C(0, 3, 5, 2, 7));  // the bank arguments are not read
    bool bred = false;
    for (const T4_Combo& kid : MW_Kid_C) {
        for (std::size_t v = 0; v < 4; ++v) {
            for (std::size_t k = 115; k < 120; ++k) EXPECT_EQ(at(kid, 256 * v + k), p1[256 * v + k]);
            for (std::size_t k = 200; k < 256; ++k) EXPECT_EQ(at(kid, 256 * v + k), p1[256 * v + k]);
        }
        bred = bred || *kid.Data != p1;
    }
    EXPECT_TRUE(bred);
}

// Function 1 places offspring 0 at parent 1 and offspring 127 at parent 2, here 10 and 137, while
// the filtered byte 1 stays 10.
TEST_F(GeneratorEngine, ParentsComeFromTheBanksTheOffspringCopyAndTheKeepers) {
    const ParameterRanges ranges = rangesOf(0, 255);
    GeneratParClass gen(ranges);
    only(gen, {0});
    gen.set_LayerFilter(0, true);
    T4_PROG[4][3].SetData(Bytes(400, 10));
    T4_PROG[4][9].SetData(Bytes(400, 137));
    ASSERT_TRUE(gen.Generate_T4_P(1, 4, 3, 4, 9));
    EXPECT_EQ(at(MW_Kid_P[0], 0), 10);
    EXPECT_EQ(at(MW_Kid_P[127], 0), 137);
    EXPECT_EQ(at(MW_Kid_P[127], 1), 10);

    const std::vector<T4_Program> earlier(MW_Kid_P.begin(), MW_Kid_P.end());
    T4_PROG[0][0].SetData(Bytes(399, 1));
    Declaration_Module::TOP_P_Kids[0].SetData(Bytes(400, 1));
    Declaration_Module::TOP_P_KidsCount = 0;
    // Each pair makes the call answer false and leaves all 128 offspring unchanged. Bank 5 reads
    // the keepers list, which is refused while TOP_P_KidsCount is 0 even though entry 0 holds 400
    // bytes. Once the count is 1, the same call succeeds.
    for (auto [bank1, number1, bank2, number2] : {std::array<std::int64_t, 4>{5, 0, 4, 3},       // no keepers
                                                  std::array<std::int64_t, 4>{7, 0, 4, 3},       // no such row
                                                  std::array<std::int64_t, 4>{4, 3, 0, 0},       // 399 bytes
                                                  std::array<std::int64_t, 4>{4, 3, 1, 0},       // no block
                                                  std::array<std::int64_t, 4>{4, 128, 4, 3}}) {  // past the list
        EXPECT_FALSE(gen.Generate_T4_P(1, bank1, number1, bank2, number2)) << bank1 << " " << number1;
        for (std::size_t i = 0; i < 128; ++i) ASSERT_EQ(*MW_Kid_P[i].Data, *earlier[i].Data);
    }
    Declaration_Module::TOP_P_KidsCount = 1;
    EXPECT_TRUE(gen.Generate_T4_P(1, 5, 0, 4, 3));

    // A combo parent of 1000 bytes instead of 1024 is refused, and combo offspring 0 stays empty.
    T4_COMB[0][1].SetData(Bytes(1000, 1));
    T4_COMB[0][2].SetData(Bytes(1024, 1));
    EXPECT_FALSE(gen.Generate_T4_C(0, 0, 1, 0, 2));
    EXPECT_EQ(MW_Kid_C[0].Data, nullptr);
}

// --- the morph steps ---------------------------------------------------------------

// Step values typed from the rule's known results, not computed by it.
std::vector<std::int64_t> risingHundred() {
    std::vector<std::int64_t> v;
    for (std::int64_t s = 0; s <= 100; ++s) v.push_back(s);
    v[29] = 28;
    v[57] = 56;
    v[58] = 57;
    return v;
}
// Expected steps from 100 down to 0: 100 minus the step, except at 55 and 56, which are one lower.
// At step 55 the exact value is 100 + floor(-5500/100) = 45 and the rule gives 44.
std::vector<std::int64_t> fallingHundred() {
    std::vector<std::int64_t> v;
    for (std::int64_t s = 0; s <= 100; ++s) v.push_back(100 - s);
    v[55] = 44;
    v[56] = 43;
    return v;
}

// Only row 3 is morphed, in program layer A and in combo voices 1 and 4, each layer switch index
// standing for a voice index. Morph_Function(false) fills the program steps and true fills the
// combo steps.
TEST_F(GeneratorEngine, ProgramAndComboStepsFollowTheSameGoldenTables) {
    const ParameterRanges ranges = rangesOf(0, 127);  // "Osc 1 Glide" (row 3, data index 3) is 0-127
    GeneratParClass gen(ranges);
    only(gen, {3});
    gen.set_LayerFilter(0, true);
    gen.set_LayerFilter(3, true);
    struct Walk {
        std::uint8_t a, b;
        std::vector<std::int64_t> steps;
    };
    for (const Walk& w : {Walk{0, 100, risingHundred()}, Walk{100, 0, fallingHundred()}}) {
        gen.MOM_P12_P.SetData(Bytes(400, w.a));
        gen.DAD_P12_P.SetData(Bytes(400, w.b));
        gen.MOM_P12_C.SetData(Bytes(1024, w.a));
        gen.DAD_P12_C.SetData(Bytes(1024, w.b));
        ASSERT_TRUE(gen.Morph_Function(false));
        ASSERT_TRUE(gen.Morph_Function(true));
        for (std::size_t s = 0; s <= 100; ++s) {
            EXPECT_EQ(at(Morphers_P[s], 3), w.steps[s]) << int(w.a) << " step " << s;
            EXPECT_EQ(at(Morphers_C[s], 3), w.steps[s]) << int(w.a) << " step " << s;
            EXPECT_EQ(at(Morphers_C[s], 768 + 3), w.steps[s]) << int(w.a) << " step " << s;
            EXPECT_EQ(at(Morphers_C[s], 256 + 3), w.a);  // voice 2 off
            EXPECT_EQ(at(Morphers_P[s], 203), w.a);      // layer B off
        }
    }
    // Fused multiply-add would give 0 here.
    gen.MOM_P12_P.SetData(Bytes(400, 5));
    gen.DAD_P12_P.SetData(Bytes(400, 0));
    ASSERT_TRUE(gen.Morph_Function_P());
    EXPECT_EQ(at(Morphers_P[80], 3), 1);
    // Worked values of single pairs.
    struct One {
        std::uint8_t a, b;
        std::size_t step;
        std::int64_t v;
    };
    // For example, 20 to 10 at step 55 gives 20 + floor(-550/100) = 20 - 6 = 14, while 10 to 20 at
    // the same step gives 10 + 5 = 15; rounding goes down in both directions.
    for (const One& o : {One{10, 20, 55, 15}, One{20, 10, 55, 14}, One{4, 104, 29, 33}, One{25, 0, 28, 18},
                         One{20, 10, 5, 19}, One{20, 10, 95, 10}, One{65, 97, 50, 81}, One{0, 120, 99, 118}}) {
        gen.MOM_P12_P.SetData(Bytes(400, o.a));
        gen.DAD_P12_P.SetData(Bytes(400, o.b));
        ASSERT_TRUE(gen.Morph_Function_P());
        EXPECT_EQ(at(Morphers_P[o.step], 3), o.v) << int(o.a) << "->" << int(o.b) << " at " << o.step;
    }
}

// Entry 101 spans 30 to 250, and entry 5 has Min 10 above Max 5. The switches leave program layer
// A off and layer B on, and combo voices 2 and 4 on. Parent A's layer B bytes for data indices
// 101, 5 and 20 are set outside their ranges to show the clamp at step 0.
TEST_F(GeneratorEngine, StepsClampKeepUnnamedBytesAndFillOnlyTheFirst101Entries) {
    const ParameterRanges ranges = rangesOf(0, 127, {{101, {30, 250}}, {5, {10, 5}}});
    GeneratParClass gen(ranges);
    for (std::int64_t v = 0; v < 4; ++v) gen.set_LayerFilter(v, true);
    gen.set_LayerFilter(2, false);
    gen.set_LayerFilter(0, false);  // programs: layer B only
    Bytes a = pattern(400, 9), b = pattern(400, 77);
    a[200 + 101] = 10;
    a[200 + 5] = 0;
    a[200 + 20] = 200;
    gen.MOM_P12_P.SetData(a);
    gen.DAD_P12_P.SetData(b);
    // The morph runs twice in a row, and the checks below apply to the result of the second run.
    ASSERT_TRUE(gen.Morph_Function_P());
    ASSERT_TRUE(gen.Morph_Function_P());
    for (std::size_t k = 0; k < 200; ++k) ASSERT_EQ(at(Morphers_P[50], k), a[k]) << k;
    EXPECT_EQ(at(Morphers_P[0], 200 + 101), 30);  // the tempo rises to its floor
    EXPECT_EQ(at(Morphers_P[0], 200 + 5), 10);    // Min above Max: Min
    EXPECT_EQ(at(Morphers_P[0], 200 + 20), 127);  // cut at step 0
    EXPECT_EQ(at(Morphers_P[100], 117), a[117]);  // the category stays parent A's
    // Entries 101 to 127 are never written.
    for (std::size_t s = 101; s < 128; ++s) EXPECT_EQ(Morphers_P[s].Data, nullptr);
    EXPECT_EQ(Morphers_C[0].Data, nullptr);  // the program morph touches no combo step

    // Combos: voice 3 off keeps 512-767; voice 4's name is clamped; 629 stays.
    Bytes ca = pattern(1024, 2), cb = pattern(1024, 200);
    for (std::size_t k = 952; k < 968; ++k) ca[k] = cb[k] = 250;
    gen.MOM_P12_C.SetData(ca);
    gen.DAD_P12_C.SetData(cb);
    gen.set_LayerFilter(0, true);
    ASSERT_TRUE(gen.Morph_Function(true));
    for (std::size_t k = 512; k < 768; ++k) ASSERT_EQ(at(Morphers_C[70], k), ca[k]) << k;
    for (std::size_t k = 952; k < 968; ++k) EXPECT_EQ(at(Morphers_C[30], k), 127) << k;
    // 629 is 512 + 117, the category byte of voice 3.
    EXPECT_EQ(at(Morphers_C[100], 629), ca[629]);
    for (std::size_t s = 101; s < 128; ++s) EXPECT_EQ(Morphers_C[s].Data, nullptr);
}

// One good combo morph fills the 101 steps. A 1000-byte second parent, and then an empty first
// parent, each make the call answer false without touching any step.
TEST_F(GeneratorEngine, AMissingOrShortParentLeavesTheStepsAsTheyWere) {
    const ParameterRanges ranges = rangesOf(0, 255);
    GeneratParClass gen(ranges);
    gen.set_LayerFilter(0, true);
    gen.MOM_P12_C.SetData(Bytes(1024, 0));
    gen.DAD_P12_C.SetData(Bytes(1024, 200));
    ASSERT_TRUE(gen.Morph_Function_C());
    const std::vector<T4_Combo> earlier(Morphers_C.begin(), Morphers_C.begin() + 101);
    gen.DAD_P12_C.SetData(Bytes(1000, 9));
    EXPECT_FALSE(gen.Morph_Function_C());
    gen.MOM_P12_C = T4_Combo{};
    gen.DAD_P12_C.SetData(Bytes(1024, 9));
    EXPECT_FALSE(gen.Morph_Function(true));
    for (std::size_t s = 0; s < 101; ++s) ASSERT_EQ(*Morphers_C[s].Data, *earlier[s].Data) << s;
    // The program parents were never set in this test, so the program morph fails and step 0 stays
    // empty.
    EXPECT_FALSE(gen.Morph_Function(false));  // no program parents yet
    EXPECT_EQ(Morphers_P[0].Data, nullptr);
}

}  // namespace
}  // namespace vx
