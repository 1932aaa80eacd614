// Showing a program or combo on the editor: which views are called, in which
// order, with which bytes; the busy flag around it; nothing echoed to the
// instrument.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "params/parameter_routing.h"
#include "support/editor_fixture.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;
namespace PM = Program_Module;
using test::CallLog;

// Copies n bytes starting at from; from + n must not exceed b's size.
Bytes slice(const Bytes& b, std::size_t from, std::size_t n) {
    return Bytes(b.begin() + static_cast<std::ptrdiff_t>(from), b.begin() + static_cast<std::ptrdiff_t>(from + n));
}
std::string str(int v) { return std::to_string(v); }
// Pads a name to 16 characters, e.g. "Alpha" gains 11 spaces; names must be no longer than 16.
std::string pad(const std::string& name) { return name + std::string(16 - name.size(), ' '); }

// Fills the current channel's program and the combo edit buffer with counting bytes, names and
// categories, and keeps copies so each test can check the buffers afterwards.
class RecordDisplay : public test::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // Labels for categories 3 and 7, so the name calls below show "Bass" and "Split".
        Module_List::P_LIB.Cat_Label[3] = "Bass";
        Module_List::C_LIB.Cat_Label[7] = "Split";
        // The sequencer panel hands the steps on, as the real one does.
        views->sqq->steps = [](int base, int step, int value) { PM::SEQ_Parameter(base, step, value); };

        // Channel 2 selects which program edit buffer program() returns.
        PM::CUR_CHANNEL = 2;
        program().SetData(test::counting(400));
        program().SetName("Alpha");
        program().SetCat(3);
        // Taken after naming, so the copies include whatever SetName and SetCat wrote into the
        // block.
        pblock = *program().Data;
        combo().SetData(test::counting(1024, 7));
        combo().SetName("Stack");
        combo().SetVoiceName(768, "Two");
        combo().SetVoiceName(1024, "Three");
        combo().SetVoiceName(1280, "Four");
        combo().SetCat(7);
        cblock = *combo().Data;
    }
    static T4_Program& program() { return DM::T4_PRGE[static_cast<std::size_t>(PM::CUR_CHANNEL)]; }
    static T4_Combo& combo() { return DM::T4_CMBE; }

    // What the sequencer panel is given for the block at `offset` shown
    // under `base`, with the slider redraw of each forwarded step.
    static CallLog sequencerLines(const Bytes& block, int offset, int base) {
        // Expected sequencer calls: for steps 120 to 183, a Display_Voice with the byte at offset
        // + p, then a slider redraw numbered p - 120 (p 131 gives Set_SeqSlider(11)); then bytes
        // 101 to 110 as listed, without redraws.
        CallLog out;
        auto line = [&](int p) {
            return "SQQ.Display_Voice(" + str(p) + "," + str(block[offset + p]) + "," + str(base) + ")";
        };
        for (int p = 120; p <= 183; ++p) {
            out.push_back(line(p));
            out.push_back("SQQ.Set_SeqSlider(" + str(p - 120) + ")");
        }
        for (int p : {101, 102, 105, 106, 107, 108, 109, 110}) out.push_back(line(p));
        return out;
    }

    Bytes pblock, cblock;
};

