/*
 * Tests that T4_Module::InitializeParameters fills the shared Par_Module grids and the group-name
 * table from two control tables: kVoicePanelControls goes into ZVKPAR and kSeqPanelControls into
 * ZVQPAR, for every one of the Par_Module::kPanels panels. The fixture resets both modules before
 * and after each test, so every test starts from empty grids. The checks cover which slots get
 * filled and that each control carries its row, with voice-panel tops lifted by 24. They also
 * check that the panels hold distinct objects differing only in VoiceX, and that a second call
 * keeps existing controls and their edited state.
 */
#include "params/t4_module.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "params/par_module.h"
#include "params/param_control_table.h"

namespace vx {
namespace {

// Every set-up field except the panel number.
auto setUpFields(const ZvkCon& c) {
    // The tuple lets a single EXPECT_EQ compare all eighteen fields at once, and print them on
    // failure. VoiceX is left out so that controls of different panels can be compared.
    return std::make_tuple(c.Value, c.Min, c.Max, c.Caption, c.mValue, c.Range, c.ValueLabWidth, c.Param, c.CntType,
                           c.Left, c.xIndex, c.width, c.Height, c.Visible, c.Top, c.mLeft, c.mTop, c.Group);
}

// Compares one control with its table row. The expected top is passed in because voice-panel
// controls sit 24 above their row's top while sequencer controls do not. Value starts at the row's
// minimum and mValue at the no-confirmed marker.
void expectCarries(const ZvkCon& c, const ParamControlRow& row, int top) {
    SCOPED_TRACE(row.index);
    EXPECT_EQ(c.xIndex, row.index);
    EXPECT_EQ(c.Caption, row.caption);
    EXPECT_EQ(c.Min, row.min);
    EXPECT_EQ(c.Max, row.max);
    EXPECT_EQ(c.CntType, row.kind);
    EXPECT_EQ(c.Param, row.code);
    EXPECT_EQ(c.ValueLabWidth, row.labelWidth);
    EXPECT_EQ(c.Group, row.group);
    EXPECT_EQ(c.Left, row.left);
    EXPECT_EQ(c.mLeft, row.left);
    EXPECT_EQ(c.Top, top);
    EXPECT_EQ(c.mTop, top);
    EXPECT_EQ(c.width, row.width);
    EXPECT_EQ(c.Height, row.height);
    EXPECT_EQ(c.Visible, row.visible);
    EXPECT_EQ(c.Value, row.min);
    EXPECT_EQ(c.mValue, ZvkCon::kNoConfirmedValue);
}

class InitializeParameters : public ::testing::Test {
protected:
    // Resetting on both sides keeps the static grids and group names from carrying over between
    // tests or into other suites.
    void SetUp() override { restore(); }
    void TearDown() override { restore(); }
    static void restore() {
        Par_Module::reset();
        T4_Module::reset();
    }
};

TEST_F(InitializeParameters, NamesTheSeventeenGroupsAndLeavesTheRestEmpty) {
    T4_Module::InitializeParameters();
    const char* names[] = {"AB Mode",         "Arp",           "Assign",   "Clock",
                           "Controls",        "Envelope 3",    "LFO",      "Low Pass Filter",
                           "Modulation",      "Oscillators",   "Push It!", "Sequencer Steps",
                           "Seq. Modulation", "Seq. Settings", "Unison",   "VCA",
                           "Sequencer"};
    // Groups are numbered from 1, so names[g - 1] pairs group g with its name. Index 0 and indexes
    // 18 to 30 must stay empty.
    for (int g = 1; g <= 17; ++g) EXPECT_EQ(T4_Module::GrpName[g], names[g - 1]) << g;
    EXPECT_EQ(T4_Module::GrpName[0], "");
    for (int g = 18; g <= 30; ++g) EXPECT_EQ(T4_Module::GrpName[g], "") << g;
    EXPECT_EQ(T4_Module::groupName(11), "Push It!");
    // groupName answers an empty string for -1 and 31, the indexes just outside GrpName.
    EXPECT_EQ(T4_Module::groupName(-1), "");
    EXPECT_EQ(T4_Module::groupName(31), "");
}

TEST_F(InitializeParameters, FillsOnlyTheSlotsOfTheTwoTables) {
    T4_Module::InitializeParameters();
    for (int p = 0; p < Par_Module::kPanels; ++p) {
        for (int i = 0; i < Par_Module::kSlots; ++i) {
            // On every panel the voice grid fills slots 0 to 114 and the sequencer grid only slots
            // 101 to 110. Every other slot stays null.
            EXPECT_EQ(Par_Module::ZVKPAR[p][i] != nullptr, i <= 114) << p << "/" << i;
            EXPECT_EQ(Par_Module::ZVQPAR[p][i] != nullptr, i >= 101 && i <= 110) << p << "/" << i;
        }
    }
    // control() gives null for a panel past the last one and for slot 121. It also gives null for
    // slot 115, which is in range but unfilled.
    EXPECT_EQ(Par_Module::control(Par_Module::ZVKPAR, 4, 0), nullptr);
    EXPECT_EQ(Par_Module::control(Par_Module::ZVKPAR, 0, 121), nullptr);
    EXPECT_EQ(Par_Module::control(Par_Module::ZVKPAR, 0, 115), nullptr);
    EXPECT_NE(Par_Module::control(Par_Module::ZVKPAR, 3, 114), nullptr);
}

TEST_F(InitializeParameters, EveryControlCarriesItsRowWithTheVoicePanelLiftedBy24) {
    T4_Module::InitializeParameters();
    for (int p = 0; p < Par_Module::kPanels; ++p) {
        for (const ParamControlRow& row : kVoicePanelControls)
            expectCarries(*Par_Module::ZVKPAR[p][row.index], row, row.top - 24);
        for (const ParamControlRow& row : kSeqPanelControls)
            expectCarries(*Par_Module::ZVQPAR[p][row.index], row, row.top);
    }
    const auto& a = Par_Module::ZVKPAR[0];
    // Worked lift: slot 0 reads 34, so its row's top is 58. Tops can go negative: slots 99 and 100
    // come from row tops -17 and -60.
    EXPECT_EQ(a[0]->Top, 34);
    EXPECT_EQ(a[0]->mTop, 34);
    EXPECT_EQ(a[99]->Top, -41);
    EXPECT_EQ(a[100]->Top, -84);
    // Sequencer slot 101 keeps its row top of 40 unchanged.
    EXPECT_EQ(Par_Module::ZVQPAR[0][101]->Top, 40);
    // The caption's trailing space is kept exactly as the table gives it.
    EXPECT_EQ(a[70]->Caption, "Repeat Mode ");
    for (int i : {95, 96, 104}) EXPECT_EQ(a[i]->Caption, "") << i;
    for (const auto& c : a) {
        // Every control that reports isSwitch() must span exactly 0 to 1.
        if (c && c->isSwitch()) {
            EXPECT_EQ(c->Min, 0);
            EXPECT_EQ(c->Max, 1);
        }
    }
}

TEST_F(InitializeParameters, FourPanelsOfDistinctControlsDifferOnlyInTheirPanelNumber) {
    T4_Module::InitializeParameters();
    std::set<const ZvkCon*> distinct;
    for (int p = 0; p < Par_Module::kPanels; ++p) {
        for (int i = 0; i < Par_Module::kSlots; ++i) {
            for (const auto* grid : {&Par_Module::ZVKPAR, &Par_Module::ZVQPAR}) {
                const ZvkCon* c = (*grid)[p][i].get();
                if (!c) continue;
                distinct.insert(c);
                // Every control's VoiceX equals its panel index. All its other set-up fields match
                // panel 0's control in the same slot.
                EXPECT_EQ(c->VoiceX, p);
                EXPECT_EQ(setUpFields(*c), setUpFields(*(*grid)[0][i])) << p << "/" << i;
            }
        }
    }
    // Each panel has 125 filled slots (115 voice plus 10 sequencer), times four panels. If any
    // pointer were shared between slots or panels, the set would come out smaller.
    EXPECT_EQ(distinct.size(), 4u * 125u);
}

TEST_F(InitializeParameters, SequencerSlots103And104ExistButAreNeverSetUp) {
    T4_Module::InitializeParameters();
    for (int p = 0; p < Par_Module::kPanels; ++p) {
        // A freshly constructed control for the same panel is the reference for a control that was
        // created but never given a row.
        ZvkCon fresh;
        fresh.Constructor(p);
        for (int i : {103, 104}) {
            const ZvkCon& c = *Par_Module::ZVQPAR[p][i];
            EXPECT_EQ(setUpFields(c), setUpFields(fresh)) << p << "/" << i;
            EXPECT_EQ(c.VoiceX, p);
        }
    }
}

TEST_F(InitializeParameters, ASecondCallNeitherDuplicatesNorResetsTheControls) {
    T4_Module::InitializeParameters();
    // Panel 2's slot 101 is edited between the two calls, to catch a second call that replaces or
    // rewrites it.
    ZvkCon* tempo = Par_Module::ZVKPAR[2][101].get();
    tempo->Value = 120;
    tempo->Left = tempo->mLeft + 500;  // as a layout switch moves it
    T4_Module::InitializeParameters();
    EXPECT_EQ(Par_Module::ZVKPAR[2][101].get(), tempo);
    EXPECT_EQ(tempo->Value, 120);
    // The row top is 43. The first call leaves 19, and a second lift would give -5.
    EXPECT_EQ(tempo->Top, 43 - 24);  // not lifted twice
    EXPECT_EQ(tempo->Left, tempo->mLeft + 500);
    EXPECT_EQ(T4_Module::GrpName[4], "Clock");
}

}  // namespace
}  // namespace vx
