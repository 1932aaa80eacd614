// The DozarEzado assembly panel's core: a picker change reaches its column's
// copy, and the timer sends each changed edit buffer once, 200 ms after the
// last change; the switch strips follow the edit buffers.
#include <gtest/gtest.h>

#include <array>
#include <map>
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
#include "params/program_module.h"
#include "params/t4_module.h"
#include "support/editor_fixture.h"
#include "sysex/dump_message.h"
#include "transfer/transmit_support.h"

namespace vx::test {
namespace {

using DozarEzado::AssemblyPanel;
using DozarEzado::GroupPrg;

// The edit-buffer dumps (program 444 bytes, combo 1176) that reached the instrument.
std::vector<Bytes> editDumps(const SimulatedInstrument& instrument) {
    // Keeps only messages longer than 4 bytes whose byte at index 3 is one of the two command
    // values. Shorter messages such as the 5-byte requests are dropped before index 3 is read.
    std::vector<Bytes> dumps;
    for (const Bytes& m : instrument.received())
        if (m.size() > 4 && (m[3] == 0x03 || m[3] == 0x37)) dumps.push_back(m);
    return dumps;
}

class DozarEzadoPanelTest : public EditorTest {
protected:
    // Made after the editor's recording views, so its strips are the registered ones.
    std::unique_ptr<AssemblyPanel> panel;
    // Program sources are seeded 20 + 8×bank + slot (bank 2 slot 3 gives 39), covering 20-51.
    // Combo slots are seeded 60-67. No two sources share bytes, so a wrong source shows up as a
    // byte mismatch.
    void SetUp() override {
        EditorTest::SetUp();
        T4_Module::InitializeParameters();
        // Stored sources whose bytes differ from each other's and the edit buffers'.
        for (int bank = 0; bank < 4; ++bank)
            for (int slot = 0; slot < 8; ++slot) {
                T4_Program& p = *Declaration_Module::bankProgram(bank, slot);
                p.SetData(counting(400, static_cast<std::uint8_t>(20 + 8 * bank + slot)));
                p.SetName("Prog " + std::to_string(bank) + std::to_string(slot));
            }
        for (int slot = 0; slot < 8; ++slot) {
            T4_Combo& c = *Declaration_Module::bankCombo(slot);
            c.SetData(counting(1024, static_cast<std::uint8_t>(60 + slot)));
            c.SetName("Combo " + std::to_string(slot));
        }
        // The panel is built and opened only after the sources exist, so its pickers find filled
        // banks.
        panel = std::make_unique<AssemblyPanel>();
        panel->Event_Open();
    }
    // The panel goes before the editor's teardown, so a send it has armed still finds the editor's
    // state when the panel's destruction triggers it.
    void TearDown() override {
        panel.reset();
        EditorTest::TearDown();
    }
    // A pick as the user makes it, of bank A slot 1 (or another source).
    void change(int column, long long index, long long bank = 0, long long slot = 1, long long layer = 0) {
        // Passing true to SelectItem makes this a user's pick, which runs the panel's change path.
        // The hover tests pass false to set the fields without a pick.
        panel->picker(column, index)->SelectItem(bank, slot, layer, true);
    }
};

// Column 0 has pickers at indexes 0-16 over 17 distinct groups, none of them group 11. Columns 1-3
// have no index 15. Index 17, index -1, column 4 and strip 4 all give null.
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

// In the program layout, columns 0 and 1 write layers starting at bytes 0 and 200, and columns 2
// and 3 write nothing. In the combo layout, column c writes from byte 256×c. The timer runs, and a
// status text is set, exactly when some byte changed.
TEST_F(DozarEzadoPanelTest, APickReachesItsColumnsLayerOrVoiceAndArmsTheTimer) {
    struct Case {
        int column;
        bool combo;
        int changedFrom;  // first byte of the edit buffer that changes, -1 none
    };
    const std::vector<Case> cases{{0, false, 0}, {1, false, 200}, {2, false, -1}, {3, false, -1},
                                  {0, true, 0},  {1, true, 256},  {2, true, 512}, {3, true, 768}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.column) + (k.combo ? " combo" : " program"));
        // A fresh panel per case starts with the timer stopped, so TimerSend.running() reflects
        // this pick alone.
        panel = std::make_unique<AssemblyPanel>();
        panel->CM_Mode = k.combo;
        // A reference to the Block, not a copy, so the bytes are read after the pick has written
        // them.
        Block& edit = k.combo ? Declaration_Module::T4_CMBE.Data : Declaration_Module::editProgram(0)->Data;
        const Bytes before = *edit;
        change(k.column, 1);  // oscillators
        // The first byte index where the edit buffer differs from its copy taken before the pick;
        // -1 when nothing changed.
        int first = -1;
        for (std::size_t i = 0; i < before.size() && first < 0; ++i)
            if ((*edit)[i] != before[i]) first = static_cast<int>(i);
        EXPECT_EQ(first, k.changedFrom);
        EXPECT_EQ(panel->TimerSend.running(), k.changedFrom >= 0);
        EXPECT_EQ(panel->Stat_Caption.empty(), k.changedFrom < 0);
    }
}

// With CUR_CHANNEL at 1, the pick and the dump both go to edit buffer 1. The dump arrives at
// exactly 200 ms, is 444 bytes, clears the hint, and is never repeated in the next 10 s.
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

// Each change 100 ms apart restarts the 200 ms wait. The single 1176-byte dump leaves 200 ms after
// the third change, 400 ms from the start.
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

// A combo pick is sent as a combo dump even though the layout has switched to programs before the
// timer fires.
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

// The default T4_Combo has no block and the program block has only 10 bytes, so neither edit
// buffer is dumped.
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

// The part is switched to 5, which has no edit buffer, before the timer fires. The program dump is
// skipped at send time, while the combo dump still goes.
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

