// The mode switch on the core panels, the simulated instrument and virtual
// time: what reaches the wire and when, which windows are put away, and what
// the editor, its toolbar and the bank overview show afterwards.
#include "editor/module_conf.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/windows.h"
#include "editor/editx.h"
#include "editor/menu_edit_x.h"
#include "editor/tool_bar.h"
#include "files/file_h.h"
#include "librarian/bank_overview.h"
#include "midi/midi_intake.h"
#include "params/declaration_module.h"
#include "params/declarations.h"
#include "params/overview_views.h"
#include "params/par_module.h"
#include "params/pglobals_module.h"
#include "params/program_module.h"
#include "params/t4_module.h"
#include "performance/key_piano_module.h"
#include "snapshots/q_snap_shots.h"
#include "snapshots/snap_window.h"
#include "support/editor_fixture.h"
#include "support/panel_bench.h"
#include "support/record_blocks.h"
#include "support/wire_messages.h"

namespace vx {
namespace {

namespace PM = Program_Module;
namespace DM = Declaration_Module;
// Shorthand for the three mode codes of Program_Module, used both as row fields and as Switch_Mode
// arguments in every test below.
constexpr int P = PM::kProgramMode, C = PM::kComboMode, M = PM::kMultiMode;

class RecordingOverviewWindow : public OverviewWindowView {
public:
    void ShowMode(int mode) override { modes.push_back(mode); }
    std::vector<int> modes;
};

// Builds on EditorTest, which supplies midi, clock, instrument, notifier, dialogs and notices.
// SetUp adds a fresh panel bench, the recording overview and one event list, `put`, for every
// window the switch puts away.
class ModeSwitch : public test::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        MIDI_Module::installIntake();
        Par_Module::reset();
        T4_Module::InitializeParameters();
        bench = std::make_unique<test::Bench>();
        // The overview is a fixture member. TearDown therefore clears this pointer before the
        // member is destroyed, so no later call reaches a dead window.
        TMAIN::panels.window = &overview;
        Menu_Edit_X::Menu_Edit_X().resetCaptions();
        // Window notices and the snapshot windows' hides, in one order.
        windowsToken = notifier.subscribe([this](const Notice& n) {
            // Only Windows-topic notices are kept, as "<text> <name>". For example, a hide notice
            // for the SndGen_P id becomes "hide SndGen_P".
            if (n.topic == Windows::kTopic) put.push_back(n.text + " " + windowName(n.index));
        });
        // The snapshot windows report through their own hideWindow hooks rather than notices.
        // Writing both kinds into the same vector keeps their relative order checkable.
        SNAP_P.hideWindow = [this] { put.push_back("hide SNAP_P"); };
        SNAP_C.hideWindow = [this] { put.push_back("hide SNAP_C"); };
        // Only the end-to-end test sets this back to false, so that the instrument's replies fill
        // the edit buffers.
        instrument->silent = true;
    }
    void TearDown() override {
        // Unsubscribing first means no notice sent during the rest of teardown reaches a lambda
        // holding this fixture.
        notifier.unsubscribe(windowsToken);
        TMAIN::panels.window = nullptr;
        bench.reset();
        // The captions are reset again because a switch can rename "File_LoadSingle". Without
        // this, a changed caption would carry into the next test.
        Menu_Edit_X::Menu_Edit_X().resetCaptions();
        EditorTest::TearDown();
    }

    // Gives the window ids that expectations name a readable form. Any other id falls back to its
    // number, so an unexpected window still shows up in a failed comparison.
    static std::string windowName(int id) {
        using Windows::Id;
        switch (static_cast<Id>(id)) {
            case Id::SndGen_P:
                return "SndGen_P";
            case Id::SndGen_C:
                return "SndGen_C";
            case Id::P_BANK:
                return "P_BANK";
            case Id::C_BANK:
                return "C_BANK";
            case Id::Phan_PRG:
                return "Phan_PRG";
            case Id::Phan_CMB:
                return "Phan_CMB";
            default:
                return std::to_string(id);
        }
    }

    // Every packet sent from now on as "ms after now: bytes", once time has run on.
    std::vector<std::string> packetsOver(int ms) {
        // Log position and clock are taken before `run`, so only packets caused by it and by the
        // next `ms` of virtual time are returned. Each is stamped relative to start: a packet sent
        // 100 ms after `run` reads "100: ...".
        const std::size_t from = midi.log().size();
        const auto start = clock.nowMs();
        // `run` must be set first; calling an empty std::function throws std::bad_function_call.
        run();
        clock.advance(ms);
        return test::sentPackets(midi, start, from);
    }
    // The action packetsOver times. Each test reassigns it per row, and it captures the row by
    // reference, which holds because it is only called inside that row's loop body.
    std::function<void()> run;

