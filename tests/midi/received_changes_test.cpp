/*
 * Tests how channel messages from the instrument (NRPN parameter changes, bank selects and program
 * changes) are applied to the program and combo edit buffers without anything being sent back.
 * Some tests call FirePar directly. Others pass packets through SysexFilter into a queue, which a
 * timer run drains when the clock advances. The fixture fills the banks T4_PROG and T4_COMB with
 * distinct counting patterns so loads can be told apart, zeroes the edit buffers and logs view
 * calls in order. The checks cover routing by number, mode and channel, arrival order, failing
 * changes, arrivals during a run and the GONOT busy flag.
 */
#include "midi/received_changes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "midi/midi_intake.h"
#include "midi/midi_module.h"
#include "midi/status_lines.h"
#include "params/declaration_module.h"
#include "params/declarations.h"
#include "params/program_module.h"
#include "performance/key_piano_module.h"
#include "support/recording_views.h"
#include "support/services_fixture.h"
#include "support/simulated_instrument.h"
#include "support/transport_state.h"

namespace vx {
namespace {

using namespace Program_Module;
using Declaration_Module::T4_CMBE;
using Declaration_Module::T4_COMB;
using Declaration_Module::T4_PRGE;
using Declaration_Module::T4_PROG;

// Byte i is (3i + seed) masked to 7 bits, so every byte stays a valid data byte. With seed 5 the
// block starts 5, 8, 11. Blocks with different seeds differ, which shows which bank entry was
// loaded.
Bytes counting(std::size_t n, std::uint8_t seed) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>((i * 3 + seed) & 0x7F);
    return b;
}

// The four controllers of one change from the instrument, as one packet.
Bytes nrpnPacket(int channel, int number, int value) {
    // 0xB0 plus the channel is a control-change status. Controllers 99 and 98 carry the NRPN
    // number's high and low 7 bits, and 6 and 38 carry the value's. For example, number 205 is
    // sent as 1 and 77, and value 'X' (88) as 0 and 88.
    auto st = static_cast<std::uint8_t>(0xB0 + channel);
    return {st, 99, static_cast<std::uint8_t>(number / 128), st, 98, static_cast<std::uint8_t>(number % 128),
            st, 6,  static_cast<std::uint8_t>(value / 128),  st, 38, static_cast<std::uint8_t>(value % 128)};
}

class ReceivedChanges : public test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        test::resetTransportState();
        Doviz_Mode = kProgramMode;
        // Edit buffers start zeroed, so the only nonzero bytes after a change are the ones it
        // wrote.
        for (auto& e : T4_PRGE) e.SetData(Bytes(400, 0));
        T4_CMBE.SetData(Bytes(1024, 0));
        for (std::size_t bank = 0; bank < 4; ++bank)
            for (std::size_t p = 0; p < 128; ++p) T4_PROG[bank][p].SetData(counting(400, std::uint8_t(bank * 40 + p)));
        for (std::size_t c = 0; c < 128; ++c) T4_COMB[0][c].SetData(counting(1024, std::uint8_t(c)));
        // An output must be connected so that midi.sent() can catch any echo to the instrument.
        midi.connectOutput(midi.addDestination("synth"));
        views = std::make_unique<test::RecordingViews>(log);
    }
    void TearDown() override {
        // The views are released before Declaration_Module is reset and the services are torn
        // down.
        views.reset();
        Declaration_Module::reset();
        ServicesFixture::TearDown();
    }
    // Runs fn once, at the first received-status line: inside the queue run,
    // before its next yield.
    void atFirstStatusLine(std::function<void()> fn) {
        auto done = std::make_shared<bool>(false);  // the notifier calls a copy of the listener
        notifier.subscribe([this, fn, done](const Notice& n) {
            // Reacts only to the received-status topic, and only once, because done is shared by
            // every copy of the listener.
            if (n.topic != TMAIN::kStatRTopic || *done) return;
            *done = true;
            // Deferring fn with a zero-delay single shot makes it run at the queue run's next
            // yield, not inside the notification.
            clock.singleShot(0, fn);
        });
    }
    // What the synthesizer port hands the intake, then the timer's run.
    void receive(const std::vector<Bytes>& packets) {
        // Nothing is applied here. Tests must advance the clock so the timer run drains what
        // SysexFilter queued.
        for (auto& p : packets) MIDI_Module::SysexFilter(p);
    }

    std::vector<std::string> log;  // view calls, in order
    std::unique_ptr<test::RecordingViews> views;
};