// While the panel lives, its four strips are the ones ArpSeqSw returns; destroying it clears them.
// The armed send leaves as the panel goes and is not sent again afterwards.
TEST_F(DozarEzadoPanelTest, NothingFiresIntoAPanelDestroyedWhileArmed) {
    change(0, 1);
    for (int c = 0; c < 4; ++c) ASSERT_EQ(DozarEzado::ArpSeqSw(c), panel->strip(c));
    panel.reset();
    for (int c = 0; c < 4; ++c) EXPECT_EQ(DozarEzado::ArpSeqSw(c), nullptr);
    clock.advance(1000);
    EXPECT_EQ(editDumps(*instrument).size(), 1u);  // sent as the panel went
}

TEST_F(DozarEzadoPanelTest, LeavingAPickerEmptiesTheStatusText) {
    panel->Stat("something");
    panel->GroupPrg_MouseExit(2, 4);
    EXPECT_EQ(panel->Stat_Caption, "");
}

// Without a change, the timer stays stopped for 10 s, nothing is sent, and the hint stays.
TEST_F(DozarEzadoPanelTest, TheTimerStaysOffUntilAChange) {
    clock.advance(10000);
    EXPECT_FALSE(panel->TimerSend.running());
    EXPECT_TRUE(editDumps(*instrument).empty());
    EXPECT_EQ(panel->hint(), AssemblyPanel::kHint);
}

// Program bytes 104/106 and 304/306 are the switches of layers 0 and 200. A combo base B reads
// combo bytes from B − 512, so strip 3 at base 1280 reads byte 874 and shows Seq 1. Cases run in
// order: for base 200 strips 2 and 3 keep 1024 and 1280 from the case before, and base 7 changes
// no strip.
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
    // RePaintMe chooses each strip's base from Layer_ID, and DisplayPar reads Arp and Seq from
    // that base.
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

// A whole edit buffer shown re-reads only the strips the open window shows
// for that kind; any other strip keeps what it shows.
TEST_F(DozarEzadoPanelTest, AWholeShownBufferReachesOnlyTheStripsOfItsKindWhileOpen) {
    // Only strip 1's Seq byte is set: program byte 306, and combo byte 362 for voice 2. Each Seq
    // is zeroed beforehand, so a 1 proves a re-read. Only an open window and a kind matching the
    // mode (0 for programs, 1 for combos) re-read; multi mode re-reads nothing.
    auto& program = *Declaration_Module::editProgram(0)->Data;
    program[106] = 0;
    program[306] = 1;
    *Declaration_Module::T4_CMBE.Data = Bytes(1024, 0);
    (*Declaration_Module::T4_CMBE.Data)[256 + 106] = 1;
    struct Case {
        bool open;
        int mode, layerId, kind;
        std::array<int, 4> seq;  // each strip's "Seq Off/On" afterwards
    };
    const Case cases[] = {
        {true, Program_Module::kProgramMode, 0, 0, {0, 1, 0, 0}},
        {false, Program_Module::kProgramMode, 0, 0, {0, 0, 0, 0}},
        {true, Program_Module::kProgramMode, 0, 1, {0, 0, 0, 0}},
        {true, Program_Module::kComboMode, 512, 1, {0, 1, 0, 0}},
        {true, Program_Module::kComboMode, 512, 0, {0, 0, 0, 0}},
        {true, Program_Module::kMultiMode, 0, 0, {0, 0, 0, 0}},
    };
    for (const Case& k : cases) {
        Program_Module::Doviz_Mode = k.mode;
        Program_Module::Layer_ID = k.layerId;
        for (int c = 0; c < 4; ++c) {
            panel->strip(c)->RePaintMe();
            panel->strip(c)->Seq = 0;
        }
        Generator_Module::DozarEzado_ON = k.open;
        for (int c = 0; c < 4; ++c) panel->strip(c)->WholeShown(k.kind);
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(panel->strip(c)->Seq, k.seq[static_cast<std::size_t>(c)])
                << k.mode << " kind " << k.kind << " strip " << c;
    }
}

// At its starting base 0, strip 1 takes offset 104 as Arp and ignores 103 and 105. A 100-byte edit
// buffer is too short to read the switches, so DisplayPar leaves Arp 1 and Seq 0.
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

// At layer 200, offset 304 is strip 1's arp, so only strip 1 changes. Once the window is closed,
// offset 306 reaches no strip.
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
    // Each view callback appends one text, so the order of the panel's calls can be compared.
    // take() returns the texts and empties the record.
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

// Event_Open creates both scratch records, with no block and default filter flags. Before it, T4_P
// is null.
TEST_F(DozarEzadoActivationTest, OpeningMakesEmptyScratchRecords) {
    panel = std::make_unique<AssemblyPanel>();
    EXPECT_EQ(panel->T4_P, nullptr);
    panel->Event_Open();
    ASSERT_NE(panel->T4_P, nullptr);
    ASSERT_NE(panel->T4_C, nullptr);
    EXPECT_EQ(panel->T4_P->Data, nullptr);
    EXPECT_EQ(panel->T4_C->Data, nullptr);
    EXPECT_EQ(panel->T4_P->PM_FLT, FilterFlags{});
    EXPECT_EQ(panel->T4_C->PM_FLT, FilterFlags{});
}

// The steps run in order on one panel. The layout is shown only when the mode changes. Names are
// padded to 16. The display is skipped for unknown base 7 and for part 5. At the end, CM_Mode is
// still true from the SetMe check, so a 100-byte program buffer brings "layout P" without a
// display.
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

// Stat stores the text and shows it every time, an empty text included.
TEST_F(DozarEzadoActivationTest, StatusTextIsKeptAndShown) {
    panel->Stat("x");
    EXPECT_EQ(panel->Stat_Caption, "x");
    panel->Stat("");
    EXPECT_EQ(panel->Stat_Caption, "");
    EXPECT_EQ(take(), (std::vector<std::string>{"status x", "status "}));
}

// The filters button only raises ShowFilters: no view call and no message. GetFilter(2) is the
// FLT_Exc_C mask, and 4 is out of range.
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