    // The panels whose canvas is shown, as "PEA0 CEA2 ...".
    std::string shownPanels() {
        std::string out;
        // Walks each bank by index and names every shown canvas, e.g. pea[0] and cea[2] shown give
        // "PEA0 CEA2". The order is PEA, CEA, MEA, each by index; nothing shown gives "".
        auto add = [&](const char* name, auto& panels) {
            for (std::size_t i = 0; i < panels.size(); ++i)
                if (panels[i].canvas.shown) out += (out.empty() ? "" : " ") + std::string(name) + std::to_string(i);
        };
        add("PEA", bench->pea);
        add("CEA", bench->cea);
        add("MEA", bench->mea);
        return out;
    }

    std::unique_ptr<test::Bench> bench;
    RecordingOverviewWindow overview;
    std::vector<std::string> put;
    // Kept only so TearDown can unsubscribe the lambda registered in SetUp.
    Notifier::Token windowsToken = 0;
};

TEST_F(ModeSwitch, AUserSwitchSendsTheGlobalSlotTheModeMessageAndTheFetchInThatOrderOnPartZerosChannel) {
    // Part 0 gets channel 5, and every expected status byte carries that channel, even though the
    // current part is set to 2 below.
    Key_Piano_Module::MIDI_CH = {5, 6, 7, 8};
    struct Row {
        int from;
        int to;
        std::vector<std::string> wire;
    };
    // Program and combo targets share this four-packet prefix and differ only in their two SysEx
    // lines. The multi rows differ from it only in the last byte of the fourth packet and carry
    // nothing at 100 ms.
    const std::vector<std::string> slotOff = {"0: B5 63 03", "0: B5 62 17", "0: B5 06 00", "0: B5 26 00"};
    auto with = [](std::vector<std::string> a, std::vector<std::string> b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<Row> rows = {
        {P, P, with(slotOff, {"0: F0 01 26 30 F7", "100: F0 01 26 06 F7"})},
        {C, P, with(slotOff, {"0: F0 01 26 30 F7", "100: F0 01 26 06 F7"})},
        {P, C, with(slotOff, {"0: F0 01 26 31 F7", "100: F0 01 26 38 F7"})},
        {C, C, with(slotOff, {"0: F0 01 26 31 F7", "100: F0 01 26 38 F7"})},
        {P, M, {"0: B5 63 03", "0: B5 62 17", "0: B5 06 00", "0: B5 26 01", "0: F0 01 26 0E F7"}},
        {C, M, {"0: B5 63 03", "0: B5 62 17", "0: B5 06 00", "0: B5 26 01", "0: F0 01 26 0E F7"}},
    };
    // Each row first sets the starting mode without telling the instrument, then times the told
    // switch. The P-to-P and C-to-C rows show that a switch to the current mode still sends the
    // whole sequence.
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.from) + " to " + std::to_string(r.to));
        Module_Conf::Switch_Mode(r.from, false);
        PM::CUR_CHANNEL = 2;  // part 2's channel would be 7
        run = [&] { Module_Conf::Switch_Mode(r.to, true); };
        EXPECT_EQ(packetsOver(1000), r.wire);
    }
}

