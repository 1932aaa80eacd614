// Which views a changed parameter reaches, in which order, with which
// arguments: the voice panels, the sequencer panel with its status line, and
// the mixer and DozarEzado strips while their windows are open.
#include <gtest/gtest.h>

#include <memory>

#include "librarian/module_list.h"
#include "params/declaration_module.h"
#include "params/declarations.h"
#include "params/edit_state.h"
#include "params/par_module.h"
#include "params/parameter_display.h"
#include "params/program_module.h"
#include "params/view_registry.h"
#include "support/recording_views.h"
#include "support/services_fixture.h"
#include "widgets/parameter_control/zvk_con.h"

namespace vx {
namespace {

using test::CallLog;

constexpr int P = Program_Module::kProgramMode;
constexpr int C = Program_Module::kComboMode;
constexpr int M = Program_Module::kMultiMode;
// kKeep leaves panel 0's L_ID at the value runCases resets it to: 0 for PEA0, 512 for CEA0.
constexpr int kKeep = -1;

// Each test starts with four programs and one combo of known names and categories. Every index 0
// to 114 of all four rows gets a control whose caption and value text encode the row and index. A
// status line such as "C1.20:   V20" therefore shows which control it was read from.
class ParameterDisplay : public test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        resetEditState();
        Module_List::reset();
        Par_Module::reset();
        views = std::make_unique<test::RecordingViews>();
        for (int i = 0; i < 4; ++i) {
            auto& prog = Declaration_Module::T4_PRGE[i];
            // Program i gets 400 zero bytes, the name "Program i" and category 3 + i; only
            // category 3 has a label ("Bass"), so only program 0's category shows a name.
            prog.SetData(Bytes(400, 0));
            prog.SetName("Program " + std::to_string(i));
            prog.SetCat(3 + i);
        }
        Module_List::P_LIB.Cat_Label[3] = "Bass";
        Module_List::C_LIB.Cat_Label[7] = "Split";
        auto& combo = Declaration_Module::T4_CMBE;
        // The combo is in category 7, labelled "Split", and its second voice name is stored at
        // 768.
        combo.SetData(Bytes(1024, 0));
        combo.SetName("Combo One");
        combo.SetVoiceName(768, "Voice Two");
        combo.SetCat(7);
        // Controls 0-114 of every row; 115-120 stay empty.
        for (int row = 0; row < 4; ++row)
            for (int i = 0; i <= 114; ++i) {
                auto c = std::make_shared<ZvkCon>();
                c->Caption = "C" + std::to_string(row) + "." + std::to_string(i);
                c->ValueLabel = "V" + std::to_string(i);
                Par_Module::ZVKPAR[row][i] = c;
            }
        // Row 0, index 41 gets real text so that one case checks the status line with text that
        // does not follow the placeholder pattern.
        Par_Module::ZVKPAR[0][41]->Caption = "Volume";
        Par_Module::ZVKPAR[0][41]->ValueLabel = "64";
    }
    void TearDown() override {
        views.reset();
        resetEditState();
        Module_List::reset();
        Par_Module::reset();
        // parameterRoute is cleared so that a lambda set by a test, capturing a local counter by
        // reference, does not outlive that counter.
        parameterRoute = nullptr;
        ServicesFixture::TearDown();
    }

    std::unique_ptr<test::RecordingViews> views;
};

// One call to ShowParameter and the exact ordered list of view calls it must log; an empty list
// means no view may be touched.
struct Case {
    const char* what;
    int mode;
    int panelMode;
    int panel0Lid;  // L_ID of panel 0 of the mode's family (one-layer view), or kKeep
    int easmLid;    // the sequencer panel's embedded panel: L_ID and row
    int easmRow;
    bool windowsOpen;  // mixer and DozarEzado
    int part;
    int number;
    CallLog expected;
};

// Each case clears the log and resets PEA0 to L_ID 0 and CEA0 to 512 before applying its own L_ID,
// so nothing from the previous case carries over; panel0Lid goes to CEA0 in combo mode and to PEA0
// otherwise.
void runCases(ParameterDisplay& t, test::RecordingViews& v, const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        v.log.clear();
        Program_Module::Doviz_Mode = c.mode;
        Declarations::Panel_Mode = c.panelMode;
        v.pea[0]->lid = 0;
        v.cea[0]->lid = 512;
        if (c.panel0Lid != kKeep) (c.mode == C ? v.cea[0] : v.pea[0])->lid = c.panel0Lid;
        v.easm->lid = c.easmLid;
        v.easm->voiceNo = c.easmRow;
        // One flag opens both the mixer and DozarEzado, so no case has only one of them open.
        Declarations::VMixer_ON = c.windowsOpen;
        Generator_Module::DozarEzado_ON = c.windowsOpen;
        // The value is always 5 and the flag true, which the logs show as "5" and "1"; the part
        // returns as the third argument of Disp_Param.
        Program_Module::ShowParameter(c.part, c.number, 5, true);
        EXPECT_EQ(v.log, c.expected);
    }
    (void)t;
}