// The 5-byte request is chosen by the panel's CM_Mode (0x06 or 0x38), not by Doviz_Mode. The write
// dialog's topic gets index 0 or 1 either way. A silent instrument adds the check-connection
// message box.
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

// The library copy has its category byte (117 in a program, 629 in a combo) set to the category it
// is filed under. Category 200 is filed under 0. Each filing calls both repaint hooks of its bank
// once: two program filings give 4, one combo filing gives 2.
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

// ---- picks: copies, followers, status texts, the timed send ----

// The layer rows each group writes, as (first, last) runs; 0 the whole layer.
std::vector<int> rowsOf(int group) {
    // Each run is inclusive, so group 17 expands to 101-102, 105-110 and 120-183. Group 0 leaves
    // 99-100 and 111-119 out. A group missing from the table throws from at().
    static const std::map<int, std::vector<std::pair<int, int>>> runs{
        {0, {{0, 98}, {101, 110}, {120, 183}}},
        {1, {{99, 100}}},
        {2, {{103, 104}}},
        {3, {{111, 114}}},
        {7, {{42, 61}}},
        {8, {{20, 31}}},
        {12, {{120, 183}}},
        {16, {{32, 41}}},
        {17, {{101, 102}, {105, 110}, {120, 183}}},
    };
    std::vector<int> rows;
    for (auto [first, last] : runs.at(group))
        for (int r = first; r <= last; ++r) rows.push_back(r);
    return rows;
}

// The picker index of a group in a column, -1 for none.
long long indexOfGroup(int column, int group) {
    // The first rowTable row with the group decides the index, and pickerIndex can give -1 for a
    // column without that group.
    for (const auto& row : DozarEzado::rowTable())
        if (row.group == group) return DozarEzado::pickerIndex(row, column);
    return -1;
}

// One pick of a group (-1 when the column has none) from stored slot 2 into a
// column of the program or combo edit buffer: exactly the group's rows of
// that layer or voice change, and its switches take the strip's values.
void expectPick(AssemblyPanel& panel, bool comboTarget, int column, int group, long long bank, long long layer) {
    // Column 0 alone has the AB Mode group (1); for any other column this returns -1 and the pick
    // is skipped.
    const long long index = indexOfGroup(column, group);
    if (index < 0) return;  // AB Mode is column 0's alone
    SCOPED_TRACE("column " + std::to_string(column) + " bank " + std::to_string(bank) + " layer " +
                 std::to_string(layer) + " group " + std::to_string(group));
    // Each pick starts from a fresh counting buffer, so the expected bytes depend only on this
    // pick.
    Block& edit = comboTarget ? Declaration_Module::T4_CMBE.Data : Declaration_Module::editProgram(0)->Data;
    edit = std::make_shared<Bytes>(counting(comboTarget ? 1024 : 400, 3));
    const Bytes before = *edit;
    // Strips alternate by column parity, so the switch bytes always differ from what the source
    // would copy. Column 1 has Arp 1 and Seq 0.
    const int arp = column % 2, seq = 1 - arp;
    panel.strip(column)->Arp = arp;
    panel.strip(column)->Seq = seq;
    // bank % 4 keeps the stored program index in range when bank 4, the combo bank, is picked. In
    // that case the program copy only guards against writes.
    const Bytes storedP = *Declaration_Module::bankProgram(bank % 4, 2)->Data;
    const Bytes storedC = *Declaration_Module::bankCombo(2)->Data;
    panel.picker(column, index)->SelectItem(bank, 2, layer, true);

    const bool combo = bank == 4;
    const Bytes& from = combo ? storedC : storedP;
    // Combo voices are 256 bytes and program layers 200. Example: group 2 from bank 2 layer 1 into
    // program column 1 copies source bytes 303-304 into 303-304. The strip then overwrites 304
    // with 1 and 306 with 0.
    const std::size_t sourceBase = static_cast<std::size_t>(layer) * (combo ? 256 : 200);
    const std::size_t targetBase = static_cast<std::size_t>(column) * (comboTarget ? 256 : 200);
    Bytes expected = before;
    for (int r : rowsOf(group)) expected[targetBase + r] = from[sourceBase + r];
    expected[targetBase + 104] = static_cast<std::uint8_t>(arp);
    expected[targetBase + 106] = static_cast<std::uint8_t>(seq);
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ((*edit)[i], expected[i]) << "byte " << i;
    EXPECT_EQ(*Declaration_Module::bankProgram(bank % 4, 2)->Data, storedP);
    EXPECT_EQ(*Declaration_Module::bankCombo(2)->Data, storedC);
}

// Only columns 0 and 1, the two program layers, for each source.
TEST_F(DozarEzadoPanelTest, APickCopiesExactlyItsRowsIntoTheColumnsLayerAndTheStripDecidesTheSwitches) {
    const std::pair<long long, long long> sources[] = {{0, 0}, {2, 1}, {4, 0}, {4, 1}, {4, 2}, {4, 3}};
    for (int column = 0; column < 2; ++column)
        for (auto [bank, layer] : sources)
            for (int group : {0, 17, 1, 2, 3, 8, 12, 16}) expectPick(*panel, false, column, group, bank, layer);
}

// A whole pick (index 0) moves every other picker of the column to its source; column 1 has no
// index 15. A sequencer pick moves three pickers only. No moved picker may raise Changed.
TEST_F(DozarEzadoPanelTest, WholeAndSequencerPicksMoveTheirFollowersWithoutRaisingChanges) {
    struct Case {
        bool combo;
        int column;
        long long index;
        std::set<long long> followers;
    };
    const std::vector<Case> cases{
        {false, 0, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        {false, 1, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16}},
        {false, 0, 16, {13, 14, 15}},  // Seq Settings, Seq. Mods, Seq. Steps; not the Clock
        {false, 1, 16, {11, 12, 13}},
        {false, 0, 3, {}},
        {false, 1, 9, {}},
        {true, 0, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        {true, 3, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16}},
        {true, 2, 16, {11, 12, 13}},
        {true, 1, 6, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.combo) + " " + std::to_string(k.column) + "," + std::to_string(k.index));
        panel = std::make_unique<AssemblyPanel>();
        panel->CM_Mode = k.combo;
        int raised = 0;
        for (long long i = 0; i < 17; ++i)
            if (GroupPrg* p = panel->picker(k.column, i); p && i != k.index) p->Changed = [&] { ++raised; };
        // Bank 4 slot 6 layer 3 is combo slot 7 voice 4, a source that no picker holds by default.
        change(k.column, k.index, 4, 6, 3);
        EXPECT_EQ(raised, 0);
        for (long long i = 0; i < 17; ++i) {
            const GroupPrg* p = panel->picker(k.column, i);
            if (!p || i == k.index) continue;
            EXPECT_EQ(p->gBank == 4 && p->gProg == 6 && p->gLayer == 3, k.followers.count(i) == 1) << i;
        }
    }
}

