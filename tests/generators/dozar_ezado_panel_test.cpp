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

#include "files/write_dialogs.h"
#include "generators/dozar_ezado_panel.h"
#include "generators/generator_module.h"
#include "librarian/librarian_windows.h"
#include "librarian/module_list.h"
#include "midi/midi_intake.h"
#include "params/parameter_display.h"
#include "support/editor_fixture.h"
#include "transfer/transmit_support.h"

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

// ---- activation, layouts, status line and buttons ----

// The panel's view as calls: "layout P|C", "display <num>|<name>|<cat>", "focus".
class DozarEzadoActivationTest : public DozarEzadoPanelTest {
protected:
    std::vector<std::string> calls;
    void SetUp() override {
        DozarEzadoPanelTest::SetUp();
        auto& v = panel->view;
        v.showLayout = [this](bool combo) { calls.push_back(combo ? "layout C" : "layout P"); };
        v.showDisplay = [this](const std::string& n, const std::string& name, const std::string& cat) {
            calls.push_back("display " + n + "|" + name + "|" + cat);
        };
        v.takeFocus = [this] { calls.push_back("focus"); };
        v.showStatus = [this](const std::string& t) { calls.push_back("status " + t); };
        auto& program = *Declaration_Module::editProgram(0);
        program.SetName("Fat Bass  ");
        program.SetCat(5);
        Declaration_Module::T4_CMBE.SetName("Wide Pad");
        Declaration_Module::T4_CMBE.SetCat(40);
    }
    std::vector<std::string> take() { return std::exchange(calls, {}); }
};

TEST_F(DozarEzadoActivationTest, OpeningMakesEmptyScratchRecords) {
    EXPECT_EQ(panel->T4_P, nullptr);
    panel->Event_Open();
    ASSERT_NE(panel->T4_P, nullptr);
    ASSERT_NE(panel->T4_C, nullptr);
    EXPECT_EQ(panel->T4_P->Data, nullptr);
    EXPECT_EQ(panel->T4_C->Data, nullptr);
    EXPECT_EQ(panel->T4_P->PM_FLT, FilterFlags{});
    EXPECT_EQ(panel->T4_C->PM_FLT, FilterFlags{});
}

TEST_F(DozarEzadoActivationTest, EachActivationFitsTheLayoutToTheModeAndShowsTheEditBuffer) {
    const std::string program = "display |Fat Bass        |" + Declaration_Module::editProgram(0)->Category();
    const std::string combo = "display |Wide Pad        |";  // category 40: no label
    struct Step {
        int layerId;
        int part;
        std::vector<std::string> calls;
        bool comboMode;
    };
    const std::vector<Step> steps{
        {0, 0, {program, "focus"}, false},  // created in the program layout: no SetMe
        {512, 0, {"layout C", combo, "focus"}, true},
        {1280, 0, {combo, "focus"}, true},  // no change of mode: the display only
        {200, 0, {"layout P", program, "focus"}, false},
        {7, 0, {"focus"}, false},
        {0, 5, {"focus"}, false},  // no edit buffer for the part: the display left alone
    };
    for (const Step& s : steps) {
        Program_Module::Layer_ID = s.layerId;
        Program_Module::CUR_CHANNEL = s.part;
        panel->ActivateMe();
        EXPECT_EQ(take(), s.calls) << s.layerId;
        EXPECT_EQ(panel->CM_Mode, s.comboMode) << s.layerId;
    }
    // SetMe alone: an unknown base changes nothing.
    panel->CM_Mode = true;
    Program_Module::Layer_ID = 7;
    panel->SetMe();
    EXPECT_TRUE(panel->CM_Mode);
    EXPECT_TRUE(take().empty());
    // A short edit buffer is left off the display.
    Program_Module::Layer_ID = 0;
    Program_Module::CUR_CHANNEL = 0;
    Declaration_Module::editProgram(0)->SetData(Bytes(100, 0));
    panel->ActivateMe();
    EXPECT_EQ(take(), (std::vector<std::string>{"layout P", "focus"}));
}

TEST_F(DozarEzadoActivationTest, StatusTextIsKeptAndShown) {
    panel->Stat("x");
    EXPECT_EQ(panel->Stat_Caption, "x");
    panel->Stat("");
    EXPECT_EQ(panel->Stat_Caption, "");
    EXPECT_EQ(take(), (std::vector<std::string>{"status x", "status "}));
}

TEST_F(DozarEzadoActivationTest, FiltersRaisesShowFiltersAlone) {
    int raised = 0;
    panel->ShowFilters = [&] { ++raised; };
    panel->ButFLT_Click();
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(take().empty());
    EXPECT_TRUE(instrument->received().empty());
    EXPECT_EQ(AssemblyPanel::GetFilter(2), &Generator_Module::FLT_Exc_C);
    EXPECT_EQ(AssemblyPanel::GetFilter(4), nullptr);
}