TEST_F(ParameterDisplay, VoicePanelsGetTheChangeTheirTablesName) {
    // Program, combo and voice names reach the LCD padded with blanks to 16 characters.
    const std::string name0 = "Program 0       ";
    // In program mode layer B lies 200 above layer A, and a strip gets the offset within its
    // layer, so 220 goes to strip 1 as 20. Combo mode starts at 512 with 256 per voice: 800 = 512
    // + 256 + 32 is voice 2, 1100 = 512 + 2·256 + 76 is voice 3, and 1384 = 512 + 3·256 + 104 is
    // voice 4's arp switch. A panel whose L_ID names another layer or voice gets nothing. In multi
    // mode the part picks the MEA panel and no strip is written.
    runCases(
        *this, *views,
        {
            {"stacked: layer A to PEA0 and strip 0",
             P,
             0,
             kKeep,
             0,
             0,
             true,
             0,
             20,
             {"PEA0.Disp_Param(20,5,0,1)", "Mix0.ParV_SetValue(20,5)"}},
            {"one-layer view on B: 20 reaches only the mixer",
             P,
             0,
             200,
             0,
             0,
             true,
             0,
             20,
             {"Mix0.ParV_SetValue(20,5)"}},
            {"one-layer view on B: 220 reaches PEA0",
             P,
             0,
             200,
             0,
             0,
             true,
             0,
             220,
             {"PEA0.Disp_Param(220,5,0,1)", "Mix1.ParV_SetValue(20,5)"}},
            {"stacked: 220 reaches PEA1 and strip 1",
             P,
             0,
             kKeep,
             0,
             0,
             true,
             0,
             220,
             {"PEA1.Disp_Param(220,5,0,1)", "Mix1.ParV_SetValue(20,5)"}},
            {"split point to both layer panels, no strip",
             P,
             0,
             kKeep,
             0,
             0,
             true,
             0,
             99,
             {"PEA0.Disp_Param(99,5,0,1)", "PEA1.Disp_Param(99,5,0,1)"}},
            {"category to PEA0's LCD only", P, 0, 200, 0, 0, true, 0, 117, {"PEA0.LCD_M_Set_Cat(Bass,1)"}},
            {"116 reaches nothing", P, 0, kKeep, 0, 0, true, 0, 116, {}},
            {"name to PEA0 even on layer B", P, 0, 200, 0, 0, true, 2, 190, {"PEA0.LCD_M_Set_Prg(" + name0 + ",1)"}},
            {"5 is no mixer parameter", P, 0, kKeep, 0, 0, true, 0, 5, {"PEA0.Disp_Param(5,5,0,1)"}},
            {"arp switch to mixer and DozarEzado",
             P,
             0,
             kKeep,
             0,
             0,
             true,
             0,
             104,
             {"PEA0.Disp_Param(104,5,0,1)", "Mix0.ParV_SetValue(104,5)", "ArpSeqSw0.ParV_SetValue(104,5)"}},
            {"layer B seq switch",
             P,
             0,
             kKeep,
             0,
             0,
             true,
             0,
             306,
             {"PEA1.Disp_Param(306,5,0,1)", "Mix1.ParV_SetValue(106,5)", "ArpSeqSw1.ParV_SetValue(106,5)"}},
            {"program steps and 315-399 show nowhere", P, 0, kKeep, 0, 0, true, 0, 330, {}},
            {"CEA0 on voice 3: 532 reaches only the mixer",
             C,
             0,
             1024,
             0,
             0,
             true,
             0,
             532,
             {"Mix0.ParV_SetValue(20,5)"}},
            {"CEA0 on voice 3: 1100 reaches CEA0", C, 0, 1024, 0, 0, true, 0, 1100, {"CEA0.Disp_Param(1100,5,0,1)"}},
            {"CEA0 on voice 3: 800 reaches CEA1",
             C,
             0,
             1024,
             0,
             0,
             true,
             0,
             800,
             {"CEA1.Disp_Param(800,5,0,1)", "Mix1.ParV_SetValue(32,5)"}},
            {"combo name while CEA0 shows voice 1",
             C,
             0,
             kKeep,
             0,
             0,
             true,
             0,
             700,
             {"CEA0.LCD_M_Set_Prg(Combo One       ,1)"}},
            {"combo name while CEA0 shows voice 3", C, 0, 1024, 0, 0, true, 0, 700, {}},
            {"voice 2 name to CEA1", C, 0, 1024, 0, 0, true, 0, 960, {"CEA1.LCD_M_Set_Prg(Voice Two       ,1)"}},
            {"voice 2 name to CEA0 showing voice 2",
             C,
             0,
             768,
             0,
             0,
             true,
             0,
             960,
             {"CEA0.LCD_M_Set_Prg(Voice Two       ,1)"}},
            {"combo category to CEA0 whatever it shows",
             C,
             0,
             1280,
             0,
             0,
             true,
             0,
             629,
             {"CEA0.LCD_M_Set_Cat(Split,1)"}},
            {"voice 4 arp switch",
             C,
             0,
             kKeep,
             0,
             0,
             true,
             0,
             1384,
             {"CEA3.Disp_Param(1384,5,0,1)", "Mix3.ParV_SetValue(104,5)", "ArpSeqSw3.ParV_SetValue(104,5)"}},
            {"voice offsets 200-255 show nowhere", C, 0, kKeep, 0, 0, true, 0, 1000, {}},
            {"multi: layer B to MEA2", M, 0, kKeep, 0, 0, true, 2, 300, {"MEA2.Disp_Param(300,5,2,1)"}},
            {"multi: name of part 1", M, 0, kKeep, 0, 0, true, 1, 190, {"MEA1.LCD_M_Set_Prg(Program 1       ,1)"}},
            {"multi: no strips", M, 0, kKeep, 0, 0, true, 0, 104, {"MEA0.Disp_Param(104,5,0,1)"}},
            {"multi: 384 and up show nowhere", M, 0, kKeep, 0, 0, true, 0, 384, {}},
        });
}