// Runs each layout against both edit buffers and checks the whole call log, the 184-byte copy each
// panel got, the busy flag and that the buffers are unchanged.
TEST_F(RecordDisplay, EachLayoutReceivesItsCallsInOrder) {
    const std::string pName = pad("Alpha");
    const std::string cName = pad("Stack");
    struct VoiceCheck {
        test::RecordingPanel* panel;
        const Bytes* block;
        std::size_t from;
    };
    struct Case {
        const char* what;
        bool isCombo;
        int layer, panelMode, firstLid;
        CallLog expected;
        std::vector<VoiceCheck> voices;
    };
    auto& v = *views;
    // Layer B of the program: offset 200 under base 200, preceded by the overview names and
    // followed by the sequencer panel's names and voice.
    CallLog progSeq = sequencerLines(pblock, 200, 200);
    progSeq.insert(progSeq.begin(), "PRX.LCD_P_Set_Names(A:001," + pName + ",Bass)");
    progSeq.push_back("EAsm.LCD_M_Set_Names(A:001," + pName + ",Bass,1)");
    progSeq.push_back("EAsm.Disp_Voice(2,184)");
    // Combo voice 2 starts 256 bytes in and is shown under base 768.
    CallLog comboSeq = sequencerLines(cblock, 256, 768);
    comboSeq.insert(comboSeq.begin(), "CRX.LCD_C_Set_Names(001," + cName + ",Split)");
    comboSeq.push_back("EAsm.LCD_M_Set_Names(001," + cName + ",Split,1)");
    comboSeq.push_back("EAsm.Disp_Voice(2,184)");

    const std::vector<Case> cases = {
        {"program, both layers",
         false,
         0,
         0,
         0,
         {"PRX.LCD_P_Set_Names(A:001," + pName + ",Bass)", "PEA0.LCD_M_Set_Names(A:001," + pName + ",Bass,0)",
          "PEA0.Disp_Param(99,99,2,0)", "PEA1.Disp_Param(99,99,2,0)", "PEA0.Disp_Voice(2,184)",
          "PEA1.Disp_Voice(2,184)"},
         {{v.pea[0].get(), &pblock, 0}, {v.pea[1].get(), &pblock, 200}}},
        {"program, single-layer view of layer B",
         false,
         200,
         0,
         200,
         {"PRX.LCD_P_Set_Names(A:001," + pName + ",Bass)", "PEA0.LCD_M_Set_Names(A:001," + pName + ",Bass,0)",
          "PEA0.Disp_Param(99,99,2,0)", "PEA1.Disp_Param(99,99,2,0)", "PEA0.Disp_Voice(2,184)",
          "PEA1.Disp_Voice(2,184)"},
         {{v.pea[0].get(), &pblock, 200}, {v.pea[1].get(), &pblock, 200}}},
        {"program, first panel on an unknown base falls back to layer B",
         false,
         0,
         0,
         77,
         {"PRX.LCD_P_Set_Names(A:001," + pName + ",Bass)", "PEA0.LCD_M_Set_Names(A:001," + pName + ",Bass,0)",
          "PEA0.Disp_Param(99,99,2,0)", "PEA1.Disp_Param(99,99,2,0)", "PEA0.Disp_Voice(2,184)",
          "PEA1.Disp_Voice(2,184)"},
         {{v.pea[0].get(), &pblock, 200}}},
        {"program while combo voices are shown: overview only",
         false,
         512,
         0,
         0,
         {"PRX.LCD_P_Set_Names(A:001," + pName + ",Bass)"},
         {}},
        {"program, no such panel layout", false, 0, 2, 0, {"PRX.LCD_P_Set_Names(A:001," + pName + ",Bass)"}, {}},
        {"program on the sequencer panel, layer B", false, 200, 1, 0, progSeq, {{v.easm.get(), &pblock, 200}}},
        {"combo, all voices",
         true,
         512,
         0,
         512,
         {"CRX.LCD_C_Set_Names(001," + cName + ",Split)", "CEA0.Disp_Voice(0,184)", "CEA1.Disp_Voice(0,184)",
          "CEA2.Disp_Voice(0,184)", "CEA3.Disp_Voice(0,184)", "CEA0.LCD_M_Set_Names(001," + cName + ",Split,1)",
          "CEA1.LCD_M_Set_Names(," + pad("Two") + ",,1)", "CEA2.LCD_M_Set_Names(," + pad("Three") + ",,1)",
          "CEA3.LCD_M_Set_Names(," + pad("Four") + ",,1)"},
         {{v.cea[0].get(), &cblock, 0},
          {v.cea[1].get(), &cblock, 256},
          {v.cea[2].get(), &cblock, 512},
          {v.cea[3].get(), &cblock, 768}}},
        {"combo, first panel showing voice 3",
         true,
         1024,
         0,
         1024,
         {"CRX.LCD_C_Set_Names(001," + cName + ",Split)", "CEA0.Disp_Voice(0,184)", "CEA1.Disp_Voice(0,184)",
          "CEA2.Disp_Voice(0,184)", "CEA3.Disp_Voice(0,184)", "CEA0.LCD_M_Set_Names(," + pad("Three") + ",,1)",
          "CEA1.LCD_M_Set_Names(," + pad("Two") + ",,1)", "CEA2.LCD_M_Set_Names(," + pad("Three") + ",,1)",
          "CEA3.LCD_M_Set_Names(," + pad("Four") + ",,1)"},
         {{v.cea[0].get(), &cblock, 512}}},
        {"combo, first panel on an unknown base shows nothing",
         true,
         512,
         0,
         200,
         {"CRX.LCD_C_Set_Names(001," + cName + ",Split)", "CEA1.Disp_Voice(0,184)", "CEA2.Disp_Voice(0,184)",
          "CEA3.Disp_Voice(0,184)", "CEA0.LCD_M_Set_Names(,,,1)", "CEA1.LCD_M_Set_Names(," + pad("Two") + ",,1)",
          "CEA2.LCD_M_Set_Names(," + pad("Three") + ",,1)", "CEA3.LCD_M_Set_Names(," + pad("Four") + ",,1)"},
         {{v.cea[1].get(), &cblock, 256}}},
        {"combo while program layers are shown: overview only",
         true,
         200,
         0,
         512,
         {"CRX.LCD_C_Set_Names(001," + cName + ",Split)"},
         {}},
        {"combo on the sequencer panel, voice 2", true, 768, 1, 512, comboSeq, {{v.easm.get(), &cblock, 256}}},
    };
    // Each case resets the log, the idle count and every panel's received voices, then sets the
    // layer, layout and first panel's base it needs.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        v.log.clear();
        v.idleCalls = 0;
        for (auto* p : {v.pea[0].get(), v.pea[1].get(), v.cea[0].get(), v.cea[1].get(), v.cea[2].get(), v.cea[3].get(),
                        v.easm.get()})
            p->voices.clear();
        PM::Layer_ID = c.layer;
        Declarations::Panel_Mode = c.panelMode;
        (c.isCombo ? v.cea[0] : v.pea[0])->lid = c.firstLid;
        // The sequencer panel follows the current layer.
        v.easm->lid = c.layer;

        if (c.isCombo)
            combo().Display();
        else
            program().Display();

        EXPECT_EQ(v.log, c.expected);
        for (const auto& check : c.voices) {
            ASSERT_FALSE(check.panel->voices.empty());
            // Only the first voice each panel received is compared, against 184 bytes of the saved
            // block at its offset.
            EXPECT_EQ(check.panel->voices.front(), slice(*check.block, check.from, 184));
        }
        EXPECT_EQ(v.idleCalls, 0) << "a view was called with the busy flag clear";
        EXPECT_FALSE(Declarations::GONOT);
        // The sequencer panel wrote the edit buffer's own steps back: unchanged.
        EXPECT_EQ(*program().Data, pblock);
        EXPECT_EQ(*combo().Data, cblock);
    }
    // Across every case, nothing may have gone out on MIDI.
    EXPECT_TRUE(midi.sent().empty());
}

