// A parameter change from a control or the instrument: which edit-buffer byte
// changes, which views are told, and which NRPN leaves, in every mode; and
// what is refused whole.
#include <gtest/gtest.h>

#include <memory>

#include "librarian/module_list.h"
#include "midi/midi_intake.h"
#include "midi/midi_module.h"
#include "midi/status_lines.h"
#include "params/declaration_module.h"
#include "params/declarations.h"
#include "params/edit_state.h"
#include "params/parameter_routing.h"
#include "params/program_module.h"
#include "params/seq_module.h"
#include "performance/key_piano_module.h"
#include "support/intake_fixture.h"
#include "support/recording_views.h"
#include "support/services_fixture.h"
#include "support/simulated_instrument.h"
#include "sysex/map_module.h"
#include "widgets/parameter_control/zvk_con.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;
using test::CallLog;

// Checks how a parameter change travels. Program_Module::PRG_Parameter and SEQ_Parameter each
// write one byte into the four program edit buffers or the combo buffer, log the expected calls on
// RecordingViews, and put NRPNs on the fixture's MIDI loopback, in program, combo and multi mode.
// Every case snapshots all five buffers before the call and compares the whole set after it, so a
// write to any other byte also fails. The Declarations::GONOT flag and Declarations::BusyScope
// stand for the busy state, in which a change is stored but not sent. Later tests drive a ZvkCon
// knob through the installed routing, and feed an NRPN from the SimulatedInstrument through the
// intake.
constexpr int P = Program_Module::kProgramMode;
constexpr int C = Program_Module::kComboMode;
constexpr int M = Program_Module::kMultiMode;
constexpr int kNone = -1;

// An NRPN as sentNrpns decodes it. The defaulted == lets whole vectors be compared with EXPECT_EQ,
// and operator<< below makes a failing comparison print channel, number and value.
struct Nrpn {
    int channel, number, value;
    bool operator==(const Nrpn&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Nrpn& n) {
    return os << "ch" << n.channel << " " << n.number << "=" << n.value;
}

// The wire number MapModule gives an editor offset. The cases build their expected NRPN numbers
// from it rather than from literals, so they follow the map; layer and voice bases are added on
// top, e.g. pmap(5) + 200 for layer B.
int pmap(int offset) { return static_cast<int>(*MapModule::pmapAt(offset)); }

class ParameterRouting : public test::ServicesFixture {
protected:
    // Each program buffer is 400 bytes and the combo buffer 1024, enough for every byte a case
    // touches (the highest is 951 in the combo). The labels at P_LIB index 3 and C_LIB index 0 are
    // the texts the category cases expect in LCD_M_Set_Cat. Doviz_Mode starts in program mode for
    // tests that never set it.
    void SetUp() override {
        ServicesFixture::SetUp();
        resetAll();
        Declarations::InitFlags();
        Program_Module::Doviz_Mode = P;
        for (int i = 0; i < 4; ++i) DM::T4_PRGE[i].SetData(Bytes(400, 0));
        DM::T4_CMBE.SetData(Bytes(1024, 0));
        Module_List::P_LIB.Cat_Label[3] = "Bass";
        Module_List::C_LIB.Cat_Label[0] = "None";
        views = std::make_unique<test::RecordingViews>();
        instrument = std::make_unique<test::SimulatedInstrument>(midi, clock);
        instrument->connectEditor();
    }
    // Tears down in the reverse order of SetUp, instrument before views. It then clears the shared
    // state again so no static value reaches the next test.
    void TearDown() override {
        instrument.reset();
        views.reset();
        resetAll();
        ServicesFixture::TearDown();
    }
    static void resetAll() { test::resetIntakeState(); }