// Voice 2's texts have their blanks round the colon the other way, and voice
// 3's keep the stored name untrimmed: the system's own texts, kept as they are.
TEST_F(DozarEzadoPanelTest, TheStatusTellsWhatWasReplacedLetterForLetter) {
    // The cases share one panel. Bank A slot 11 shows as "A:12", combo slot 4 as "5". An empty
    // name leaves "B:3 " with its trailing blank.
    Declaration_Module::bankProgram(0, 11)->SetData(counting(400, 1));
    Declaration_Module::bankProgram(0, 11)->SetName("Fat Bass    ");
    Declaration_Module::bankProgram(1, 2)->SetName("");
    Declaration_Module::bankProgram(2, 2)->SetName("Arp Bell");  // padded to 16 with eight blanks
    Declaration_Module::bankCombo(4)->SetName("Pads");
    struct Case {
        bool combo;
        int column;
        long long index;
        long long bank, slot, layer;
        std::string text;
    };
    const std::vector<Case> cases{
        {false, 0, 0, 0, 11, 1, "Replace Layer A with Layer B  ( form: A:12 Fat Bass)"},
        {false, 1, 0, 4, 4, 2, "Replace Layer B with Voice 3  ( form: 5 Pads)"},
        {false, 0, 16, 0, 11, 0, "Replace SEQUENCER in Layer A with parameters from Layer A  ( form: A:12 Fat Bass)"},
        {false, 1, 16, 4, 4, 3, "Replace SEQUENCER in Layer B with parameters from Voice 4  ( form: 5 Pads)"},
        {false, 0, 3, 1, 2, 1, "Replace low pass filter group in Layer A with parameters from Layer B  ( form: B:3 )"},
        {false, 1, 3, 4, 4, 0,
         "Replace low pass filter group in Layer B with parameters from Voice 1  ( form: 5 Pads)"},
        {false, 0, 6, 0, 11, 0,
         "Replace ab mode group in Layer A with parameters from Layer A  ( form: A:12 Fat Bass)"},
        {false, 1, 12, 0, 11, 0,
         "Replace seq. modulation group in Layer B with parameters from Layer A  ( form: A:12 Fat Bass)"},
        {true, 0, 0, 0, 11, 1, "Replace Voice 1 with Layer B  ( form: A:12 Fat Bass)"},
        {true, 0, 7, 4, 4, 1, "Replace lfo group in Voice 1 with parameters from Voice 2  ( form: 5 Pads)"},
        {true, 1, 16, 2, 2, 0, "Replace SEQUENCER in Voice 2 with parameters from Layer A ( form:  C:3 Arp Bell)"},
        {true, 1, 6, 4, 4, 2, "Replace lfo group in Voice 2 with parameters from Voice 3 ( form:  5 Pads)"},
        {true, 1, 0, 2, 2, 0, "Replace Voice 2 with Layer A  ( form: C:3 Arp Bell)"},
        {true, 2, 16, 2, 2, 0,
         "Replace SEQUENCER in Voice 3 with parameters from Layer A  ( form: C:3 Arp Bell        )"},
        {true, 3, 16, 2, 2, 0, "Replace SEQUENCER in Voice 4 with parameters from Layer A  ( form: C:3 Arp Bell)"},
        {true, 3, 0, 4, 4, 2, "Replace Voice 4 with Voice 3  ( form: 5 Pads)"},
    };
    for (const Case& k : cases) {
        panel->CM_Mode = k.combo;
        change(k.column, k.index, k.bank, k.slot, k.layer);
        EXPECT_EQ(panel->Stat_Caption, k.text);
    }
}

// The dumps are counted through the intake, so a dump that repeats the instrument's edit buffer
// adds nothing.
TEST_F(DozarEzadoPanelTest, PicksSendOneDumpOfEverything200MsAfterTheLastAndNeverAParameter) {
    MIDI_Module::installIntake();
    // One pick: nothing at 199 ms, the dump at 200 with the hint gone.
    change(0, 0, 0, 2, 0);
    const Bytes edited = *Declaration_Module::editProgram(0)->Data;
    clock.advance(199);
    EXPECT_TRUE(editDumps(*instrument).empty());
    clock.advance(1);
    ASSERT_EQ(editDumps(*instrument).size(), 1u);
    EXPECT_EQ(panel->hint(), "");
    // The instrument's edit buffer now equals the edited bytes, as the instrument keeps them.
    EXPECT_EQ(instrument->programEdit, keptByInstrument(edited));
    // Two picks 50 ms apart: one dump with both, 200 ms after the second.
    change(0, 7, 1, 3, 1);
    clock.advance(50);
    change(1, 1, 2, 4, 0);
    clock.advance(199);
    EXPECT_EQ(editDumps(*instrument).size(), 1u);
    clock.advance(1);
    ASSERT_EQ(editDumps(*instrument).size(), 2u);
    EXPECT_EQ(instrument->programEdit, keptByInstrument(*Declaration_Module::editProgram(0)->Data));
    // The same source again 300 ms later changes nothing: its dump is a repeat.
    clock.advance(300);
    change(1, 1, 2, 4, 0);
    clock.advance(300);
    EXPECT_EQ(editDumps(*instrument).size(), 2u);
    // Slot 5 differs from slot 4, so this pick changes bytes and brings a third dump.
    change(1, 1, 2, 5, 0);
    clock.advance(300);
    EXPECT_EQ(editDumps(*instrument).size(), 3u);
    // Column 2 in the program layout: nothing.
    const Bytes now = *Declaration_Module::editProgram(0)->Data;
    change(2, 0, 0, 3, 0);
    clock.advance(500);
    EXPECT_EQ(editDumps(*instrument).size(), 3u);
    EXPECT_EQ(*Declaration_Module::editProgram(0)->Data, now);
    // The panel sends whole dumps only, never an NRPN or a channel message.
    EXPECT_TRUE(instrument->nrpnChanges().empty());
    EXPECT_TRUE(instrument->channelMessages().empty());
}