TEST_F(RecordDisplay, TheLabelNamesTheEditorsCurrentSelection) {
    struct Case {
        int bank, prog, comb;
        const char* programLabel;
        const char* comboLabel;
    };
    // The program label is bank letter and program number plus one (bank 1, program 9 gives
    // B:010); the combo label is the combo number plus one (41 gives 042).
    const Case cases[] = {{0, 0, 0, "A:001", "001"}, {3, 127, 127, "D:128", "128"}, {1, 9, 41, "B:010", "042"}};
    for (const auto& c : cases) {
        PM::Cur_SBn = c.bank;
        PM::Cur_SPr = c.prog;
        PM::Cur_CPr = c.comb;
        // A stale label, so the check shows that Display rewrote it.
        program().BnPr = "old";
        program().Display();
        combo().Display();
        EXPECT_EQ(program().BnPr, c.programLabel);
        EXPECT_EQ(combo().BnPr, c.comboLabel);
    }
}

TEST_F(RecordDisplay, TheBusyFlagIsClearedNotRestored) {
    Declarations::GONOT = true;  // as the receive dispatcher holds it
    program().Display();
    // GONOT ends false even when it was true on entry, for both buffers.
    EXPECT_FALSE(Declarations::GONOT);
    Declarations::GONOT = true;
    combo().Display();
    EXPECT_FALSE(Declarations::GONOT);
}