// FirePar is called with GONOT set, so nothing echoes. Each case resets the edit buffers, then
// expects either one byte set to 9 or no change, as listed. Program mode maps NRPN 5 to byte 6,
// 118 to byte 99 and 205 to byte 206. Combo mode maps 517 to byte 6 and 1463 to byte 951. A number
// meant for the other mode writes nothing.
TEST_F(ReceivedChanges, EachNumberReachesItsRoutingOrOnlyTheStatusLine) {
    struct Case {
        int mode;
        int number;
        bool combo;
        int byte;  // the edit-buffer byte set to 9, -1 for the status line only
    };
    const Case cases[] = {
        {kProgramMode, 5, false, 6},      // layer A: NRPN 5 is internal 6
        {kProgramMode, 117, false, -1},   // category: no parameter travels there
        {kProgramMode, 118, false, 99},   // split point
        {kProgramMode, 102, false, -1},   // offsets no layer parameter uses
        {kProgramMode, 109, false, -1},   //
        {kProgramMode, 130, false, 130},  // step 10 of layer A
        {kProgramMode, 205, false, 206},  // layer B
        {kProgramMode, 384, false, -1},   // global parameters, also layer B's name characters
        {kProgramMode, 386, false, -1},   //
        {kProgramMode, 190, false, 190},  // a name character
        {kProgramMode, 450, false, -1},   //
        {kProgramMode, 517, false, -1},   // a combo voice: not edited in program mode
        {kComboMode, 517, true, 6},       // voice 1
        {kComboMode, 1463, true, 951},    // step 63 of voice 4
        {kComboMode, 1464, true, 952},    // voice 4's first name character
        {kComboMode, 5, true, -1},        // a program layer: not edited in combo mode
        {kComboMode, 130, true, -1},      //
        {kMultiMode, 205, false, 206},    //
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        Doviz_Mode = c.mode;
        T4_PRGE[0].SetData(Bytes(400, 0));
        T4_CMBE.SetData(Bytes(1024, 0));
        Declarations::GONOT = true;
        MIDI_IO::FirePar(c.number, 9, 0);
        Declarations::GONOT = false;
        // The status line is written for every number, including those that change no byte.
        EXPECT_EQ(TMAIN::StatR, "Rec (" + std::to_string(c.number) + ") Chn: 1  Value: 9");
        Bytes program(400, 0), combo(1024, 0);
        if (c.byte >= 0) (c.combo ? combo : program)[std::size_t(c.byte)] = 9;
        EXPECT_EQ(*T4_PRGE[0].Data, program);
        EXPECT_EQ(*T4_CMBE.Data, combo);
    }
    EXPECT_TRUE(midi.sent().empty());
}

// In program and combo mode, a channel found in MIDI_CH picks that part, and any other channel
// falls back to part 0. In multi mode an unknown channel is dropped: no view call and no byte. For
// example, with channels {5,6,7,8}, channel 8 selects part 3.
TEST_F(ReceivedChanges, TheChannelPicksThePartAndMultiModeDropsUnknownChannels) {
    struct Case {
        int mode;
        std::array<int, 4> channels;
        int received;
        int part;  // -1: not applied
    };
    const Case cases[] = {
        {kProgramMode, {0, 1, 2, 3}, 0, 0}, {kProgramMode, {0, 1, 2, 3}, 2, 2}, {kProgramMode, {0, 1, 2, 3}, 9, 0},
        {kProgramMode, {5, 6, 7, 8}, 8, 3}, {kProgramMode, {5, 6, 7, 8}, 0, 0}, {kComboMode, {0, 1, 2, 3}, 3, 3},
        {kComboMode, {5, 6, 7, 8}, 1, 0},   {kMultiMode, {0, 1, 2, 3}, 1, 1},   {kMultiMode, {0, 1, 2, 3}, 9, -1},
        {kMultiMode, {5, 6, 7, 8}, 7, 2},   {kMultiMode, {5, 6, 7, 8}, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " ch " + std::to_string(c.received));
        Doviz_Mode = c.mode;
        std::copy(c.channels.begin(), c.channels.end(), Key_Piano_Module::MIDI_CH.begin());
        for (auto& e : T4_PRGE) e.SetData(Bytes(400, 0));
        log.clear();
        Declarations::GONOT = true;
        const bool combo = c.mode == kComboMode;
        // In combo mode, NRPN 5 is sent at 512 + 5, which is combo voice 1.
        const int number = combo ? 512 + 5 : 5;
        MIDI_IO::FirePar(number, 33, c.received);
        Declarations::GONOT = false;
        EXPECT_EQ(TMAIN::StatR,
                  "Rec (" + std::to_string(number) + ") Chn: " + std::to_string(c.received + 1) + "  Value: 33");
        if (c.part < 0) {
            EXPECT_TRUE(log.empty());
        } else {
            // Every view is told the part the change is for.
            const std::string panel = combo ? "CEA0" : c.mode == kMultiMode ? "MEA" + std::to_string(c.part) : "PEA0";
            // The view gets number + 1 as the parameter, the value, and the part the change is
            // for.
            EXPECT_EQ(log, (std::vector<std::string>{panel + ".Disp_Param(" + std::to_string(number + 1) + ",33," +
                                                     std::to_string(c.part) + ",1)"}));
        }
        // Only the chosen part's program buffer gets byte 6. Combo changes touch no program
        // buffer.
        for (int p = 0; p < 4; ++p) EXPECT_EQ(T4_PRGE[std::size_t(p)].Data->at(6), !combo && p == c.part ? 33 : 0);
    }
}