    // Every NRPN the editor put on the wire, from its controller quadruples.
    std::vector<Nrpn> sentNrpns() const {
        std::vector<Nrpn> out;
        const auto& s = midi.sent();
        // Reads the sent messages in groups of four controllers: 99 and 98 carry the number's high
        // and low seven bits, 6 and 38 the value's. For example {B0 99 0}{B0 98 5}{B0 6 0}{B0 38
        // 64} becomes channel 0, number 5, value 64. The channel is the low nibble of the first
        // status byte.
        for (std::size_t i = 0; i + 3 < s.size(); i += 4) {
            const int ch = s[i][0] & 0x0F;
            EXPECT_EQ(s[i][1], 99);
            EXPECT_EQ(s[i + 1][1], 98);
            EXPECT_EQ(s[i + 2][1], 6);
            EXPECT_EQ(s[i + 3][1], 38);
            out.push_back({ch, s[i][2] * 128 + s[i + 1][2], s[i + 2][2] * 128 + s[i + 3][2]});
        }
        // The loop skips a trailing group of fewer than four messages, so only this check catches
        // one.
        EXPECT_EQ(s.size() % 4, 0u);
        return out;
    }
    // The edit buffers as they stand: program buffers 0-3, then the combo buffer.
    static std::vector<Bytes> buffers() {
        std::vector<Bytes> out;
        // A buffer without data becomes an empty entry so the comparison still works.
        for (auto& p : DM::T4_PRGE) out.push_back(p.Data ? *p.Data : Bytes{});
        out.push_back(DM::T4_CMBE.Data ? *DM::T4_CMBE.Data : Bytes{});
        return out;
    }