TEST_F(ModeSwitch, AModeTheInstrumentReportsIsFollowedInArrivalOrderWithNothingSentBack) {
    Module_Conf::Switch_Mode(P, false);
    // A non-zero layer and every sync flag set, so each row can show what a report resets them to:
    // 512 for combo, 0 for program.
    PM::Layer_ID = 200;
    PM::SyncV = {true, true, true, true};
    overview.modes.clear();
    struct Row {
        std::vector<int> reports;
        int mode;
        int layer;
        std::array<bool, 3> buttons;
        const char* shown;
        std::vector<int> overviewModes;
    };
    using SI = test::SimulatedInstrument;
    const std::vector<Row> rows = {
        {{SI::kComboMode}, C, 512, {false, true, false}, "CEA0", {C}},
        {{SI::kProgramMode}, P, 0, {true, false, false}, "PEA0", {P}},
        {{SI::kComboMode, SI::kProgramMode, SI::kComboMode}, C, 512, {false, true, false}, "CEA0", {C, P, C}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.shown);
        run = [&] {
            // The third row sends three reports back to back. The overview sees each mode in turn,
            // {C, P, C}, while the final state is that of the last report.
            for (int report : r.reports) instrument->sendMode(report);
        };
        EXPECT_TRUE(packetsOver(1000).empty());
        EXPECT_EQ(PM::Doviz_Mode, r.mode);
        EXPECT_EQ(PM::Layer_ID, r.layer);
        EXPECT_EQ(PM::SyncV, (std::array<bool, 4>{}));
        EXPECT_EQ(ToolBarClass::state.ButtM, r.buttons);
        EXPECT_EQ(overview.modes, r.overviewModes);
        EXPECT_EQ(shownPanels(), r.shown);
        // No row reports multi, so the multi slot of the global parameters must stay 0.
        EXPECT_EQ(PGlobals_Module::MAIN_PAR[PGlobals_Module::kMultiModeSlot], 0);
        overview.modes.clear();
    }
    // Checked once after all rows: following a report leaves the online timer stopped.
    EXPECT_FALSE(clock.isActive(EditX::TimerONLINE));
}

TEST_F(ModeSwitch, TheOtherModesWindowsAreHiddenOrClosedAsTheirFlagsSay) {
    struct Flags {
        bool geneP, geneC, pLib, cLib;
        int snp, snc;
        bool phanP, phanC;
    };
    // Every window flag set, against none set. The rows with a single flag pick out which flag
    // belongs to which window.
    const Flags all{true, true, true, true, 1, 1, true, true};
    const Flags none{false, false, false, false, 0, 0, false, false};
    struct Row {
        int from;
        int to;
        Flags flags;
        std::vector<std::string> put;
    };
    const std::vector<Row> rows = {
        {C, P, all, {"hide SndGen_P", "hide SndGen_C", "hide C_BANK", "hide SNAP_C", "close Phan_CMB"}},
        {P, C, all, {"hide SndGen_P", "hide SndGen_C", "hide P_BANK", "hide SNAP_P", "close Phan_PRG"}},
        // Multi mode leaves the program librarian and both phantom windows.
        {P, M, all, {"hide SndGen_P", "hide SndGen_C", "hide C_BANK", "hide SNAP_C"}},
        {P, P, none, {}},
        {P, C, none, {}},
        {C, M, none, {}},
        // A generator window ever opened goes even on a switch to the same mode.
        {P, P, {true, false, false, false, 0, 0, false, false}, {"hide SndGen_P"}},
        {C, C, {false, true, false, false, 0, 0, false, false}, {"hide SndGen_C"}},
        // Only the other mode's windows go.
        {P, P, {false, false, true, false, 1, 0, true, false}, {}},
        // The snapshot flag counts only when it is 1.
        {P, C, {false, false, false, false, 2, 0, false, false}, {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.from) + " to " + std::to_string(r.to));
        // The starting switch runs before the flags are written, so only the timed switch below
        // sees them. The list is cleared just before it for the same reason.
        Module_Conf::Switch_Mode(r.from, false);
        DM::Win_GENE_P = r.flags.geneP;
        DM::Win_GENE_C = r.flags.geneC;
        DM::Win_P_Lib = r.flags.pLib;
        DM::Win_C_Lib = r.flags.cLib;
        QSnapShots::Win_Open_SNP = r.flags.snp;
        QSnapShots::Win_Open_SNC = r.flags.snc;
        FileH::PHAN_WIN_P = r.flags.phanP;
        FileH::PHAN_WIN_C = r.flags.phanC;
        put.clear();
        Module_Conf::Switch_Mode(r.to, false);
        // Expected entries run generators, then the other librarian, then its snapshot window,
        // then the phantom window closed last.
        EXPECT_EQ(put, r.put);
    }
}