TEST_F(ParameterDisplay, SequencerPanelTwinsWriteTheEmbeddedPanelAndStatusLine) {
    // With Panel_Mode 1, EAsm takes the place of the layer panels. It gets a change only inside
    // the layer or voice its L_ID names, and the status line shows row easmRow's control at the
    // offset within the layer: 800 on voice 2 shows index 32 of row 1. In program and combo modes,
    // names and categories go to EAsm's LCD without status text. Combo index 627 (512 + 115) has
    // no control, so it updates EAsm alone.
    runCases(
        *this, *views,
        {
            {"EAsm on B: 20 reaches only the mixer", P, 1, kKeep, 200, 1, true, 0, 20, {"Mix0.ParV_SetValue(20,5)"}},
            {"EAsm on B: 220 with status text of row 1",
             P,
             1,
             kKeep,
             200,
             1,
             true,
             0,
             220,
             {"EAsm.Disp_Param(220,5,0,1)", "SQQ.StatAE_Caption(C1.20:   V20)", "Mix1.ParV_SetValue(20,5)"}},
            {"status text caption, colon, three blanks, value",
             P,
             1,
             kKeep,
             0,
             0,
             false,
             0,
             41,
             {"EAsm.Disp_Param(41,5,0,1)", "SQQ.StatAE_Caption(Volume:   64)"}},
            {"split point only to EAsm, status from its row",
             P,
             1,
             kKeep,
             200,
             1,
             true,
             0,
             99,
             {"EAsm.Disp_Param(99,5,0,1)", "SQQ.StatAE_Caption(C1.99:   V99)"}},
            {"category whatever layer EAsm shows", P, 1, kKeep, 200, 1, true, 0, 117, {"EAsm.LCD_M_Set_Cat(Bass,1)"}},
            {"name whatever layer EAsm shows",
             P,
             1,
             kKeep,
             200,
             1,
             true,
             0,
             190,
             {"EAsm.LCD_M_Set_Prg(Program 0       ,1)"}},
            {"116 reaches nothing", P, 1, kKeep, 0, 0, true, 0, 116, {}},
            {"EAsm on voice 2: 800",
             C,
             1,
             kKeep,
             768,
             1,
             true,
             0,
             800,
             {"EAsm.Disp_Param(800,5,0,1)", "SQQ.StatAE_Caption(C1.32:   V32)", "Mix1.ParV_SetValue(32,5)"}},
            {"EAsm on voice 2: 532 reaches only strip 0",
             C,
             1,
             kKeep,
             768,
             1,
             true,
             0,
             532,
             {"Mix0.ParV_SetValue(20,5)"}},
            {"EAsm on voice 2: voice 2's name",
             C,
             1,
             kKeep,
             768,
             1,
             true,
             0,
             960,
             {"EAsm.LCD_M_Set_Prg(Voice Two       ,1)"}},
            {"EAsm on voice 2: voice 1's name changes nothing", C, 1, kKeep, 768, 1, true, 0, 700, {}},
            {"combo category, no status text", C, 1, kKeep, 768, 1, true, 0, 629, {"EAsm.LCD_M_Set_Cat(Split,1)"}},
            {"index without a control leaves the status line",
             C,
             1,
             kKeep,
             512,
             0,
             true,
             0,
             627,
             {"EAsm.Disp_Param(627,5,0,1)"}},
            {"multi: another part's change still writes the status",
             M,
             1,
             kKeep,
             0,
             0,
             true,
             2,
             20,
             {"EAsm.Disp_Param(20,5,2,1)", "SQQ.StatAE_Caption(C0.20:   V20)"}},
            {"multi: name of the changed part",
             M,
             1,
             kKeep,
             0,
             0,
             true,
             3,
             190,
             {"EAsm.LCD_M_Set_Prg(Program 3       ,1)"}},
            {"multi: layer B, no status", M, 1, kKeep, 0, 0, true, 0, 300, {"EAsm.Disp_Param(300,5,0,1)"}},
            {"multi: category has no control", M, 1, kKeep, 0, 0, true, 0, 117, {"EAsm.Disp_Param(117,5,0,1)"}},
            {"multi: no strips",
             M,
             1,
             kKeep,
             0,
             0,
             true,
             0,
             104,
             {"EAsm.Disp_Param(104,5,0,1)", "SQQ.StatAE_Caption(C0.104:   V104)"}},
        });
}