    std::unique_ptr<test::RecordingViews> views;
    std::unique_ptr<test::SimulatedInstrument> instrument;
};

TEST_F(ParameterRouting, AChangeIsStoredShownAndSentAsItsNrpn) {
    struct Case {
        const char* what;
        // part picks the program edit buffer in multi mode, n is the editor parameter number and v
        // the value. panelMode 1 sends the program display to the sequencer-layout view EAsm
        // instead of PEA0.
        int mode, panelMode, part, n, v;
        bool busy;
        int buffer;  // 0-3 program edit buffer of that part, 4 the combo buffer
        int byte;
        CallLog shown;
        int nrpn;  // kNone: nothing sent
    };
    // In combo mode n counts from 512, one 256-wide block per voice, and the stored byte is n -
    // 512; so 870 lands at byte 358 and is shown by voice 2's CEA1. The sequencer view gets the
    // offset inside the block plus the block base, so 870 appears as Display_Voice(102,64,768) and
    // goes out as pmap(102) + 768. In program and multi mode layer B is offset + 200, so multi
    // part 1's 301 is tempo 101 of base 200.
    const Case cases[] = {
        {"layer A sound", P, 0, 0, 5, 64, false, 0, 5, {"PEA0.Disp_Param(5,64,0,1)"}, pmap(5)},
        {"layer B sound", P, 0, 0, 205, 64, false, 0, 205, {"PEA1.Disp_Param(205,64,0,1)"}, pmap(5) + 200},
        {"tempo also on the sequencer panel",
         P,
         0,
         0,
         101,
         64,
         false,
         0,
         101,
         {"PEA0.Disp_Param(101,64,0,1)", "SQQ.Display_Voice(101,64,0)"},
         pmap(101)},
        {"category goes out unmapped",
         P,
         0,
         0,
         117,
         3,
         false,
         0,
         117,
         {"PEA0.LCD_M_Set_Cat(Bass,1)", "SQQ.Display_Voice(117,3,0)"},
         117},
        {"offset 115 is stored and sent as itself",
         P,
         0,
         0,
         115,
         64,
         false,
         0,
         115,
         {"SQQ.Display_Voice(115,64,0)"},
         115},
        {"offset 99 is below the sequencer panel's range",
         P,
         0,
         0,
         99,
         64,
         false,
         0,
         99,
         {"PEA0.Disp_Param(99,64,0,1)", "PEA1.Disp_Param(99,64,0,1)"},
         pmap(99)},
        {"busy: stored and shown, not sent", P, 0, 0, 5, 64, true, 0, 5, {"PEA0.Disp_Param(5,64,0,1)"}, kNone},
        {"sequencer layout", P, 1, 0, 5, 64, false, 0, 5, {"EAsm.Disp_Param(5,64,0,1)"}, pmap(5)},
        {"combo category at byte 117",
         C,
         0,
         0,
         629,
         3,
         false,
         4,
         117,
         {"CEA0.LCD_M_Set_Cat(None,1)", "SQQ.Display_Voice(117,3,512)"},
         629},
        {"voice 2 clock divide",
         C,
         0,
         0,
         870,
         64,
         false,
         4,
         358,
         {"CEA1.Disp_Param(870,64,0,1)", "SQQ.Display_Voice(102,64,768)"},
         pmap(102) + 768},
        {"voice 4 sound", C, 0, 0, 1285, 64, false, 4, 773, {"CEA3.Disp_Param(1285,64,0,1)"}, pmap(5) + 1280},
        {"multi part 2", M, 0, 2, 20, 64, false, 2, 20, {"MEA2.Disp_Param(20,64,2,1)"}, pmap(20)},
        {"multi layer B tempo",
         M,
         0,
         1,
         301,
         64,
         false,
         1,
         301,
         {"MEA1.Disp_Param(301,64,1,1)", "SQQ.Display_Voice(101,64,200)"},
         pmap(101) + 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Program_Module::Doviz_Mode = c.mode;
        Declarations::Panel_Mode = c.panelMode;
        Declarations::GONOT = c.busy;
        views->log.clear();
        midi.clearSent();
        auto expected = buffers();
        // Only the case's byte may differ from the snapshot; every other byte of all five buffers
        // must stay as it was.
        expected[static_cast<std::size_t>(c.buffer)][static_cast<std::size_t>(c.byte)] = static_cast<std::uint8_t>(c.v);

        Program_Module::PRG_Parameter(c.part, c.n, c.v);

        EXPECT_EQ(buffers(), expected);
        EXPECT_EQ(views->log, c.shown);
        std::vector<Nrpn> nrpns;
        // Expected on channel 0, with the case's value unchanged.
        if (c.nrpn != kNone) nrpns.push_back({0, c.nrpn, c.v});
        EXPECT_EQ(sentNrpns(), nrpns);
        EXPECT_EQ(Declarations::GONOT, c.busy);  // the routing never changes the flag
    }
}

TEST_F(ParameterRouting, ChangesOutsideTheCurrentModeAreRefusedWhole) {
    struct Case {
        const char* what;
        int mode;
        long long part, n, v;
    } const cases[] = {
        {"part 4", P, 4, 5, 64},
        {"part -1", M, -1, 5, 64},
        {"part 4 in combo", C, 4, 520, 64},
        {"n 1536", C, 0, 1536, 64},
        {"n 511 in combo", C, 0, 511, 64},
        {"program number in combo", C, 0, 5, 64},
        {"n 400 in multi", M, 0, 400, 64},
        {"n 400 in program", P, 0, 400, 64},
        {"combo number in program", P, 0, 600, 64},
        {"negative n", P, 0, -1, 64},
        {"value 300", P, 0, 5, 300},
        {"value -1", C, 0, 520, -1},
        {"14-bit value", M, 0, 5, 16000},
    };
    // Byte 5 holds 7, so a refused case can neither write its value there nor clear the byte
    // without the comparison noticing.
    DM::T4_PRGE[0].Data->at(5) = 7;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Program_Module::Doviz_Mode = c.mode;
        const auto before = buffers();
        Program_Module::PRG_Parameter(c.part, c.n, c.v);
        EXPECT_EQ(buffers(), before);
        EXPECT_TRUE(views->log.empty());
        EXPECT_TRUE(midi.sent().empty());
    }
    // A block cut short (a 384-byte program) refuses its missing bytes.
    DM::T4_PRGE[0].SetData(Bytes(384, 0));
    Program_Module::Doviz_Mode = P;
    // Offset 390 lies past the 384 bytes. The buffer must keep its size rather than grow to take
    // the byte.
    Program_Module::PRG_Parameter(0, 390, 5);
    EXPECT_EQ(DM::T4_PRGE[0].Data->size(), 384u);
    EXPECT_TRUE(midi.sent().empty());
    // Refused steps.
    for (auto [base, step, v] : {std::tuple{200, 64, 5}, {200, -1, 5}, {100, 3, 5}, {0, 3, 300}}) {
        const auto before = buffers();
        Program_Module::SEQ_Parameter(base, step, v);
        EXPECT_EQ(buffers(), before);
    }
    EXPECT_TRUE(views->log.empty());
    EXPECT_TRUE(midi.sent().empty());
    // No step was redrawn either, so the slider values stay all zero.
    EXPECT_EQ(Seq_Module::SEQ_PARM, (std::array<int, 64>{}));
}

TEST_F(ParameterRouting, AStepIsStoredAlwaysButRedrawnOnlyWhenItsBlockIsShown) {
    // A program step's byte is base + 120 + step, so 200, 17 lands at 337. A combo step's byte is
    // base - 512 + 120 + step, so voice 2's step 5 lands at 381 and voice 4's step 63 at 951.
    // layer is the block the panel shows, set through Layer_ID.
    struct Case {
        const char* what;
        int layer, base, step, v;
        bool busy;
        int buffer, byte;
        bool shown;
    } const cases[] = {
        {"layer B shown", 200, 200, 17, 60, false, 0, 337, true},
        {"layer A shown", 0, 200, 17, 60, false, 0, 337, false},
        {"voice 2 shown", 768, 768, 5, 9, false, 4, 381, true},
        {"voice 1 shown, voice 4 step", 512, 1280, 63, 9, false, 4, 951, false},
        {"busy", 0, 0, 0, 9, true, 0, 120, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Program_Module::Layer_ID = c.layer;
        Declarations::GONOT = c.busy;
        // Cleared for each case so the check below sees only this call's slider value.
        Seq_Module::SEQ_PARM = {};
        views->log.clear();
        midi.clearSent();
        auto expected = buffers();
        expected[static_cast<std::size_t>(c.buffer)][static_cast<std::size_t>(c.byte)] = static_cast<std::uint8_t>(c.v);

        Program_Module::SEQ_Parameter(c.base, c.step, c.v);

        EXPECT_EQ(buffers(), expected);
        // A step is redrawn only when Layer_ID equals its base. The busy case still redraws
        // because its layer and base are both 0.
        EXPECT_EQ(Seq_Module::SEQ_PARM[static_cast<std::size_t>(c.step)], c.shown ? c.v : 0);
        EXPECT_EQ(views->log, c.shown ? CallLog{"SQQ.Set_SeqSlider(" + std::to_string(c.step) + ")"} : CallLog{});
        std::vector<Nrpn> nrpns;
        // The NRPN number is the step's parameter number, base + 120 + step, whichever block is
        // shown; only the busy state stops it.
        if (!c.busy) nrpns.push_back({0, c.base + 120 + c.step, c.v});
        EXPECT_EQ(sentNrpns(), nrpns);
    }
}

TEST_F(ParameterRouting, TheSimulatedInstrumentKeepsEachStepItIsSentInItsEditBuffer) {
    struct Case {
        const char* what;
        int base, step, v;
        bool combo;
        std::size_t byte;
    } const cases[] = {
        {"layer A, first step", 0, 0, 41, false, 120},
        {"layer B, last step", 200, 63, 42, false, 383},
        {"voice 1", 512, 5, 43, true, 125},
        {"voice 4, last step", 1280, 63, 44, true, 951},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Copies of the instrument's buffers with only the step's byte changed. That byte is base
        // + 120 + step for a program and base - 512 + 120 + step for a combo, e.g. 512, step 5 at
        // 125.
        Bytes program = instrument->programEdit, combo = instrument->comboEdit;
        (c.combo ? combo : program)[c.byte] = static_cast<std::uint8_t>(c.v);

        // The step reaches the instrument over the loopback. The check covers both of its buffers,
        // so a step landing in the wrong one fails.
        Program_Module::SEQ_Parameter(c.base, c.step, c.v);

        EXPECT_EQ(instrument->programEdit, program);
        EXPECT_EQ(instrument->comboEdit, combo);
    }
}

TEST_F(ParameterRouting, TurningAControlReachesTheInstrumentForEveryLinkedLayerOrVoice) {
    // Connects ZvkCon changes to the parameter routing before the knob is made. The knob is
    // parameter 20 with range 0-127.
    Program_Module::installRouting();
    ZvkCon knob;
    knob.InitParams(20, "Osc Mix", 0, 127, ZvkCon::kKnob, 0, 30, 1);

    // Program mode, layers linked, on part 0's channel.
    Key_Piano_Module::MIDI_CH[0] = 4;
    // Linking part 0's layers makes one turn reach layer A (20) and layer B (220), both on
    // MIDI_CH[0] = 4.
    Program_Module::SyncV[0] = true;
    knob.L_ID = 0;
    knob.A_ValueChanged(70);
    EXPECT_EQ(sentNrpns(), (std::vector<Nrpn>{{4, pmap(20), 70}, {4, pmap(20) + 200, 70}}));
    EXPECT_EQ(DM::T4_PRGE[0].Data->at(20), 70);
    EXPECT_EQ(DM::T4_PRGE[0].Data->at(220), 70);

    // Combo mode, voice 2's panel with voice 4 linked.
    midi.clearSent();
    Program_Module::Doviz_Mode = C;
    Program_Module::SyncV = {false, false, false, true};
    // L_ID 768 is voice 2's block, and linking voice 4 adds a copy at 1280. They are stored at 768
    // - 512 + 20 = 276 and 1280 - 512 + 20 = 788.
    knob.L_ID = 768;
    knob.A_ValueChanged(71);
    EXPECT_EQ(sentNrpns(), (std::vector<Nrpn>{{4, pmap(20) + 768, 71}, {4, pmap(20) + 1280, 71}}));
    EXPECT_EQ(DM::T4_CMBE.Data->at(276), 71);
    EXPECT_EQ(DM::T4_CMBE.Data->at(788), 71);

    // Busy: stored, nothing leaves.
    midi.clearSent();
    // Holds the busy state to the end of the test. The change is still stored at byte 276.
    Declarations::BusyScope busy;
    knob.A_ValueChanged(72);
    EXPECT_TRUE(midi.sent().empty());
    EXPECT_EQ(DM::T4_CMBE.Data->at(276), 72);
}

TEST_F(ParameterRouting, AChangeFromTheInstrumentLandsInTheEditBufferWithoutEcho) {
    // The incoming message is NRPN 5 (0 * 128 + 5) with value 64 on channel 0. toEditor gives the
    // editor offset that wire number 5 belongs to.
    MIDI_Module::installIntake();
    const int internal = static_cast<int>(*MapModule::toEditor(5));
    instrument->send(Bytes{0xB0, 99, 0, 0xB0, 98, 5, 0xB0, 6, 0, 0xB0, 38, 64});
    // Advances the simulated clock so the intake processes the bytes.
    clock.advance(5);
    EXPECT_EQ(DM::T4_PRGE[0].Data->at(static_cast<std::size_t>(internal)), 64);
    EXPECT_EQ(views->log, (CallLog{"PEA0.Disp_Param(" + std::to_string(internal) + ",64,0,1)"}));
    // Nothing goes back out, so a change from the instrument is not echoed, and the busy flag is
    // clear again afterwards.
    EXPECT_TRUE(midi.sent().empty());
    EXPECT_FALSE(Declarations::GONOT);
}

}  // namespace
}  // namespace vx