// FLT_Exc_A belongs to column 0 and FLT_Exc_B to column 1. Row 41 of B is byte 241, 200 + 41, and
// takes the source's row 41 when unmasked. Row 42 is always copied.
TEST_F(DozarEzadoPanelTest, EachColumnsMaskKeepsItsOwnRows) {
    struct Case {
        bool maskA, maskB;
        bool keeps41, keeps241;
    };
    for (const Case& k : {Case{true, false, true, false}, Case{false, true, false, true}}) {
        Generator_Module::reset();
        Generator_Module::FLT_Exc_A[41] = k.maskA;
        Generator_Module::FLT_Exc_B[41] = k.maskB;
        T4_Program& edit = *Declaration_Module::editProgram(0);
        edit.SetData(counting(400, 3));
        const Bytes before = *edit.Data;
        const Bytes& source = *Declaration_Module::bankProgram(0, 1)->Data;
        change(0, 0);
        change(1, 0);
        EXPECT_EQ((*edit.Data)[41], k.keeps41 ? before[41] : source[41]);
        EXPECT_EQ((*edit.Data)[241], k.keeps241 ? before[241] : source[41]);
        EXPECT_EQ((*edit.Data)[42], source[42]);
    }
}

// Each refused case leaves the buffer, the status and the timer untouched. The fields after each
// case carry on to the next, and part 5 is set for the last one.
TEST_F(DozarEzadoPanelTest, ARefusedPickChangesAndSendsNothing) {
    const Bytes before = *Declaration_Module::editProgram(0)->Data;
    const auto refused = [&](const char* what) {
        SCOPED_TRACE(what);
        EXPECT_EQ(*Declaration_Module::editProgram(0)->Data, before);
        EXPECT_EQ(panel->Stat_Caption, "");
        EXPECT_FALSE(panel->TimerSend.running());
    };
    // A field the picker would refuse, set behind its back.
    panel->picker(0, 0)->gBank = 9;
    panel->GroupPrg_Changed(0, 0);
    refused("bank 9");
    panel->picker(0, 0)->gBank = 0;
    panel->picker(0, 0)->gLayer = 2;
    panel->GroupPrg_Changed(0, 0);
    refused("program layer 2");
    panel->picker(0, 3)->GroupType = 18;
    change(0, 3);
    refused("group 18");
    Declaration_Module::bankProgram(0, 1)->SetData(Bytes(300, 1));
    change(0, 0);
    refused("short source");
    Program_Module::CUR_CHANNEL = 5;
    change(0, 0, 0, 2, 0);
    refused("no edit buffer");
    // Picker (0,1) keeps slot 0, so a refused whole pick moves no follower.
    EXPECT_EQ(panel->picker(0, 1)->gProg, 0);  // no follower moved
    clock.advance(1000);
    EXPECT_TRUE(editDumps(*instrument).empty());
}

// The edit buffer is loaded from stored slot 5. The pick then changes the edit buffer while slot 5
// keeps its bytes.
TEST_F(DozarEzadoPanelTest, APickNeverReachesTheStoredProgramTheEditBufferCameFrom) {
    MIDI_Module::installIntake();
    Program_Module::Cur_SBn = 0;
    Program_Module::Cur_SPr = 5;
    instrument->programs[0][5] = keptByInstrument(counting(400, 90));
    instrument->send(instrument->programDump(0, 5));
    clock.advance(100);
    const Bytes stored = *Declaration_Module::bankProgram(0, 5)->Data;
    change(0, 0, 0, 2, 0);
    EXPECT_NE(*Declaration_Module::editProgram(0)->Data, stored);
    EXPECT_EQ(*Declaration_Module::bankProgram(0, 5)->Data, stored);
}

// Destroyed 50 ms into the wait, the panel still sends exactly one dump holding the pick.
TEST_F(DozarEzadoPanelTest, APanelGoingWithASendArmedStillSendsItOnce) {
    change(0, 0, 0, 2, 0);
    clock.advance(50);
    panel.reset();
    clock.advance(1000);
    const auto dumps = editDumps(*instrument);
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(instrument->programEdit, keptByInstrument(*Declaration_Module::editProgram(0)->Data));
}

// ---- picks into the combo's voices ----

TEST_F(DozarEzadoPanelTest, AVoicePickCopiesExactlyItsRowsIntoThatVoiceAlone) {
    // All four voices of the combo buffer, from each source; expectPick uses 256-byte voices
    // because comboTarget is true.
    const std::pair<long long, long long> sources[] = {{1, 0}, {3, 1}, {4, 0}, {4, 1}, {4, 2}, {4, 3}};
    panel->CM_Mode = true;
    for (int voice = 0; voice < 4; ++voice)
        for (auto [bank, layer] : sources)
            for (int group : {0, 17, 1, 3, 7, 12}) expectPick(*panel, true, voice, group, bank, layer);
}