// The full path is used: the packet goes through SysexFilter and the timer run. The value 'X' (88)
// replaces the first name character, so "Warm Pad" becomes "Xarm Pad", padded to 16. Combo voices
// sit 256 NRPN numbers apart, so 768 + 184 writes combo byte 256 + 184. Number 384 is also a
// global parameter, so it renames nothing.
TEST_F(ReceivedChanges, ANameCharacterFromTheInstrumentRenamesTheEditBufferAtEveryBaseButLayerB) {
    struct Case {
        int mode;
        int channel;
        int number;
        int part;           // the program edit buffer renamed, -1 none
        int comboByte;      // the combo edit-buffer byte set, -1 none
        const char* shown;  // the view call, "" none
    };
    const Case cases[] = {
        {kProgramMode, 0, 184, 0, -1, "PEA0.LCD_M_Set_Prg(Xarm Pad        ,1)"},
        {kMultiMode, 1, 184, 1, -1, "MEA1.LCD_M_Set_Prg(Xarm Pad        ,1)"},
        {kComboMode, 0, 512 + 184, -1, 184, "CEA0.LCD_M_Set_Prg(Xarm Pad        ,1)"},
        {kComboMode, 0, 768 + 184, -1, 256 + 184, "CEA1.LCD_M_Set_Prg(Xoice 2         ,1)"},
        {kComboMode, 0, 1024 + 184, -1, 512 + 184, "CEA2.LCD_M_Set_Prg(Xoice 3         ,1)"},
        {kComboMode, 0, 1280 + 184, -1, 768 + 184, "CEA3.LCD_M_Set_Prg(Xoice 4         ,1)"},
        {kProgramMode, 0, 200 + 184, -1, -1, ""},  // also the instrument's global parameters
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        Doviz_Mode = c.mode;
        for (auto& e : T4_PRGE) {
            e.SetData(Bytes(400, 0));
            e.SetName("Warm Pad");
        }
        T4_CMBE.SetData(Bytes(1024, 0));
        T4_CMBE.SetName("Warm Pad");
        // Voices 2 to 4 are named at offsets 768, 1024 and 1280. Their names show in the expected
        // LCD calls.
        for (int v = 2; v <= 4; ++v) T4_CMBE.SetVoiceName(512 + 256 * (v - 1), "Voice " + std::to_string(v));
        // The combo buffer is copied after naming, so the expected bytes include the voice names.
        const Bytes combo = *T4_CMBE.Data;
        log.clear();

        receive({nrpnPacket(c.channel, c.number, 'X')});
        clock.advance(1);

        EXPECT_EQ(TMAIN::StatR,
                  "Rec (" + std::to_string(c.number) + ") Chn: " + std::to_string(c.channel + 1) + "  Value: 88");
        for (int p = 0; p < 4; ++p)
            EXPECT_EQ(T4_PRGE[std::size_t(p)].Name(), p == c.part ? "Xarm Pad        " : "Warm Pad        ");
        Bytes expected = combo;
        if (c.comboByte >= 0) expected[std::size_t(c.comboByte)] = 'X';
        EXPECT_EQ(*T4_CMBE.Data, expected);
        EXPECT_EQ(log, c.shown[0] ? std::vector<std::string>{c.shown} : std::vector<std::string>{});
    }
    EXPECT_TRUE(midi.sent().empty());  // nothing goes back to the instrument
}

