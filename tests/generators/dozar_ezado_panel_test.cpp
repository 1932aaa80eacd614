// The DozarEzado assembly panel's core: a picker change reaches its column's
// copy, and the timer sends each changed edit buffer once, 200 ms after the
// last change; the switch strips follow the edit buffers.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "generators/dozar_ezado_panel.h"
#include "params/parameter_display.h"
#include "support/editor_fixture.h"

namespace vx::test {
namespace {

using DozarEzado::AssemblyPanel;

// The edit-buffer dumps (program 444 bytes, combo 1176) that reached the instrument.
std::vector<Bytes> editDumps(const SimulatedInstrument& instrument) {
    std::vector<Bytes> dumps;
    for (const Bytes& m : instrument.received())
        if (m.size() > 4 && (m[3] == 0x03 || m[3] == 0x37)) dumps.push_back(m);
    return dumps;
}

class DozarEzadoPanelTest : public EditorTest {
protected:
    // Made after the editor's recording views, so its strips are the registered ones.
    std::unique_ptr<AssemblyPanel> panel;
    void SetUp() override {
        EditorTest::SetUp();
        panel = std::make_unique<AssemblyPanel>();
    }
    void TearDown() override {
        panel.reset();
        EditorTest::TearDown();
    }
    void change(int column, long long index) { panel->picker(column, index)->SelectItem(0, 1, 0, true); }
};

TEST_F(DozarEzadoPanelTest, EachColumnHoldsItsPickersWithTheirGroups) {
    // (column, index) -> group; an index is not a group.
    const std::vector<std::tuple<int, int, int>> groups{{0, 6, 1},  {0, 0, 0}, {0, 10, 3}, {0, 15, 12}, {0, 16, 17},
                                                        {0, 12, 2}, {1, 6, 7}, {1, 10, 2}, {1, 13, 12}, {1, 16, 17},
                                                        {2, 14, 3}, {3, 0, 0}, {3, 11, 14}};
    for (auto [c, i, g] : groups) {
        ASSERT_NE(panel->picker(c, i), nullptr) << c << "," << i;
        EXPECT_EQ(panel->picker(c, i)->GroupType, g) << c << "," << i;
    }
    std::set<long long> seen;
    for (int i = 0; i < 17; ++i)
        if (auto* p = panel->picker(0, i)) seen.insert(p->GroupType);
    EXPECT_EQ(seen.size(), 17u);
    EXPECT_EQ(seen.count(11), 0u);
    for (int c = 1; c < 4; ++c) EXPECT_EQ(panel->picker(c, 15), nullptr);
    EXPECT_EQ(panel->picker(0, 17), nullptr);
    EXPECT_EQ(panel->picker(0, -1), nullptr);
    EXPECT_EQ(panel->picker(4, 0), nullptr);
    EXPECT_EQ(panel->strip(4), nullptr);
}

TEST_F(DozarEzadoPanelTest, APickerChangeReachesItsColumnsCopyAndArmsTheTimer) {
    struct Case {
        int column;
        long long index;
        bool combo;
        const char* routine;  // nullptr: nothing
    };
    const std::vector<Case> cases{
        {0, 6, false, "Change_PA"}, {0, 15, true, "Change_C1"}, {1, 0, false, "Change_PB"}, {1, 16, true, "Change_C2"},
        {2, 3, false, nullptr},     {2, 3, true, "Change_C3"},  {3, 14, false, nullptr},    {3, 14, true, "Change_C4"},
    };
    for (const Case& k : cases) {
        panel = std::make_unique<AssemblyPanel>();
        panel->CM_Mode = k.combo;
        change(k.column, k.index);
        if (k.routine) {
            ASSERT_EQ(panel->copyCalls.size(), 1u) << k.column << "," << k.index;
            EXPECT_EQ(panel->copyCalls[0], std::make_pair(std::string(k.routine), k.index));
        } else {
            EXPECT_TRUE(panel->copyCalls.empty());
        }
        EXPECT_EQ(panel->TimerSend.running(), k.routine != nullptr) << k.column << "," << k.index;
    }
}

TEST_F(DozarEzadoPanelTest, OneChangeSendsTheProgramEditBufferOnce200MsLater) {
    Program_Module::CUR_CHANNEL = 1;
    EXPECT_EQ(panel->hint(), AssemblyPanel::kHint);
    change(0, 0);
    clock.advance(199);
    EXPECT_TRUE(editDumps(*instrument).empty());
    EXPECT_EQ(panel->hint(), AssemblyPanel::kHint);
    clock.advance(1);
    const auto dumps = editDumps(*instrument);
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0], Sysex::recordEditDump(*Declaration_Module::editProgram(1)));
    EXPECT_EQ(dumps[0].size(), 444u);
    EXPECT_EQ(panel->hint(), "");
    clock.advance(10000);
    EXPECT_EQ(editDumps(*instrument).size(), 1u);
}