TEST_F(DozarEzadoActivationTest, WriteAsksForTheEditBufferOfThePanelsLayoutForTheWriteDialog) {
    WriteDialogs::installTargets();
    MIDI_Module::installIntake();
    std::vector<long long> shown;
    const auto token = notifier.subscribe([&](const Notice& n) {
        if (n.topic == WriteDialogs::kShowTopic) shown.push_back(n.index);
    });
    struct Case {
        bool combo;
        bool silent;
        std::uint8_t command;
    };
    for (const Case& c : {Case{false, false, 0x06}, Case{true, false, 0x38}, Case{false, true, 0x06}}) {
        SCOPED_TRACE(std::to_string(c.command) + (c.silent ? " silent" : ""));
        shown.clear();
        dialogs.clear();
        instrument->clearReceived();
        instrument->silent = c.silent;
        // By the panel's layout, not the editor's mode.
        Program_Module::Doviz_Mode = Program_Module::kProgramMode;
        instrument->programEdit = keptByInstrument(counting(400, 20));
        instrument->comboEdit = counting(1024, 21);
        panel->CM_Mode = c.combo;
        panel->ButWRITE_Click();
        clock.advance(3000);
        ASSERT_FALSE(instrument->received().empty());
        EXPECT_EQ(instrument->received()[0], (Bytes{0xF0, 0x01, 0x26, c.command, 0xF7}));
        EXPECT_EQ(shown, std::vector<long long>{c.combo ? 1 : 0});
        const std::vector<std::string> boxes{Transmit_Support::kCheckConnection};
        EXPECT_EQ(dialogs.messages(), c.silent ? boxes : std::vector<std::string>{});
    }
    notifier.unsubscribe(token);
}

TEST_F(DozarEzadoActivationTest, AddToLibraryFilesACopyUnderTheEditBuffersOwnCategory) {
    int programRepaints = 0, comboRepaints = 0;
    P_BANK::hooks.DISPLAY_CATS = [&] { ++programRepaints; };
    P_BANK::hooks.LibGrid_RefreshMe = [&] { ++programRepaints; };
    C_BANK::hooks.DISPLAY_CATS = [&] { ++comboRepaints; };
    C_BANK::hooks.LibGrid_RefreshMe = [&] { ++comboRepaints; };
    auto& program = *Declaration_Module::editProgram(0);
    auto& combo = Declaration_Module::T4_CMBE;
    combo.SetCat(7);
    struct Case {
        bool comboMode;
        int cat;         // the edit buffer's own byte
        int filedUnder;  // the library's category
    };
    for (const Case& c : {Case{false, 5, 5}, Case{true, 7, 7}, Case{false, 200, 0}}) {
        SCOPED_TRACE(std::to_string(c.comboMode) + " " + std::to_string(c.cat));
        panel->CM_Mode = c.comboMode;
        if (!c.comboMode) program.SetCat(c.cat);
        const Bytes before = c.comboMode ? *combo.Data : *program.Data;
        const long long size = c.comboMode ? Module_List::C_LIB.getCatSize(c.filedUnder)
                                           : Module_List::P_LIB.getCatSize(c.filedUnder);
        panel->ButLIB_Click();
        const Bytes filed = c.comboMode ? Module_List::C_LIB.getItem(size, c.filedUnder)
                                        : Module_List::P_LIB.getItem(size, c.filedUnder);
        Bytes expected = before;
        expected[c.comboMode ? 629 : 117] = static_cast<std::uint8_t>(c.filedUnder);
        EXPECT_EQ(filed, expected);
        // The edit buffer keeps its own byte; a later edit stays out of the copy.
        EXPECT_EQ(c.comboMode ? *combo.Data : *program.Data, before);
        (c.comboMode ? *combo.Data : *program.Data)[3] ^= 0xFF;
        EXPECT_EQ(c.comboMode ? Module_List::C_LIB.getItem(size, c.filedUnder)
                              : Module_List::P_LIB.getItem(size, c.filedUnder),
                  expected);
    }
    EXPECT_EQ(programRepaints, 4);
    EXPECT_EQ(comboRepaints, 2);
    EXPECT_TRUE(instrument->received().empty());
    EXPECT_TRUE(dialogs.messages().empty());
    // No edit buffer for the part: nothing filed, nothing repainted.
    panel->CM_Mode = false;
    Program_Module::CUR_CHANNEL = 5;
    panel->ButLIB_Click();
    EXPECT_EQ(programRepaints, 4);
}

}  // namespace
}  // namespace vx::test
