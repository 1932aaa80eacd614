/*
 * Tests MIDI_Module::Send_Command and the sysex output path against recording fixtures.
 * SendCommand logs status notices, panel display calls and every outgoing wire message into one
 * ordered list, so each test compares the whole sequence at once; the nrpn helper builds the four
 * controller messages expected for one parameter. The arpeggiator and sequencer cases check that
 * switching one on first sends 0 to its partner, zeroes one byte of the program or combo edit
 * buffer and redraws that panel. OutputEndToEnd sends a combo dump in pieces and one parameter
 * change to a simulated instrument and checks what it stored and heard.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "midi/midi_module.h"
#include "midi/midi_output.h"
#include "midi/status_lines.h"
#include "params/declaration_module.h"
#include "params/declarations.h"
#include "params/parameter_display.h"
#include "params/program_module.h"
#include "performance/key_piano_module.h"
#include "records/record_errors.h"
#include "support/recording_views.h"
#include "support/services_fixture.h"
#include "support/simulated_instrument.h"
#include "support/transport_state.h"
#include "sysex/zzzzz.h"

namespace vx {
namespace {

// Formats bytes as upper-case hex pairs separated by single spaces, with no leading space, so
// {0xB0, 0x63, 0x02} becomes "B0 63 02".
std::string hex(const Bytes& b) {
    std::string s;
    for (auto x : b) {
        // Four chars hold a space, two hex digits and the terminating zero.
        char buf[4];
        std::snprintf(buf, sizeof buf, s.empty() ? "%02X" : " %02X", x);
        s += buf;
    }
    return s;
}

// One log of everything that happens, in order: status text, display calls
// (with the edit-buffer byte as it stands at that moment) and the wire.
class SendCommand : public test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        test::resetTransportState();
        // Both edit buffers start filled with 1s, so a switch-off shows up as the single 0 byte a
        // test looks for.
        Declaration_Module::T4_PRGE[0].SetData(Bytes(400, 1));
        Declaration_Module::T4_CMBE.SetData(Bytes(1024, 1));
        // The destination's callback appends each outgoing message to the shared log, interleaving
        // wire traffic with status and view entries in the order they happen.
        midi.connectOutput(midi.addDestination("synth", [this](const Bytes& b) { log.push_back("wire " + hex(b)); }));
        notifier.subscribe([this](const Notice& n) {
            if (n.topic == TMAIN::kStatPTopic) log.push_back("status " + n.text);
        });
        views = std::make_unique<test::RecordingViews>(log);
    }
    void TearDown() override {
        // The recording views are dropped before the module state is reset, so they stop logging
        // into a log that is about to go.
        views.reset();
        Declaration_Module::reset();
        ServicesFixture::TearDown();
    }
    // Expected wire lines for one NRPN: CC 99 and 98 carry the parameter number's high and low 7
    // bits, CC 6 and 38 the value's; for example 300 gives CC 99 = 2 and CC 98 = 44.
    static std::vector<std::string> nrpn(int number, int value, int channel = 0) {
        auto cc = [&](int c, int v) {
            return "wire " + hex(Bytes{std::uint8_t(0xB0 + channel), std::uint8_t(c), std::uint8_t(v)});
        };
        return {cc(99, number / 128), cc(98, number % 128), cc(6, value / 128), cc(38, value % 128)};
    }

    std::vector<std::string> log;  // status, view calls and the wire, in order
    std::unique_ptr<test::RecordingViews> views;
};

TEST_F(SendCommand, SwitchingAnArpeggiatorOrSequencerOnSwitchesItsPartnerOffFirst) {
    struct Case {
        int number;
        bool combo;
        std::size_t clearedByte;
        int displayNumber;
        int partnerNrpn;
    };
    // Each even number pairs with the next odd one as its partner. For a program switch the
    // display number equals the cleared byte (100 clears 106, 101 clears 104); for a combo switch
    // the cleared byte is the display number less 512, so 868 shows 874 and clears 362 of the
    // combo buffer.
    const Case cases[] = {
        {100, false, 106, 106, 101},   {101, false, 104, 104, 100},   {300, false, 306, 306, 301},
        {301, false, 304, 304, 300},   {612, true, 106, 618, 613},    {613, true, 104, 616, 612},
        {868, true, 362, 874, 869},    {869, true, 360, 872, 868},    {1124, true, 618, 1130, 1125},
        {1125, true, 616, 1128, 1124}, {1380, true, 874, 1386, 1381}, {1381, true, 872, 1384, 1380},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        // Buffers and log are refilled for each case, so one case's cleared byte cannot leak into
        // the next.
        Declaration_Module::T4_PRGE[0].SetData(Bytes(400, 1));
        Declaration_Module::T4_CMBE.SetData(Bytes(1024, 1));
        log.clear();

        MIDI_Module::Send_Command(c.number, 1);

        // The panel of the switch's block shows the 0.
        const std::string panel = c.combo ? "CEA" + std::to_string((c.displayNumber - 512) / 256)
                                          : "PEA" + std::to_string(c.displayNumber / 200);
        // The log must show the status first, then the redraw of the zeroed field, then the
        // partner's off message, and only then the switch's own NRPN.
        std::vector<std::string> expected = {"status Send (" + std::to_string(c.number) + ")  Chn: 1 Value: 1",
                                             panel + ".Disp_Param(" + std::to_string(c.displayNumber) + ",0,0,1)"};
        for (auto& w : nrpn(c.partnerNrpn, 0)) expected.push_back(w);
        for (auto& w : nrpn(c.number, 1)) expected.push_back(w);
        EXPECT_EQ(log, expected);
        // Only that one byte changed.
        Bytes program(400, 1), combo(1024, 1);
        (c.combo ? combo : program)[c.clearedByte] = 0;
        EXPECT_EQ(*Declaration_Module::T4_PRGE[0].Data, program);
        EXPECT_EQ(*Declaration_Module::T4_CMBE.Data, combo);
    }
}

TEST_F(SendCommand, LayerBArpeggiatorOnGoesOutAsTheTwoNrpnsOfTheExample) {
    MIDI_Module::Send_Command(300, 1);
    // Partner 301 goes out first as CC 99 = 2, CC 98 = 0x2D (301 % 128 = 45) with value 0, then
    // 300 as 0x2C (44) with value 1.
    std::vector<Bytes> expected = {{0xB0, 0x63, 0x02}, {0xB0, 0x62, 0x2D}, {0xB0, 0x06, 0x00}, {0xB0, 0x26, 0x00},
                                   {0xB0, 0x63, 0x02}, {0xB0, 0x62, 0x2C}, {0xB0, 0x06, 0x00}, {0xB0, 0x26, 0x01}};
    EXPECT_EQ(midi.sent(), expected);
    EXPECT_EQ((*Declaration_Module::T4_PRGE[0].Data)[306], 0);
}

TEST_F(SendCommand, OtherValuesAndNumbersSwitchNothingOff) {
    // Value 2 or 0, numbers outside the switch pairs (102, 99, 400) and 1382 just past the last
    // pair all send only their own NRPN and touch neither buffer.
    const std::pair<int, int> cases[] = {{100, 2}, {100, 0}, {102, 1}, {99, 1}, {400, 1}, {1382, 1}};
    for (auto [n, v] : cases) {
        SCOPED_TRACE(n);
        log.clear();
        MIDI_Module::Send_Command(n, v);
        std::vector<std::string> expected = {"status Send (" + std::to_string(n) +
                                             ")  Chn: 1 Value: " + std::to_string(v)};
        for (auto& w : nrpn(n, v)) expected.push_back(w);
        EXPECT_EQ(log, expected);
    }
    EXPECT_EQ(*Declaration_Module::T4_PRGE[0].Data, Bytes(400, 1));
    EXPECT_EQ(*Declaration_Module::T4_CMBE.Data, Bytes(1024, 1));
}

TEST_F(SendCommand, StatusTextShowsThePartsChannelFromOne) {
    // Part channel 3 counts from zero: the status text shows it as 4 and every controller message
    // goes out on status byte 0xB3.
    Key_Piano_Module::MIDI_CH[0] = 3;
    MIDI_Module::Send_Command(1380, 1);
    EXPECT_EQ(TMAIN::StatP, "Send (1380)  Chn: 4 Value: 1");
    // Eight messages are the partner's NRPN followed by the switch's own.
    ASSERT_EQ(midi.sent().size(), 8u);
    for (auto& p : midi.sent()) EXPECT_EQ(p[0], 0xB3);
}

TEST_F(SendCommand, TheAlternativeLayoutGetsTheSVariantsOfTheDisplay) {
    // With the alternative panel mode the redraw goes to the EAsm view for both a program switch
    // and a combo switch, with the same display numbers as the PEA and CEA panels.
    Declarations::Panel_Mode = 1;
    views->easm->lid = 0;
    MIDI_Module::Send_Command(101, 1);
    views->easm->lid = 768;
    MIDI_Module::Send_Command(869, 1);
    std::vector<std::string> shown;
    for (const auto& line : log)
        if (line.find(".Disp_Param") != std::string::npos) shown.push_back(line);
    EXPECT_EQ(shown, (std::vector<std::string>{"EAsm.Disp_Param(104,0,0,1)", "EAsm.Disp_Param(872,0,0,1)"}));
}

TEST_F(SendCommand, AMissingEditBufferStopsTheChangeBeforeAnythingIsSent) {
    // An empty program object leaves the edit buffer without data, so Send_Command throws; the
    // status text is already set by then, but nothing reaches the wire.
    Declaration_Module::T4_PRGE[0] = T4_Program{};
    EXPECT_THROW(MIDI_Module::Send_Command(100, 1), MissingObjectError);
    EXPECT_EQ(TMAIN::StatP, "Send (100)  Chn: 1 Value: 1");
    EXPECT_TRUE(midi.sent().empty());
}

}  // namespace
}  // namespace vx

namespace vx {
namespace {

class OutputEndToEnd : public test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        test::resetTransportState();
    }
    void TearDown() override {
        Declaration_Module::reset();
        ServicesFixture::TearDown();
    }
};

TEST_F(OutputEndToEnd, TheInstrumentStoresAComboDumpSentInPiecesAndHearsAParameterChange) {
    test::SimulatedInstrument synth(midi, clock);
    synth.connectEditor();
    MIDI_Module::MIDI_OUT_STRING = midi.destinationName(synth.destination());
    // With three-byte pieces the 1177-byte dump needs 393 sends (392 full pieces plus one of a
    // single byte).
    ASSERT_EQ(MIDI_Module::SysexPieceSize(), 3u);

    T4_Combo combo;
    Bytes block(1024);
    // Each byte is masked to 7 bits, so the block holds only values a sysex body may carry.
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<std::uint8_t>((i * 5 + 3) & 0x7F);
    combo.SetData(block);
    Bytes dump = ZZZZZ::Format_Doviz_Combo(combo, 0, 9);
    ASSERT_EQ(dump.size(), 1177u);
    MIDI_Module::Send_sysex(true, dump);
    EXPECT_EQ(midi.sent().size(), 393u);
    ASSERT_EQ(synth.received().size(), 1u);
    // The instrument reassembles the pieces into the one original message and stores the block in
    // combo slot 9.
    EXPECT_EQ(synth.received()[0], dump);
    EXPECT_EQ(synth.combos[9], block);

    Declaration_Module::T4_PRGE[0].SetData(Bytes(400, 0));
    // Part 0's channel is 2, so the NRPN for parameter 114 arrives on channel 2 as four controller
    // messages.
    Key_Piano_Module::MIDI_CH = {2, 3, 4, 5};
    MIDI_Module::Send_Command(114, 77);
    EXPECT_EQ(synth.nrpnChanges(), (std::vector<test::SimulatedInstrument::Nrpn>{{2, 114, 77}}));
    EXPECT_EQ(synth.channelMessages().size(), 4u);
}

}  // namespace
}  // namespace vx