TEST_F(ModeSwitch, AfterASwitchTheModesVoicePanelsShowAndEveryPerVoiceStateIsBackToItsStart) {
    struct Row {
        int mode;
        int layer;
        std::array<bool, 3> buttons;
        int multiSlot;
        const char* shown;
        const char* loadSingle;  // the mode's menu caption; null: unchanged
        std::vector<std::string> wire;
    };
    const std::vector<Row> rows = {
        {P, 0, {true, false, false}, 0, "PEA0", "Load Single Program", {}},
        {C, 512, {false, true, false}, 0, "CEA0", "Load Single Combo", {}},
        // Multi keeps the layer, places no panel of its own and asks for the
        // global settings whoever switched.
        {M, 200, {false, false, true}, 1, "", nullptr, {"0: F0 01 26 0E F7"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.mode);
        // From the sequencer panel, voice 4 edited, every voice linked, layer B.
        Module_Conf::Switch_Mode(P, false);
        // Panel 1 is the sequencer panel whose box is asserted shown. The switch must then leave
        // it: Panel_Mode back to 0, box hidden.
        Module_Conf::Switch_Panels(1);
        ASSERT_TRUE(bench->box.shown);
        PM::CUR_CHANNEL = 3;
        PM::SyncV = {true, true, true, true};
        PM::Layer_ID = 200;
        // The multi canvases are hidden beforehand, so the empty shownPanels() of the multi row
        // shows that multi places no panel.
        for (auto& p : bench->mea) p.canvas.setVisible(false);
        // Taken beforehand so the multi row, which leaves the caption alone, can be compared
        // against it.
        const std::string captionBefore = Menu_Edit_X::Menu_Edit_X().find("File_LoadSingle")->caption;
        overview.modes.clear();

        run = [&] {
            Declarations::BusyScope reported;  // as the instrument's mode reports come
            Module_Conf::Switch_Mode(r.mode, false);
        };
        // A window of 0 ms keeps only what is sent at once. The multi row's packet leaves even
        // inside the BusyScope.
        EXPECT_EQ(packetsOver(0), r.wire);
        EXPECT_EQ(PM::Doviz_Mode, r.mode);
        // The edited voice (3 before the switch) goes back to 0, and every sync flag is cleared,
        // whatever the target mode.
        EXPECT_EQ(PM::CUR_CHANNEL, 0);
        EXPECT_EQ(PM::SyncV, (std::array<bool, 4>{}));
        EXPECT_EQ(PM::Layer_ID, r.layer);
        EXPECT_EQ(Declarations::Panel_Mode, 0);
        EXPECT_FALSE(bench->box.shown);
        EXPECT_EQ(shownPanels(), r.shown);
        EXPECT_EQ(ToolBarClass::state.ButtM, r.buttons);
        EXPECT_EQ(overview.modes, std::vector<int>{r.mode});
        EXPECT_EQ(PGlobals_Module::MAIN_PAR[PGlobals_Module::kMultiModeSlot], r.multiSlot);
        EXPECT_EQ(Menu_Edit_X::Menu_Edit_X().find("File_LoadSingle")->caption,
                  r.loadSingle ? std::string(r.loadSingle) : captionBefore);
    }
}

TEST_F(ModeSwitch, TheStackedViewOfTheNewModeStaysStacked) {
    Module_Conf::Switch_Mode(C, false);
    // Turning on the stacked view in combo shows all four combo panels. A trip to program and back
    // must not fold them, and program's first panel stays hidden.
    Module_Conf::Switch_View(true);
    Module_Conf::Switch_Mode(P, false);
    Module_Conf::Switch_Mode(C, false);
    EXPECT_EQ(shownPanels(), "CEA0 CEA1 CEA2 CEA3");
    EXPECT_TRUE(ToolBarClass::state.SeeMoreVisible);
    EXPECT_FALSE(bench->pea[0].canvas.shown);
}

TEST_F(ModeSwitch, AnUnknownModeCodeChangesNothingAndSendsNothing) {
    Module_Conf::Switch_Mode(C, false);
    clock.advance(1000);  // the lamps of what that sent go dark
    PM::Layer_ID = 768;
    PM::CUR_CHANNEL = 1;
    PM::SyncV = {true, false, true, false};
    DM::Win_GENE_P = true;
    put.clear();
    overview.modes.clear();
    const std::size_t noticesBefore = notices.size();
    // None of these is one of the three mode codes. The last shares its low byte with 0x30, so the
    // row checks that the whole int is compared.
    for (int code : {0, 47, 50, 99, 101, -48, 0x30 + 256}) {
        SCOPED_TRACE(code);
        run = [&] { Module_Conf::Switch_Mode(code, true); };
        EXPECT_TRUE(packetsOver(1000).empty());
        EXPECT_EQ(PM::Doviz_Mode, C);
        EXPECT_EQ(PM::Layer_ID, 768);
        EXPECT_EQ(PM::CUR_CHANNEL, 1);
        EXPECT_EQ(PM::SyncV, (std::array<bool, 4>{true, false, true, false}));
    }
    EXPECT_TRUE(put.empty());
    EXPECT_TRUE(overview.modes.empty());
    // No Windows notice was raised either, besides nothing hidden and nothing sent to the
    // overview.
    EXPECT_EQ(notices.size(), noticesBefore);
}

TEST_F(ModeSwitch, ModeButtonsOfBothBarsSwitchWithTheInstrumentToldAndMultiExplainsItselfFirst) {
    struct Row {
        const char* bar;
        void (*click)(int);
        int index;
        int mode;
        bool message;
    };
    const std::vector<Row> rows = {
        {"toolbar", ToolBarClass::ButtM_Click, 0, P, false}, {"toolbar", ToolBarClass::ButtM_Click, 1, C, false},
        {"toolbar", ToolBarClass::ButtM_Click, 2, M, true},  {"overview", TMAIN::ButtM_Click, 0, P, false},
        {"overview", TMAIN::ButtM_Click, 1, C, false},       {"overview", TMAIN::ButtM_Click, 2, M, true},
        {"toolbar", ToolBarClass::ButtM_Click, 3, P, false},  // no such button: nothing
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.bar) + " " + std::to_string(r.index));
        Module_Conf::Switch_Mode(P, false);
        dialogs.clear();
        int modeWhileShown = 0;
        std::size_t sentWhileShown = 0;
        if (r.message)
            dialogs.whileOpen([&] {
                modeWhileShown = PM::Doviz_Mode;
                sentWhileShown = midi.sent().size();
            });
        const std::size_t sentBefore = midi.sent().size();
        r.click(r.index);
        EXPECT_EQ(PM::Doviz_Mode, r.mode);
        if (r.message) {
            EXPECT_EQ(dialogs.messages(), std::vector<std::string>{TMAIN::kMultiMessage});
            EXPECT_EQ(modeWhileShown, P);
            EXPECT_EQ(sentWhileShown, sentBefore);
        } else {
            EXPECT_TRUE(dialogs.asked().empty());
        }
        // Only indices 0 to 2 are buttons; the row with index 3 expects neither a mode change from
        // P nor a packet.
        const bool switched = r.index >= 0 && r.index <= 2;
        EXPECT_EQ(midi.sent().size() > sentBefore, switched);
        // Lets this row's delayed packets go out before the next row takes its sentBefore.
        clock.advance(1000);
    }
}

