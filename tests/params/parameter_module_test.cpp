/*
 * Checks the 200 virtual parameter rows that Module_GenSupport::row and ParV expose: which rows
 * are defined, their captions, ranges and groups, how setValue clamps, and when a change is
 * reported through parameterRoute. The fixture builds the rows before each test and restores them
 * afterwards. Tests that expect reports call T4_Module::InitializeParameters first, since without
 * the panel controls a notify stores the value but reports nothing.
 */
#include "params/parameter_module.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "params/module_gen_support.h"
#include "params/par_module.h"
#include "params/program_module.h"
#include "params/t4_module.h"
#include "params/zvk_vir_cont.h"
#include "support/virtual_parameters.h"
#include "widgets/parameter_control/zvk_con.h"

namespace vx {
namespace {

using Module_GenSupport::ParV;

class VirtualParameters : public ::testing::Test {
protected:
    void SetUp() override { test::buildVirtualParameters(); }
    void TearDown() override { test::restoreVirtualParameters(); }
};

TEST_F(VirtualParameters, EveryDefinedRowIsNumberedInRangeNamedAndGrouped) {
    int defined = 0;
    // Rows 115 to 119 are the only undefined rows, leaving 195 defined, and each defined row
    // starts unset with xValue -1.
    for (int n = 0; n < 200; ++n) {
        const ZvKVirCont* r = Module_GenSupport::row(n);
        ASSERT_NE(r, nullptr) << n;
        if (r->Group == ZvKVirCont::kNoDefinition) continue;
        ++defined;
        SCOPED_TRACE(n);
        EXPECT_EQ(r->xIndex, n);
        EXPECT_LE(r->Min, r->Max);
        EXPECT_FALSE(r->Caption.empty());
        EXPECT_TRUE((r->Group >= 0 && r->Group <= 24) || r->Group == ZvKVirCont::kNameCharacters);
        EXPECT_EQ(r->xValue, -1);
    }
    EXPECT_EQ(defined, 195);
    // ParV has no row at 200, and row() returns null both past 199 and below 0.
    EXPECT_EQ(ParV[200], nullptr);
    EXPECT_EQ(Module_GenSupport::row(200), nullptr);
    EXPECT_EQ(Module_GenSupport::row(-1), nullptr);
}

TEST_F(VirtualParameters, SpotRows) {
    struct Case {
        int n;
        const char* caption;
        int min, max, group;
    };
    // The name character rows carry group 100, the kNameCharacters value the first test allows
    // beside 0 to 24; sequencer 1 steps reach 127 while the others stop at 126.
    const Case cases[] = {
        {0, "Osc 1 Freq", 0, 120, 0},
        {14, "Osc Slop", 0, 127, 2},
        {15, "Pitch Bend Range", 0, 12, 23},
        {25, "LPF Env Amount", 0, 254, 3},
        {70, "Env 3 Repeat Mode ", 0, 1, 7},
        {99, "Split Point", 0, 120, 22},
        {101, "BPM Tempo", 30, 250, 20},
        {104, "Arp On/Off", 0, 1, 14},
        {114, "Knob 4", 0, 200, 24},
        {120, "Seq 1 Step 1", 0, 127, 16},
        {135, "Seq 1 Step 16", 0, 127, 16},
        {136, "Seq 2 Step 1", 0, 126, 17},
        {183, "Seq 4 Step 16", 0, 126, 19},
        {184, "Name Character 1", 32, 127, 100},
        {199, "Name Character 16", 32, 127, 100},
    };
    for (const Case& c : cases) {
        const ZvKVirCont& r = *ParV[c.n];
        EXPECT_EQ(
            std::tie(r.Caption, r.Min, r.Max, r.Group),
            std::make_tuple(std::string(c.caption), std::int64_t{c.min}, std::int64_t{c.max}, std::int64_t{c.group}))
            << c.n;
    }
    // Undefined rows are all zero, xIndex included, so only their group tells them apart from row
    // 0.
    for (int n = 115; n <= 119; ++n) {
        const ZvKVirCont& r = *ParV[n];
        EXPECT_EQ(std::tie(r.xIndex, r.xValue, r.Min, r.Max, r.Caption, r.Group),
                  std::make_tuple(std::int64_t{0}, std::int64_t{0}, std::int64_t{0}, std::int64_t{0}, std::string(),
                                  ZvKVirCont::kNoDefinition))
            << n;
    }
}

TEST_F(VirtualParameters, GroupCaptionsAndGlobals) {
    EXPECT_EQ(Parameter_Module::Grp_Name[0], "OSCILLATOR 1");
    EXPECT_EQ(Parameter_Module::Grp_Name[7], "AUX ENVELOPE");
    EXPECT_EQ(Parameter_Module::Grp_Name[23], "MISC.");
    EXPECT_EQ(Parameter_Module::Grp_Name[24], "PARAM KNOBS");
    // Group names past 24 are empty, and groupCaption gives an empty string for indices outside
    // the table.
    for (int g = 25; g <= 30; ++g) EXPECT_EQ(Parameter_Module::Grp_Name[g], "") << g;
    EXPECT_EQ(Parameter_Module::groupCaption(100), "");
    EXPECT_EQ(Parameter_Module::groupCaption(-1), "");
    EXPECT_EQ(Parameter_Module::Par_Arp_onoff, 104);
    EXPECT_FALSE(Parameter_Module::MousePad_ON);
}

TEST_F(VirtualParameters, StoredValuesAreClampedToMaxThenMin) {
    struct Case {
        int n;
        std::int64_t given, stored;
    };
    // Max is applied before min: tempo (30 to 250) takes 300 down to 250 and 10 up to 30, and
    // undefined row 115, range 0 to 0, stores 0 for 9.
    const Case cases[] = {{101, 300, 250}, {101, 10, 30},   {101, 120, 120}, {0, -5, 0},
                          {120, 128, 127}, {136, 128, 126}, {184, 0, 32},    {115, 9, 0}};
    for (const Case& c : cases) {
        ParV[c.n]->setValue(c.given, false);
        EXPECT_EQ(ParV[c.n]->xValue, c.stored) << c.n << ":" << c.given;
    }
    // Reinitializing a row puts it back to unset.
    ParV[0]->InitializeMe(0, "Osc 1 Freq", 0, 120, 0);
    EXPECT_EQ(ParV[0]->xValue, -1);
}

TEST_F(VirtualParameters, ASecondBuildKeepsRowsAndValues) {
    ZvKVirCont* tempo = ParV[101].get();
    tempo->setValue(99, false);
    // Building again keeps the same row objects and their stored values.
    Parameter_Module::ContructPar();
    EXPECT_EQ(ParV[101].get(), tempo);
    EXPECT_EQ(tempo->xValue, 99);
}

// One report; the defaulted equality lets whole lists be compared in order.
struct Reported {
    int part, number, value;
    bool operator==(const Reported&) const = default;
};

TEST_F(VirtualParameters, NotifyReportsThroughPanelZerosControlAsAUserTurnWould) {
    T4_Module::InitializeParameters();
    std::vector<Reported> got;
    parameterRoute = [&](int part, int number, int value) { got.push_back({part, number, value}); };

    Par_Module::ZVKPAR[0][20]->L_ID = 200;  // last touched on the layer-B panel
    // Row 20 tops out at 164, so 300 is stored as 164 and reported at 220, the control's L_ID 200
    // plus offset 20.
    ParV[20]->setValue(300, true);
    EXPECT_EQ(ParV[20]->xValue, 164);
    EXPECT_EQ(got, (std::vector<Reported>{{0, 220, 164}}));
    EXPECT_EQ(Par_Module::ZVKPAR[0][20]->Value, 0);  // the routing, not the report, shows it

    got.clear();
    // With SyncV set for part 0, tempo is reported for both layers, at 101 and 200 + 101.
    Program_Module::SyncV[0] = true;
    ParV[101]->setValue(120, true);
    EXPECT_EQ(got, (std::vector<Reported>{{0, 101, 120}, {0, 301, 120}}));
}

TEST_F(VirtualParameters, NotifyOnAParameterWithoutAControlKeepsTheValueAndSendsNothing) {
    T4_Module::InitializeParameters();
    int reports = 0;
    parameterRoute = [&](int, int, int) { ++reports; };
    struct Case {
        int n;
        std::int64_t stored;
    };
    // 115-119 are undefined (range 0-0, number 0): they must not reach parameter 0's control.
    for (const Case& c :
         {Case{115, 0}, Case{119, 0}, Case{120, 64}, Case{130, 64}, Case{183, 64}, Case{184, 64}, Case{199, 64}}) {
        // Sequencer step and name character rows store 64, which lies inside their ranges, but
        // have no control to report through.
        ParV[c.n]->setValue(64, true);
        EXPECT_EQ(ParV[c.n]->xValue, c.stored) << c.n;
    }
    EXPECT_EQ(reports, 0);
}

TEST_F(VirtualParameters, NotifyBeforeTheControlsExistSendsNothing) {
    int reports = 0;
    parameterRoute = [&](int, int, int) { ++reports; };
    // Without InitializeParameters the controls do not exist, yet the value is still stored.
    ParV[20]->setValue(50, true);
    EXPECT_EQ(ParV[20]->xValue, 50);
    EXPECT_EQ(reports, 0);
}

}  // namespace
}  // namespace vx