// Base 1024 activates the combo layout. Column 2 writes bytes 512-767 from combo slot 5's voice 2
// (bytes 256-511). Bytes 104 and 106 are zero because the strip's switches are 0. Voices 1, 2 and
// 4 stay unchanged.
TEST_F(DozarEzadoPanelTest, InComboModeAVoicePickSendsOneComboDump200MsLater) {
    MIDI_Module::installIntake();
    Program_Module::Doviz_Mode = Program_Module::kComboMode;
    Program_Module::Layer_ID = 1024;
    panel->ActivateMe();
    ASSERT_TRUE(panel->CM_Mode);
    const Bytes before = *Declaration_Module::T4_CMBE.Data;
    change(2, 0, 4, 5, 1);
    const Bytes edited = *Declaration_Module::T4_CMBE.Data;
    clock.advance(199);
    EXPECT_TRUE(editDumps(*instrument).empty());
    clock.advance(1);
    const auto dumps = editDumps(*instrument);
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0].size(), 1176u);
    EXPECT_EQ(instrument->comboEdit, edited);
    const Bytes& source = *Declaration_Module::bankCombo(5)->Data;
    for (int r : rowsOf(0)) EXPECT_EQ(edited[512 + r], r == 104 || r == 106 ? 0 : source[256 + r]) << r;
    for (int v : {0, 1, 3})
        EXPECT_TRUE(std::equal(edited.begin() + 256 * v, edited.begin() + 256 * v + 256, before.begin() + 256 * v))
            << v;
    EXPECT_TRUE(instrument->nrpnChanges().empty());

    // After a single combo dump from the instrument the stored combo stays as it was.
    Program_Module::Cur_CPr = 6;
    instrument->combos[6] = counting(1024, 120);
    instrument->send(instrument->comboDump(6));
    clock.advance(100);
    const Bytes stored = *Declaration_Module::bankCombo(6)->Data;
    change(1, 0, 0, 2, 0);
    EXPECT_EQ(*Declaration_Module::bankCombo(6)->Data, stored);
}

// FLT_Exc_C is column 2's mask, as GetFilter(2) shows. Row 20 is kept in voice 3, byte 532, while
// voice 1 takes it from the source.
TEST_F(DozarEzadoPanelTest, AVoicesMaskKeepsItsRowsInThatVoiceOnly) {
    Generator_Module::FLT_Exc_C[20] = true;
    panel->CM_Mode = true;
    const Bytes before = *Declaration_Module::T4_CMBE.Data;
    const Bytes& source = *Declaration_Module::bankCombo(1)->Data;
    change(2, 0, 4, 1, 0);
    change(0, 0, 4, 1, 0);
    EXPECT_EQ((*Declaration_Module::T4_CMBE.Data)[512 + 20], before[512 + 20]);
    EXPECT_EQ((*Declaration_Module::T4_CMBE.Data)[20], source[20]);
    EXPECT_EQ((*Declaration_Module::T4_CMBE.Data)[512 + 21], source[21]);
}
}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

// Resting the pointer on a picker: the status line tells what its source
// would replace; leaving empties it.
class DozarEzadoHoverTest : public DozarEzadoPanelTest {
protected:
    // Bank C slot 3's name is all blanks, giving "C:4 ". The padded names show which texts trim
    // and which keep blanks.
    void SetUp() override {
        DozarEzadoPanelTest::SetUp();
        T4_Program& fat = *Declaration_Module::bankProgram(0, 11);
        fat.SetData(counting(400, 7));
        fat.SetName("Fat Bass");
        Declaration_Module::bankProgram(1, 2)->SetName("Arp Lead        ");
        Declaration_Module::bankProgram(2, 3)->SetName("                ");
        Declaration_Module::bankCombo(4)->SetName("Pads");
        Declaration_Module::bankCombo(6)->SetName("Arp Lead        ");
    }
    // The status line after entering the column's picker of a group (by its
    // index when given) set to a source without a pick; "before" when the
    // entry wrote nothing.
    std::string enter(int column, bool combo, int group, long long bank, long long slot, long long layer,
                      long long index = -1) {
        // An index of -1 means the picker is found by its group. SelectItem with false sets the
        // source without a pick. "before" is written first, so an entry that writes nothing
        // returns "before".
        panel->CM_Mode = combo;
        if (index < 0) index = indexOfGroup(column, group);
        GroupPrg* p = panel->picker(column, index);
        EXPECT_NE(p, nullptr) << column << "," << group;
        if (!p) return {};
        EXPECT_TRUE(p->SelectItem(bank, slot, layer, false));
        panel->Stat("before");
        panel->GroupPrg_MouseEnter(column, index);
        return panel->Stat_Caption;
    }
};