TEST_F(RecordDisplay, AFailingViewEndsDisplayThereAndClearsTheBusyFlag) {
    // Panel 1 throws after each of its calls, and the exception must propagate out of Display.
    views->pea[1]->afterCall = [] { throw std::runtime_error("panel gone"); };
    EXPECT_THROW(program().Display(), std::runtime_error);
    EXPECT_FALSE(Declarations::GONOT);
    // Shown so far: overview, panel 0's display and split point, panel 1's split point.
    EXPECT_EQ(views->log.size(), 4u);
    EXPECT_EQ(views->log.back(), "PEA1.Disp_Param(99,99,2,0)");
}

// A truncated program block throws at the read past its end, after what came before was shown; a
// missing combo block throws before any call.
TEST_F(RecordDisplay, AShortOrMissingBlockRaisesAtTheFirstBadRead) {
    // 300 bytes: layer A and the name are there, layer B is not.
    program().SetData(slice(pblock, 0, 300));
    EXPECT_THROW(program().Display(), OutOfBlockError);
    EXPECT_FALSE(Declarations::GONOT);
    // Layer A was shown in full, so the last call is panel 0's voice, and the label was already
    // set.
    EXPECT_EQ(views->log.back(), "PEA0.Disp_Voice(2,184)");
    EXPECT_EQ(program().BnPr, "A:001");

    views->log.clear();
    // With Data null, the combo throws MissingObjectError before any view is called.
    combo().Data = nullptr;
    PM::Layer_ID = 512;
    EXPECT_THROW(combo().Display(), MissingObjectError);
    EXPECT_FALSE(Declarations::GONOT);
    EXPECT_TRUE(views->log.empty());

    // On the sequencer panel the steps shown before the bad byte stay shown.
    views->log.clear();
    // 900 bytes reach voice 4's offset 768 plus steps 120 to 131 (768 + 131 = 899), so the last
    // slider redraw is 11.
    combo().SetData(slice(cblock, 0, 900));  // voice 4's steps 120-131 only
    PM::Layer_ID = 1280;
    Declarations::Panel_Mode = 1;
    EXPECT_THROW(combo().Display(), OutOfBlockError);
    EXPECT_FALSE(Declarations::GONOT);
    EXPECT_EQ(views->log.back(), "SQQ.Set_SeqSlider(11)");
}

TEST_F(RecordDisplay, PanelsKeepTheirOwnCopies) {
    // Flipping one byte in each layer after Display must not change the copies the panels
    // received.
    program().Display();
    (*program().Data)[5] ^= 0xFF;
    (*program().Data)[205] ^= 0xFF;
    EXPECT_EQ(views->pea[0]->voices.at(0), slice(pblock, 0, 184));
    EXPECT_EQ(views->pea[1]->voices.at(0), slice(pblock, 200, 184));
}

// Displaying on the sequencer panel routes steps through SEQ_Parameter, yet nothing may be sent,
// and no view may be called while idle.
TEST_F(RecordDisplay, NothingIsEchoedWhileTheSequencerPanelTakesTheSteps) {
    PM::Doviz_Mode = PM::kProgramMode;
    PM::Layer_ID = 0;
    Declarations::Panel_Mode = 1;
    program().Display();
    EXPECT_TRUE(midi.sent().empty());
    EXPECT_EQ(views->idleCalls, 0);
    // The same step routed outside Display does go out: the check above can fail.
    PM::SEQ_Parameter(0, 3, 60);
    EXPECT_FALSE(midi.sent().empty());
}

}  // namespace
}  // namespace vx
