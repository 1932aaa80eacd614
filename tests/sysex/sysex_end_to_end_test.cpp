// The editor's SysEx road against the simulated instrument on the loopback
// MIDI system, on virtual time: requests leave, answers come back through the
// intake and the dispatcher, and the on-line lamp shows the outcome.
#include <gtest/gtest.h>

#include "midi/midi_intake.h"
#include "midi/midi_output.h"
#include "midi/vuv_midi_module.h"
#include "support/record_blocks.h"
#include "support/simulated_instrument.h"
#include "sysex/codec_fixture.h"
#include "sysex/zzzzz.h"

namespace vx {
namespace {

using VUV_MIDI_Module::Dump_Request;

// Adds a simulated instrument on the fixture's midi and clock, and puts recorders in place of the
// dump intakes, so a test sees which intake each answer reached.
class EndToEnd : public test::CodecTest {
protected:
    void SetUp() override {
        CodecTest::SetUp();
        MIDI_Module::installIntake();
        synthInstrument.connectEditor();
        // rec makes a handler that appends (tag, message) to arrived; a separate tag per intake
        // tells a dump landing in the edit intake from one landing in the stored-slot intake.
        auto rec = [this](const char* who) { return [this, who](const Bytes& m) { arrived.push_back({who, m}); }; };
        Program_Module::dumpIntake = {rec("program"), rec("program edit"), rec("combo"), rec("combo edit")};
        PGlobals_Module::hooks.Main_Dump = rec("globals");
    }
    void TearDown() override {
        // Clears the input handler before the base teardown, so nothing more reaches the recorders
        // that capture this fixture.
        midi.setInputHandler({});
        CodecTest::TearDown();
    }
    test::SimulatedInstrument synthInstrument{midi, clock};
    std::vector<std::pair<std::string, Bytes>> arrived;
};

TEST_F(EndToEnd, EachRequestIsAnsweredAndReachesItsIntake) {
    struct Case {
        long long code, first, second;
        const char* who;
        std::function<Bytes()> expected;
    };
    // expected runs only after the clock has moved, and gives the instrument's own dump for the
    // same slot, e.g. programDump(2, 7) for first 2 and second 7.
    const Case cases[] = {
        {6, 0, 0, "program edit", [&] { return synthInstrument.programEditDump(); }},
        {5, 2, 7, "program", [&] { return synthInstrument.programDump(2, 7); }},
        {56, 0, 0, "combo edit", [&] { return synthInstrument.comboEditDump(); }},
        {33, 0, 127, "combo", [&] { return synthInstrument.comboDump(127); }},
        {14, 0, 0, "globals", [&] { return synthInstrument.globalDump(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who);
        arrived.clear();
        lampPaints.clear();
        const std::int64_t start = clock.nowMs();
        Dump_Request(c.code, c.first, c.second);
        clock.advance(1000);
        ASSERT_EQ(arrived.size(), 1u);
        EXPECT_EQ(arrived[0].first, c.who);
        EXPECT_EQ(arrived[0].second, c.expected());
        ASSERT_EQ(lampPaints.size(), 1u);
        // A single paint, 500 ms after the request: the on-line outcome is settled halfway through
        // the 1000 ms advance.
        EXPECT_EQ(lampPaints[0], (Paint{start + 500, "ON-LINE"}));
        EXPECT_FALSE(Declarations::GONOT);
    }
    // Five requests and five messages heard: no request went out twice.
    EXPECT_EQ(synthInstrument.received().size(), 5u);
}

TEST_F(EndToEnd, TheEditBufferDumpArrivesWhole) {
    Dump_Request(6, 0, 0);
    clock.advance(1000);
    ASSERT_EQ(arrived.size(), 1u);
    // 444 bytes is the whole message; UnPackE must recover exactly the instrument's stored edit
    // program from it.
    EXPECT_EQ(arrived[0].second.size(), 444u);
    T4_Program p;
    p.UnPackE(arrived[0].second);
    EXPECT_EQ(*p.Data, synthInstrument.programEdit);
}

TEST_F(EndToEnd, ASilentInstrumentLeavesTheLampOffLine) {
    synthInstrument.silent = true;
    Dump_Request(6, 0, 0);
    clock.advance(1000);
    EXPECT_TRUE(arrived.empty());
    // With no answer the lamp still gets one paint at 500 ms, now OFF-LINE; here the clock started
    // at 0.
    EXPECT_EQ(lampPaints, (std::vector<Paint>{{500, "OFF-LINE"}}));
    EXPECT_EQ(synthInstrument.received().size(), 1u);  // it heard the request
}

TEST_F(EndToEnd, AModeSwitchOnTheInstrumentSwitchesTheEditorAndNothingGoesBack) {
    Program_Module::Doviz_Mode = Program_Module::kMultiMode;
    synthInstrument.sendMode(test::SimulatedInstrument::kProgramMode);
    EXPECT_EQ(Program_Module::Doviz_Mode, Program_Module::kProgramMode);
    synthInstrument.sendMode(test::SimulatedInstrument::kComboMode);
    EXPECT_EQ(Program_Module::Doviz_Mode, Program_Module::kComboMode);
    EXPECT_EQ(Program_Module::Layer_ID, 512);
    clock.advance(1000);
    // A second later nothing has gone out and the lamp is still on-line, so mode messages from the
    // instrument draw no reply.
    EXPECT_TRUE(midi.sent().empty());
    EXPECT_TRUE(on_line_module::ON_LINE);
}

TEST_F(EndToEnd, DumpsSentInPacedPiecesLandInTheInstrument) {
    // The program comes back as bytes 0-383 whole, only bit 7 of byte 384, and zeros from 385 on,
    // which is what kept builds; the 1024-byte combo comes back whole.
    const Bytes pblock = test::counting(400, 3);
    const auto program = test::withBlock<T4_Program>(pblock);
    const auto combo = test::withBlock<T4_Combo>(test::counting(1024, 4));
    MIDI_Module::Send_sysex(true, ZZZZZ::Format_Doviz_Program(program, 1, 3));
    MIDI_Module::Send_sysex(true, ZZZZZ::Format_Doviz_Program_Edit(program));
    MIDI_Module::Send_sysex(true, ZZZZZ::Format_Doviz_Combo(combo, 0, 9));
    MIDI_Module::Send_sysex(true, ZZZZZ::Format_Doviz_Combo_Edit(combo));
    EXPECT_GT(midi.sent().size(), 4u);  // in pieces
    Bytes kept = pblock;
    kept[384] &= 0x80;
    std::fill(kept.begin() + 385, kept.end(), 0);
    EXPECT_EQ(synthInstrument.programs[1][3], kept);
    EXPECT_EQ(synthInstrument.programEdit, kept);
    EXPECT_EQ(synthInstrument.combos[9], *combo.Data);
    EXPECT_EQ(synthInstrument.comboEdit, *combo.Data);
    // Dump sends are not requests: no on-line test.
    EXPECT_FALSE(clock.isActive(EditX::TimerONLINE));
}

TEST_F(EndToEnd, AnIdentityReplyNamesTheInstrument) {
    // 0x41 and 0x12 show in the caption as versions 4.1 and 1.2, one digit per nibble.
    synthInstrument.sendIdentityReply(0x26, 0x41, 0x12);
    EXPECT_EQ(MIDI_IO::MIDI_IO().StatC.caption,
              " VUV - Doviz Desktop- Main Software version: 4.1 Voice Software version: 1.2");
    EXPECT_EQ(MIDI_Module::Win_MIDI_IO, 1);
    EXPECT_TRUE(dialogs.asked().empty());
}

}  // namespace
}  // namespace vx