TEST_F(DozarEzadoPanelTest, ABurstOfChangesSendsOnce200MsAfterTheLast) {
    panel->CM_Mode = true;
    for (int i = 0; i < 3; ++i) {
        change(2, i);
        clock.advance(100);
    }
    EXPECT_TRUE(editDumps(*instrument).empty());
    clock.advance(100);
    const auto dumps = editDumps(*instrument);
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0], Sysex::recordEditDump(Declaration_Module::T4_CMBE));
    EXPECT_EQ(dumps[0].size(), 1176u);
    // The hint stays gone through later sends.
    // A changed edit buffer: an unchanged one would repeat the last dump.
    (*Declaration_Module::T4_CMBE.Data)[5] ^= 1;
    change(3, 1);
    clock.advance(300);
    EXPECT_EQ(editDumps(*instrument).size(), 2u);
    EXPECT_EQ(panel->hint(), "");
}

TEST_F(DozarEzadoPanelTest, AComboChangeStillGoesWhenTheLayoutSwitchesBeforeTheSend) {
    panel->CM_Mode = true;
    change(0, 1);
    clock.advance(100);
    panel->CM_Mode = false;
    clock.advance(200);
    const auto dumps = editDumps(*instrument);
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0].size(), 1176u);
}

TEST_F(DozarEzadoPanelTest, AnEditBufferWithoutItsBlockSendsNothing) {
    Declaration_Module::T4_CMBE = T4_Combo{};
    Declaration_Module::editProgram(0)->SetData(Bytes(10, 0));
    panel->CM_Mode = true;
    change(0, 1);
    panel->CM_Mode = false;
    change(0, 1);
    clock.advance(200);
    EXPECT_TRUE(editDumps(*instrument).empty());
}

TEST_F(DozarEzadoPanelTest, APartWithoutEditBufferSendsNoProgramButTheComboStillGoes) {
    panel->CM_Mode = true;
    change(1, 2);
    panel->CM_Mode = false;
    change(1, 2);
    Program_Module::CUR_CHANNEL = 5;
    clock.advance(200);
    const auto dumps = editDumps(*instrument);
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0].size(), 1176u);
}

TEST_F(DozarEzadoPanelTest, NothingFiresIntoAPanelDestroyedWhileArmed) {
    change(0, 1);
    for (int c = 0; c < 4; ++c) ASSERT_EQ(DozarEzado::ArpSeqSw(c), panel->strip(c));
    panel.reset();
    for (int c = 0; c < 4; ++c) EXPECT_EQ(DozarEzado::ArpSeqSw(c), nullptr);
    clock.advance(1000);
    EXPECT_TRUE(editDumps(*instrument).empty());
}

TEST_F(DozarEzadoPanelTest, LeavingAPickerEmptiesTheStatusText) {
    panel->Stat("something");
    panel->GroupPrg_MouseExit(2, 4);
    EXPECT_EQ(panel->Stat_Caption, "");
}