// Each expected text is compared letter for letter, blanks and spelling included. Program-layout
// columns 2 and 3 leave the line as it was.
TEST_F(DozarEzadoHoverTest, TheTextFollowsColumnLayoutSourceAndGroupLetterForLetter) {
    struct Case {
        int column;
        bool combo;
        int group;
        long long bank, slot, layer;
        const char* text;
    };
    const std::vector<Case> cases{
        // Program layout, column 0 (its sequencer says what its pick says).
        {0, false, 0, 0, 11, 1, "Replace Layer A with Layer B  ( form: A:12 Fat Bass)"},
        {0, false, 1, 0, 11, 0,
         "Replace ab mode group in Layer A with parameters from Layer A  ( form: A:12 Fat Bass)"},
        {0, false, 17, 0, 11, 1, "Replace SEQUENCER in Layer A with parameters from Layer B  ( form: A:12 Fat Bass)"},
        {0, false, 0, 4, 4, 1, "Replace Layer A with Voice 2  ( form: 5 Pads)"},
        {0, false, 1, 4, 4, 2, "Replace ab mode group in Layer A with parameters from Voice 3  ( form: 5 Pads)"},
        {0, false, 17, 4, 4, 3, "Replace SEQUENCER in Layer A with parameters from Voice 4  ( form: 5 Pads)"},
        // Program layout, column 1.
        {1, false, 0, 1, 2, 0, "Replace Layer B with Layer A  ( form: B:3 Arp Lead)"},
        {1, false, 8, 1, 2, 1,
         "Replace low pass filter group in Layer B with parameters from Layer B  ( form: B:3 Arp Lead)"},
        {1, false, 17, 1, 2, 0,
         "Replace SEQUENCER group in Layer B with parameters from Layer A  ( form: B:3 Arp Lead)"},
        {1, false, 0, 4, 4, 0, "Replace Layer B with Voice 1  ( form: 5 Pads)"},
        {1, false, 14, 4, 4, 0, "Replace seq. settings group in Layer B with parameters from Voice 1  ( form: 5 Pads)"},
        {1, false, 17, 4, 4, 0, "Replace SEQENCER in Layer B with parameters from Voice 1  ( form: 5 Pads)"},
        // Program layout, columns 2 and 3: nothing.
        {2, false, 0, 0, 11, 0, "before"},
        {2, false, 7, 4, 4, 0, "before"},
        {3, false, 17, 0, 11, 0, "before"},
        {3, false, 0, 4, 4, 0, "before"},
        // Combo layout, column 0.
        {0, true, 0, 0, 11, 1, "Replace Voice 1 with Layer B  ( form: A:12 Fat Bass)"},
        {0, true, 10, 0, 11, 0,
         "Replace oscillators group in Voice 1 with parameters from Layer A  ( form: A:12 Fat Bass)"},
        {0, true, 17, 0, 11, 0, "Replace SEQUENCER in Voice 1 with parameters from Layer A  ( form: A:12 Fat Bass)"},
        {0, true, 0, 4, 6, 3, "Replace Voice 1 with Voice 4  ( form: 7 Arp Lead)"},
        {0, true, 16, 4, 4, 1, "Replace vca group in Voice 1 with parameters from Voice 2  ( form: 5 Pads)"},
        {0, true, 17, 4, 4, 1, "Replace SEQUENCER in Voice 1 with parameters from Voice 2  ( form: 5 Pads)"},
        // Combo layout, column 1.
        {1, true, 0, 0, 11, 0, "Replace Voice 2 with Layer A  ( form: A:12 Fat Bass)"},
        {1, true, 7, 0, 11, 1, "Replace lfo group in Voice 2 with parameters from Layer B  ( form: A:12 Fat Bass)"},
        {1, true, 17, 0, 11, 1,
         "Replace SEQUENCER group in Voice 2 with parameters from Layer B  ( form: A:12 Fat Bass)"},
        {1, true, 0, 4, 4, 0, "Replace Voice 2 with Voice 1  ( form: 5 Pads)"},
        {1, true, 3, 4, 4, 2, "Replace assign group in Voice 2 with parameters from Voice 3  ( form: 5 Pads)"},
        {1, true, 17, 4, 4, 3, "Replace SEQUENCER group in Voice 2 with parameters from Voice 4  ( form: 5 Pads)"},
        // Combo layout, column 2: one blank before the parenthesis.
        {2, true, 0, 0, 11, 0, "Replace Voice 3 with Layer A  ( form: A:12 Fat Bass)"},
        {2, true, 6, 1, 2, 0, "Replace envelope 3 group in Voice 3 with parameters from Layer A ( form: B:3 Arp Lead)"},
        {2, true, 17, 0, 11, 1, "Replace SEQUENCEr in Voice 3 with parameters from Layer B ( form: A:12 Fat Bass)"},
        {2, true, 0, 4, 6, 0, "Replace Voice 3 with Voice 1  ( form: 7 Arp Lead)"},
        {2, true, 7, 4, 4, 1, "Replace lfo group in Voice 3 with parameters from Voice 2 ( form: 5 Pads)"},
        {2, true, 17, 4, 4, 0, "Replace SEQUENCER group in Voice 3 with parameters from Voice 1 ( form: 5 Pads)"},
        // Combo layout, column 3: "Voice4" for a program source's group and sequencer.
        {3, true, 0, 0, 11, 1, "Replace Voice 4 with Layer B  ( form: A:12 Fat Bass)"},
        {3, true, 7, 0, 11, 0, "Replace lfo group in Voice4 with parameters from Layer A  ( form: A:12 Fat Bass)"},
        {3, true, 17, 0, 11, 0, "Replace SEQUENCER in Voice4 with parameters from Layer A  ( form: A:12 Fat Bass)"},
        {3, true, 0, 4, 4, 2, "Replace Voice 4 with Voice 3  ( form: 5 Pads)"},
        {3, true, 5, 4, 4, 0, "Replace controls group in Voice 4 with parameters from Voice 1 ( form: 5 Pads)"},
        {3, true, 17, 4, 6, 0, "Replace SEQUENCER group in Voice 4 with parameters from Voice 1 ( form: 7 Arp Lead)"},
        // An all-blank name ends in the label's blank.
        {0, false, 0, 2, 3, 0, "Replace Layer A with Layer A  ( form: C:4 )"},
        {2, true, 13, 2, 3, 1, "Replace seq. modulation group in Voice 3 with parameters from Layer B ( form: C:4 )"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(enter(c.column, c.combo, c.group, c.bank, c.slot, c.layer), c.text);
    }
}

// The text follows the picker's group, not its index: arp is index 12 in column 0 and 10 in column
// 1.
TEST_F(DozarEzadoHoverTest, PickersOfOneGroupAtDifferentIndexesNameThatGroup) {
    // Arp: column 0's 12, column 1's 10; Seq. Steps: 15 and 13.
    EXPECT_EQ(enter(0, false, -1, 0, 11, 0, 12),
              "Replace arp group in Layer A with parameters from Layer A  ( form: A:12 Fat Bass)");
    EXPECT_EQ(enter(1, false, -1, 0, 11, 0, 10),
              "Replace arp group in Layer B with parameters from Layer A  ( form: A:12 Fat Bass)");
    EXPECT_EQ(enter(0, true, -1, 4, 4, 0, 15),
              "Replace sequencer steps group in Voice 1 with parameters from Voice 1  ( form: 5 Pads)");
    EXPECT_EQ(enter(1, true, -1, 4, 4, 0, 13),
              "Replace sequencer steps group in Voice 2 with parameters from Voice 1  ( form: 5 Pads)");
}

// Every picker in both layouts is entered and left. Only program-layout columns 2 and 3 say
// nothing on entry; leaving always empties the line. No field, edit buffer, timer or send changes.
TEST_F(DozarEzadoHoverTest, LeavingAnyPickerEmptiesTheLineAndTheHandlersTouchNothingElse) {
    const Bytes program = *Declaration_Module::editProgram(0)->Data;
    const Bytes combo = *Declaration_Module::T4_CMBE.Data;
    for (const bool layout : {false, true})
        for (int c = 0; c < 4; ++c)
            for (long long i = 0; i < 17; ++i) {
                GroupPrg* p = panel->picker(c, i);
                if (!p) continue;
                SCOPED_TRACE(std::to_string(c) + "," + std::to_string(i) + (layout ? " combo" : " program"));
                panel->CM_Mode = layout;
                const auto fields = std::make_tuple(p->GroupType, p->gBank, p->gProg, p->gLayer);
                panel->Stat("before");
                panel->GroupPrg_MouseEnter(c, i);
                // Columns 2 and 3 say nothing in the program layout.
                EXPECT_EQ(panel->Stat_Caption == "before", !layout && c >= 2);
                panel->GroupPrg_MouseExit(c, i);
                EXPECT_EQ(panel->Stat_Caption, "");
                EXPECT_EQ(std::make_tuple(p->GroupType, p->gBank, p->gProg, p->gLayer), fields);
            }
    EXPECT_EQ(*Declaration_Module::editProgram(0)->Data, program);
    EXPECT_EQ(*Declaration_Module::T4_CMBE.Data, combo);
    EXPECT_FALSE(panel->TimerSend.running());
    EXPECT_TRUE(editDumps(*instrument).empty());
}

// The hover text of column 1's sequencer says "SEQUENCER group", while its pick's status says
// "SEQUENCER". The leave and enter around the menu must not replace the pick's status.
TEST_F(DozarEzadoHoverTest, APickThroughTheMenuKeepsItsStatusUntilTheRealLeave) {
    panel->CM_Mode = false;
    T4_Program& next = *Declaration_Module::bankProgram(0, 12);
    next.SetData(counting(400, 9));
    next.SetName("Next");
    // Column 1's sequencer: its hover text and its pick's status differ.
    GroupPrg& p = *panel->picker(1, 16);
    panel->GroupPrg_MouseEnter(1, 16);
    EXPECT_EQ(panel->Stat_Caption,
              "Replace SEQUENCER group in Layer B with parameters from Layer A  ( form: A:1 Prog 00)");
    // The menu opening sends a leave, its closing an enter.
    dialogs.whileOpen([&] { panel->GroupPrg_MouseExit(1, 16); });
    // The menu's answer makes the pick that shows as A:12 Fat Bass.
    dialogs.answerMenu(1000 + 11);
    p.mouseDown(20, 200);
    EXPECT_EQ(panel->Stat_Caption, "Replace SEQUENCER in Layer B with parameters from Layer A  ( form: A:12 Fat Bass)");
    panel->GroupPrg_MouseEnter(1, 16);
    EXPECT_EQ(panel->Stat_Caption, "Replace SEQUENCER in Layer B with parameters from Layer A  ( form: A:12 Fat Bass)");
    // A wheel pick keeps its status too; the real leave empties the line.
    p.mouseWheel(1, 200);
    // One wheel step moves to the next slot, A:13 Next, and its status stays until the real leave.
    EXPECT_EQ(panel->Stat_Caption, "Replace SEQUENCER in Layer B with parameters from Layer A  ( form: A:13 Next)");
    panel->GroupPrg_MouseExit(1, 16);
    EXPECT_EQ(panel->Stat_Caption, "");
    // A later entry tells the new state again, another picker's entry as well.
    panel->GroupPrg_MouseEnter(1, 16);
    EXPECT_EQ(panel->Stat_Caption,
              "Replace SEQUENCER group in Layer B with parameters from Layer A  ( form: A:13 Next)");
    p.mouseWheel(1, 200);  // refused: slot 14 holds nothing
    panel->GroupPrg_MouseEnter(0, 0);
    // Entering another picker shows that picker's own source, A:1 Prog 00.
    EXPECT_EQ(panel->Stat_Caption, "Replace Layer A with Layer A  ( form: A:1 Prog 00)");
}

// The check restores bank 0 slot 1 layer 0 and group 3 after each probe, so each probe breaks one
// field alone. Voice 5 is probed from combo bank 4.
TEST_F(DozarEzadoHoverTest, FieldsOrSourcesThatAreNotWholeWriteNothing) {
    panel->CM_Mode = true;
    GroupPrg& p = *panel->picker(0, 3);
    const auto check = [&](const char* what) {
        SCOPED_TRACE(what);
        panel->Stat("before");
        panel->GroupPrg_MouseEnter(0, 3);
        EXPECT_EQ(panel->Stat_Caption, "before");
        // hoverText gives no text for a broken field or source, so the entry leaves "before" in
        // place.
        EXPECT_FALSE(DozarEzado::hoverText(0, true, p));
        p.SelectItem(0, 1, 0, false);
        p.GroupType = 3;
    };
    p.gBank = 9;
    check("bank past the combos");
    p.gBank = -1;
    check("bank below A");
    p.gProg = 128;
    check("slot past the bank");
    p.gLayer = 2;
    check("program layer C");
    p.SelectItem(4, 1, 0, false);
    p.gLayer = 4;
    check("combo voice 5");
    p.GroupType = 18;
    check("group 18");
    p.GroupType = -1;
    check("group -1");
    Declaration_Module::bankProgram(0, 1)->Data = std::make_shared<Bytes>(Bytes(100, 0));
    check("a short stored block");
    Declaration_Module::bankProgram(0, 1)->Data.reset();
    check("no stored block");
    // Columns 4 and -1 give no text, whatever the picker holds.
    EXPECT_FALSE(DozarEzado::hoverText(4, true, p));
    EXPECT_FALSE(DozarEzado::hoverText(-1, true, p));
}

}  // namespace
}  // namespace vx::test