// Parts outside 0 to 3 and numbers outside every block, such as 511 just below the combo base and
// 1536 = 512 + 4·256 just past voice 4, must log no call in any mode.
TEST_F(ParameterDisplay, BadPartOrNumberReachesNoView) {
    std::vector<Case> cases;
    for (int mode : {P, C, M})
        for (int panelMode : {0, 1}) {
            for (int part : {-1, 4, 99})
                cases.push_back({"bad part", mode, panelMode, kKeep, 0, 0, true, part, 20, {}});
            for (int n : {-1, 400, 511, 1536, 5000})
                cases.push_back({"number in no block", mode, panelMode, kKeep, 0, 0, true, 0, n, {}});
        }
    runCases(*this, *views, cases);
}

TEST_F(ParameterDisplay, ClosedMixerAndDozarEzadoAreNeverTouched) {
    int reports = 0;
    // Counting reports shows that displaying a parameter never reports one back.
    parameterRoute = [&](int, int, int) { ++reports; };
    for (int mode : {P, C})
        for (int panelMode : {0, 1}) {
            views->log.clear();
            Program_Module::Doviz_Mode = mode;
            Declarations::Panel_Mode = panelMode;
            // Layer B lies 200 above layer A in program mode and 256 above it in combo mode, so
            // each pass hits offsets 20, 41, 104 and 106 in both layers, including those the other
            // tests route to strips.
            const int base = mode == P ? 0 : 512;
            views->easm->lid = base;
            for (int offset : {20, 41, 104, 106})
                for (int block : {0, 1})
                    Program_Module::ShowParameter(0, base + block * (mode == P ? 200 : 256) + offset, 1, true);
            for (const auto& line : views->log) {
                EXPECT_EQ(line.find("Mix"), std::string::npos) << line;
                EXPECT_EQ(line.find("ArpSeqSw"), std::string::npos) << line;
            }
            // Panels still logged calls, so the absence of strip lines does not come from an empty
            // log.
            EXPECT_FALSE(views->log.empty());
        }
    // Open windows with no strip registered: nothing is created, nothing fails.
    views.reset();
    Declarations::VMixer_ON = Generator_Module::DozarEzado_ON = true;
    Program_Module::Doviz_Mode = P;
    Declarations::Panel_Mode = 0;
    // With the recording views destroyed and both windows open, the call may neither report
    // through parameterRoute nor send MIDI.
    Program_Module::ShowParameter(0, 104, 1, true);
    EXPECT_EQ(reports, 0);
    EXPECT_TRUE(midi.sent().empty());
}

}  // namespace
}  // namespace vx