TEST_F(ModeSwitch, EndToEndTheEditorShowsWhatTheInstrumentPlaysInEachMode) {
    instrument->silent = false;
    T4_Program program;
    // Two counting patterns with different seeds make the program and combo data distinct from
    // each other.
    program.SetData(test::counting(400, 11));
    program.SetName("Instrument P");
    // The program is stored in the form the simulated instrument keeps, which the edit buffer is
    // later compared against.
    instrument->programEdit = test::InstrumentCore::asKept(*program.Data);
    T4_Combo combo;
    combo.SetData(test::counting(1024, 12));
    combo.SetName("Instrument C");
    instrument->comboEdit = *combo.Data;
    // Start-up.
    Module_Conf::Switch_Mode(P, true);
    // Covers the fetch sent 100 ms after the mode message, the instrument's reply delay and a 50
    // ms margin, so the reply has been taken in.
    clock.advance(100 + instrument->replyDelayMs + 50);
    EXPECT_EQ(*DM::T4_PRGE[0].Data, instrument->programEdit);
    EXPECT_THAT(bench->pea[0].panel.LCD_M->NamePrgX, testing::HasSubstr("Instrument P"));
    EXPECT_EQ(instrument->mode, test::SimulatedInstrument::kProgramMode);

    // "COMBO" on the toolbar.
    ToolBarClass::ButtM_Click(1);
    clock.advance(100 + instrument->replyDelayMs + 50);
    EXPECT_EQ(instrument->mode, test::SimulatedInstrument::kComboMode);
    EXPECT_EQ(*DM::T4_CMBE.Data, instrument->comboEdit);
    EXPECT_EQ(shownPanels(), "CEA0");
    EXPECT_THAT(bench->cea[0].panel.LCD_M->NamePrgX, testing::HasSubstr("Instrument C"));

    // The instrument switches itself back: followed, nothing echoed.
    run = [&] { instrument->sendMode(test::SimulatedInstrument::kProgramMode); };
    EXPECT_TRUE(packetsOver(1000).empty());
    EXPECT_EQ(PM::Doviz_Mode, P);
    EXPECT_EQ(shownPanels(), "PEA0");
}

}  // namespace
}  // namespace vx