TEST_F(ReceivedChanges, AQueueRunAppliesChangesInArrivalOrderWithoutEchoing) {
    // 300 % 256 is 44. All three changes are applied in arrival order in one run.
    receive({nrpnPacket(0, 5, 64), nrpnPacket(0, 0, 10), nrpnPacket(0, 205, 300 % 256)});
    clock.advance(1);
    EXPECT_EQ(log, (std::vector<std::string>{"PEA0.Disp_Param(6,64,0,1)", "PEA0.Disp_Param(0,10,0,1)",
                                             "PEA1.Disp_Param(206,44,0,1)"}));
    // After the run the queue PRMC is empty, PAR_ON and GONOT are back to zero, and the status
    // line shows the last change.
    EXPECT_EQ(MIDI_Module::PRMC.Count(), 0);
    EXPECT_FALSE(Declarations::GONOT);
    EXPECT_EQ(MIDI_Module::PAR_ON, 0);
    EXPECT_TRUE(midi.sent().empty());
    EXPECT_EQ(TMAIN::StatR, "Rec (205) Chn: 1  Value: 44");
}

TEST_F(ReceivedChanges, AFailingChangeIsDroppedAndTheRunGoesOn) {
    // The subscriber throws only on the status line for value 2. That change's view call is lost
    // while the changes before and after it are still applied.
    notifier.subscribe([](const Notice& n) {
        if (n.topic == TMAIN::kStatRTopic && n.text.find("Value: 2") != std::string::npos)
            throw std::runtime_error("status line gone");
    });
    receive({nrpnPacket(0, 5, 1), nrpnPacket(0, 5, 2), nrpnPacket(0, 6, 3)});
    clock.advance(1);
    EXPECT_EQ(log, (std::vector<std::string>{"PEA0.Disp_Param(6,1,0,1)", "PEA0.Disp_Param(7,3,0,1)"}));
    EXPECT_EQ(MIDI_Module::PRMC.Count(), 0);
    EXPECT_FALSE(Declarations::GONOT);
    // A later batch is applied normally, so the failure left the queue and flags in a usable
    // state.
    receive({nrpnPacket(0, 5, 4)});
    clock.advance(1);
    EXPECT_EQ(log.back(), "PEA0.Disp_Param(6,4,0,1)");
    EXPECT_TRUE(midi.sent().empty());
}

TEST_F(ReceivedChanges, ChangesArrivingDuringTheRunAreAppliedByIt) {
    // The change received during the run is queued behind the two already there, and the same run
    // applies it last.
    atFirstStatusLine([this] { receive({nrpnPacket(0, 0, 7)}); });
    receive({nrpnPacket(0, 5, 64), nrpnPacket(0, 6, 1)});
    clock.advance(1);
    EXPECT_EQ(log, (std::vector<std::string>{"PEA0.Disp_Param(6,64,0,1)", "PEA0.Disp_Param(7,1,0,1)",
                                             "PEA0.Disp_Param(0,7,0,1)"}));
    EXPECT_EQ(MIDI_Module::PRMC.Count(), 0);
    // The run leaves the queue empty and the timer handle zero.
    EXPECT_EQ(MIDI_Module::PArMIDITimer, 0u);  // switched off: nothing left for a second run
}

TEST_F(ReceivedChanges, ABusyFlagClearedDuringAYieldDoesNotLetChangesEcho) {
    // GONOT is cleared in the middle of the run, yet none of the three changes is sent back to the
    // instrument.
    atFirstStatusLine([] { Declarations::GONOT = false; });  // another routine's clean-up
    receive({nrpnPacket(0, 5, 64), nrpnPacket(0, 6, 1), nrpnPacket(0, 7, 2)});
    clock.advance(1);
    EXPECT_EQ(log, (std::vector<std::string>{"PEA0.Disp_Param(6,64,0,1)", "PEA0.Disp_Param(7,1,0,1)",
                                             "PEA0.Disp_Param(8,2,0,1)"}));
    EXPECT_TRUE(midi.sent().empty());
    EXPECT_FALSE(Declarations::GONOT);
}