TEST_F(DozarEzadoPanelTest, TheTimerStaysOffUntilAChange) {
    clock.advance(10000);
    EXPECT_FALSE(panel->TimerSend.running());
    EXPECT_TRUE(editDumps(*instrument).empty());
    EXPECT_EQ(panel->hint(), AssemblyPanel::kHint);
}

TEST_F(DozarEzadoPanelTest, SwitchStripsShowTheirBlocksSwitches) {
    auto& program = *Declaration_Module::editProgram(0);
    for (auto [at, v] : {std::pair{104, 1}, {106, 0}, {304, 0}, {306, 1}}) (*program.Data)[at] = std::uint8_t(v);
    auto& combo = *Declaration_Module::T4_CMBE.Data;
    combo = Bytes(1024, 0);
    combo[768 - 512 + 104] = 1;   // voice 2 arp
    combo[1280 - 512 + 106] = 1;  // voice 4 seq
    struct Case {
        int layerId;
        std::array<long long, 4> base;
        std::array<std::pair<int, int>, 4> values;  // (arp, seq)
    };
    // Strips start at base 0; program keeps strips 2-3 as they were.
    const std::vector<Case> cases{
        {0, {0, 200, 0, 0}, {{{1, 0}, {0, 1}, {1, 0}, {1, 0}}}},
        {512, {512, 768, 1024, 1280}, {{{0, 0}, {1, 0}, {0, 0}, {0, 1}}}},
        {200, {0, 200, 1024, 1280}, {{{1, 0}, {0, 1}, {0, 0}, {0, 1}}}},
        {7, {0, 200, 1024, 1280}, {{{1, 0}, {0, 1}, {0, 0}, {0, 1}}}},
        {1280, {512, 768, 1024, 1280}, {{{0, 0}, {1, 0}, {0, 0}, {0, 1}}}},
    };
    for (const Case& k : cases) {
        Program_Module::Layer_ID = k.layerId;
        for (int c = 0; c < 4; ++c) {
            auto* s = panel->strip(c);
            s->RePaintMe();
            s->DisplayPar();
            EXPECT_EQ(s->VoiceNo, c);
            EXPECT_EQ(s->L_ID, k.base[static_cast<std::size_t>(c)]) << k.layerId << " strip " << c;
            EXPECT_EQ(std::make_pair(s->Arp, s->Seq), k.values[static_cast<std::size_t>(c)])
                << k.layerId << " strip " << c;
        }
    }
}

TEST_F(DozarEzadoPanelTest, AStripIgnoresOtherOffsetsAndShortEditBuffers) {
    auto* s = panel->strip(1);
    s->ParV_SetValue(104, 1);
    s->ParV_SetValue(103, 0);
    s->ParV_SetValue(105, 1);
    EXPECT_EQ(std::make_pair(s->Arp, s->Seq), std::make_pair(1, 0));
    Program_Module::Layer_ID = 0;
    s->RePaintMe();
    Declaration_Module::editProgram(0)->SetData(Bytes(100, 1));
    s->DisplayPar();
    EXPECT_EQ(std::make_pair(s->Arp, s->Seq), std::make_pair(1, 0));
}

TEST_F(DozarEzadoPanelTest, ARoutedSwitchChangeReachesItsStripWhileTheWindowIsOpen) {
    Program_Module::Layer_ID = 200;
    Generator_Module::DozarEzado_ON = true;
    Program_Module::P_Parameter(0, 304, 1, true);
    EXPECT_EQ(panel->strip(1)->Arp, 1);
    EXPECT_EQ(panel->strip(0)->Arp, 0);
    Generator_Module::DozarEzado_ON = false;
    Program_Module::P_Parameter(0, 306, 1, true);
    EXPECT_EQ(panel->strip(1)->Seq, 0);
}

}  // namespace
}  // namespace vx::test