TEST_F(ReceivedChanges, AProgramChangeLoadsTheEditorsCopyOfTheSelectedProgram) {
    // Controller 32 selects bank 2 and program change 10 then loads that bank entry. BnPr shows
    // bank 2 as "C" and program 10 counted from 1 as "011".
    receive({{0xB0, 32, 2}, {0xC0, 10}});
    clock.advance(1);
    EXPECT_EQ(*T4_PRGE[0].Data, *T4_PROG[2][10].Data);
    // The pointers differ, so editing the buffer cannot change the stored program.
    EXPECT_NE(T4_PRGE[0].Data, T4_PROG[2][10].Data);  // a copy, not the bank's block
    EXPECT_EQ(T4_PRGE[0].BnPr, "C:011");              // shown
    EXPECT_FALSE(Declarations::GONOT);
    EXPECT_TRUE(midi.sent().empty());
}

// In combo mode the bank byte 3 is not used: combo 7 is loaded from T4_COMB[0], it shows as "008",
// and Cur_SBn ends at 0.
TEST_F(ReceivedChanges, AProgramChangeInComboModeLoadsTheCombo) {
    Doviz_Mode = kComboMode;
    receive({{0xB0, 32, 3}, {0xC0, 7}});
    clock.advance(1);
    EXPECT_EQ(*T4_CMBE.Data, *T4_COMB[0][7].Data);
    EXPECT_EQ(T4_CMBE.BnPr, "008");
    EXPECT_EQ(Cur_SBn, 0);
}

TEST_F(ReceivedChanges, ChangesAndLoadsWithinOneMillisecondAreServedInArrivalOrder) {
    // A change, then a program change: the change lands on the old program,
    // which the load then replaces.
    receive({nrpnPacket(0, 5, 64), {0xC0, 10}});
    clock.advance(1);
    EXPECT_EQ(TMAIN::StatR, "Rec (5) Chn: 1  Value: 64");
    EXPECT_EQ(*T4_PRGE[0].Data, *T4_PROG[0][10].Data);
    EXPECT_EQ(T4_PRGE[0].BnPr, "A:011");

    // A program change, then a change: the change lands on the new program.
    receive({{0xC0, 20}, nrpnPacket(0, 5, 99)});
    clock.advance(1);
    Bytes expected = *T4_PROG[0][20].Data;
    expected[6] = 99;
    EXPECT_EQ(*T4_PRGE[0].Data, expected);
    EXPECT_EQ(T4_PRGE[0].BnPr, "A:021");
    // The change went to the loaded copy; the stored program's byte 6 is untouched.
    EXPECT_NE(T4_PROG[0][20].Data->at(6), 99);
    EXPECT_EQ(MIDI_Module::LoadPending, 0);
    EXPECT_FALSE(Declarations::GONOT);
    EXPECT_TRUE(midi.sent().empty());
}

// A current bank of 6 is outside banks 0 to 3, so the program change loads nothing and BnPr stays
// empty.
TEST_F(ReceivedChanges, ABankOutsideTheFourIsNeverLoaded) {
    Bytes before = *T4_PRGE[0].Data;
    Cur_SBn = 6;  // set by no intake, but never trusted
    receive({{0xC0, 3}});
    clock.advance(1);
    EXPECT_EQ(*T4_PRGE[0].Data, before);
    EXPECT_TRUE(T4_PRGE[0].BnPr.empty());
}

// The simulated instrument sends each controller as its own message: 0x63/0x62 give NRPN 0/5 and
// 0x06/0x26 give value 0/0x40, which is 64. installIntake connects its port to the intake, and
// advancing the clock runs the queue.
TEST_F(ReceivedChanges, EndToEndTheInstrumentsKnobAndProgramSelectionReachTheEditBuffer) {
    test::SimulatedInstrument synth(midi, clock);
    synth.connectEditor();
    MIDI_Module::installIntake();

    synth.send({0xB0, 0x63, 0x00});
    synth.send({0xB0, 0x62, 0x05});
    synth.send({0xB0, 0x06, 0x00});
    synth.send({0xB0, 0x26, 0x40});
    clock.advance(5);
    EXPECT_EQ(T4_PRGE[0].Data->at(6), 64);
    EXPECT_EQ(TMAIN::StatR, "Rec (5) Chn: 1  Value: 64");
    EXPECT_TRUE(midi.sent().empty());
    // The instrument received no channel messages back from the editor.
    EXPECT_TRUE(synth.channelMessages().empty());

    // Bank 2 then program 10 loads the same copy as in the program-change test above.
    synth.send({0xB0, 0x20, 0x02});
    synth.send({0xC0, 0x0A});
    clock.advance(5);
    EXPECT_EQ(*T4_PRGE[0].Data, *T4_PROG[2][10].Data);
    EXPECT_TRUE(midi.sent().empty());
}

}  // namespace
}  // namespace vx
