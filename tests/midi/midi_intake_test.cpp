/*
 * Tests the Synth port intake. installIntake routes packets from the joined source into
 * MIDI_Module, which reassembles SysEx into whole messages for MIDIExclRec, turns NRPN controller
 * sequences into changes queued in PRMC, and arms a 1 ms timer. The intake also applies bank
 * select and program change according to Doviz_Mode, mirrors notes on the part's channel and
 * enters notes in the step editor. SetUp resets all four modules, replaces the hooks with
 * recorders and joins the "Doviz" source, so tests read outcomes from handedOver, lamps, keys,
 * steps, timerRuns and PRMC.
 */
#include "midi/midi_intake.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

#include "editor/module_conf.h"
#include "midi/midi_module.h"
#include "params/declarations.h"
#include "params/program_module.h"
#include "performance/key_piano_module.h"
#include "support/services_fixture.h"
#include "support/simulated_instrument.h"

namespace vx {
namespace {

using ColEntry = ColClass::Entry;

// An edit-buffer dump as the instrument sends it: 444 bytes, F0 ... F7.
Bytes editBufferDump(std::uint8_t fill = 0x11) {
    Bytes m(444, fill);
    m[0] = 0xF0;
    m[1] = 0x01;
    m[2] = 0x26;
    m[3] = 0x03;
    // (i * 7 + fill) & 0x7F keeps every body byte below 0x80, so no F0 or F7 falls inside the
    // dump; with fill 0x11, byte 4 is 28 + 17 = 0x2D.
    for (std::size_t i = 4; i + 1 < m.size(); ++i) m[i] = static_cast<std::uint8_t>((i * 7 + fill) & 0x7F);
    m.back() = 0xF7;
    return m;
}

// Cuts m into consecutive slices, taking the sizes in turn and repeating the last; it needs at
// least one size. With {1, 50, 7, 200, 2} a 444-byte dump gives 1, 50, 7 and 200 bytes, then 93
// pieces of 2.
std::vector<Bytes> pieces(const Bytes& m, std::vector<std::size_t> sizes) {
    std::vector<Bytes> out;
    std::size_t at = 0, i = 0;
    while (at < m.size()) {
        std::size_t n = std::min(sizes[std::min(i++, sizes.size() - 1)], m.size() - at);
        out.emplace_back(m.begin() + static_cast<std::ptrdiff_t>(at), m.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    }
    return out;
}

std::vector<Bytes> then(std::vector<Bytes> first, const std::vector<Bytes>& next) {
    first.insert(first.end(), next.begin(), next.end());
    return first;
}

Bytes join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

class IntakeTest : public test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        MIDI_Module::reset();
        Program_Module::reset();
        Key_Piano_Module::reset();
        Module_Conf::reset();
        auto& h = MIDI_Module::hooks;
        h.MIDIExclRec = [this](const Bytes& m) { handedOver.push_back(m); };
        h.Trigger_IN = [this] { ++lamps; };
        h.NoteON_tm = [this](int n) { keys.push_back("on " + std::to_string(n)); };
        h.NoteOFF_tm = [this](int n) { keys.push_back("off " + std::to_string(n)); };
        h.ChangeByKey = [this](int n) { steps.push_back(n); };
        h.PArMIDITimer_Action = [this] { timerRuns.push_back(clock.nowMs()); };
        source = midi.addSource("Doviz");
        midi.connectInput(InputPort::Synth, source);
        MIDI_Module::installIntake();
    }
    void TearDown() override {
        MIDI_Module::reset();
        Program_Module::reset();
        Key_Piano_Module::reset();
        Module_Conf::reset();
        Declarations::reset();
        ServicesFixture::TearDown();
    }

    // Each packet as a read event of its own, as most back ends deliver them.
    void receive(const std::vector<Bytes>& packets) {
        for (auto& p : packets) midi.inject(source, p);
    }

    // Copies the queued changes out of PRMC, oldest first.
    std::vector<ColEntry> queued() const {
        std::vector<ColEntry> out;
        for (std::int64_t i = 0; i < MIDI_Module::PRMC.Count(); ++i) out.push_back(MIDI_Module::PRMC.entry(i));
        return out;
    }

    int source = -1;
    std::vector<Bytes> handedOver;
    int lamps = 0;
    std::vector<std::string> keys;
    std::vector<int> steps;
    std::vector<std::int64_t> timerRuns;
};

TEST_F(IntakeTest, SysexIsHandedOverWholeOnceWhateverThePacketsLookLike) {
    const Bytes a = editBufferDump(0x11);
    const Bytes b = editBufferDump(0x22);
    const Bytes half(a.begin(), a.begin() + 200);
    Bytes endless{0xF0};
    endless.insert(endless.end(), 70000, 0x05);
    struct Case {
        const char* name;
        std::vector<Bytes> packets;
        std::vector<Bytes> expected;
    };
    std::vector<Case> cases = {
        {"one packet", {a}, {a}},
        {"3-byte pieces", pieces(a, {3}), {a}},
        {"12-byte pieces", pieces(a, {12}), {a}},
        {"uneven pieces", pieces(a, {1, 50, 7, 200, 2}), {a}},
        {"F0 arriving mid-message", then({half}, pieces(b, {100})), {b}},
        {"continuation before any F0", {{0x01, 0x02, 0xF7}, a}, {a}},
        {"two messages in one packet", {join({a, b})}, {a, b}},
        {"stray F7 after a hand-over", {a, {0xF7}, {0x05, 0xF7}}, {a}},
        {"real time between the pieces",
         [&] {
             // Clock, start and stop bytes between the pieces of the dump do not end the SysEx
             // collection.
             auto p = pieces(a, {100});
             p.insert(p.begin() + 1, Bytes{0xF8});
             p.insert(p.begin() + 3, Bytes{0xFA});
             p.insert(p.begin() + 4, Bytes{0xFC});
             return p;
         }(),
         {a}},
        {"a stream past the cap is dropped up to the next F0",
         then(then(pieces(endless, {1000}), {{0x01, 0xF7}}), {b}),
         {b}},
        {"F0 inside a continuation starts a new message",
         {half, join({{0x01, 0xF7}, b})},
         {join({half, {0x01, 0xF7}}), b}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears any half-collected message, so each case starts from an empty collection.
        MIDI_Module::MIDIMes.clear();
        handedOver.clear();
        receive(c.packets);
        ASSERT_EQ(handedOver.size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(handedOver[i], c.expected[i]) << "message " << i;
        // No case may leave a collection open, or the next one would inherit it.
        EXPECT_FALSE(MIDI_Module::MIDIMes.inSysex()) << "collection left open";
    }
}

TEST_F(IntakeTest, SysexPiecesInOneListAreAssembledToo) {
    const Bytes a = editBufferDump();
    // All the pieces come in one packet list instead of one read each.
    midi.inject(source, pieces(a, {12}));
    ASSERT_EQ(handedOver.size(), 1u);
    EXPECT_EQ(handedOver[0], a);
}

TEST_F(IntakeTest, NrpnInOnePacketQueuesOneChangeAndLightsNoLamp) {
    receive({{0xB0, 0x63, 0x00, 0xB0, 0x62, 0x05, 0xB0, 0x06, 0x00, 0xB0, 0x26, 0x40}});
    // MSB 0 and LSB 5 make parameter 0 * 128 + 5 = 5, and data 0 and 0x40 make value 64, on
    // channel 0. A packet carrying several controller messages lights no lamp.
    EXPECT_EQ(queued(), (std::vector<ColEntry>{{5, 64, 0}}));
    EXPECT_EQ(MIDI_Module::PAR_ON, 1);
    EXPECT_EQ(lamps, 0);
    clock.advance(1);
    EXPECT_EQ(timerRuns, (std::vector<std::int64_t>{1}));
}

TEST_F(IntakeTest, NrpnInFourPacketsQueuesTheSameChangeAndLightsTheLampFourTimes) {
    receive({{0xB0, 0x63, 0x00}, {0xB0, 0x62, 0x05}, {0xB0, 0x06, 0x00}, {0xB0, 0x26, 0x40}});
    EXPECT_EQ(queued(), (std::vector<ColEntry>{{5, 64, 0}}));
    // Each three-byte packet lights the lamp once.
    EXPECT_EQ(lamps, 4);
}

TEST_F(IntakeTest, NrpnRegistersAreSharedByAllChannelsAndNeverReset) {
    receive({{0xB0, 0x26, 0x11}});  // 38 alone after start-up
    receive({{0xB0, 99, 0x02}, {0xB0, 98, 0x03}, {0xB0, 6, 0x01}, {0xB2, 38, 0x7F}});
    receive({{0xB5, 38, 0x00}});  // reuses the registers on another channel
    // The lone 38 uses the zeroed registers: parameter 0, value 0x11. Then 99 = 2, 98 = 3 and 6 =
    // 1 give parameter 259 and value 1 * 128 + 127 = 255 on channel 2. The 38 on channel 5 reuses
    // them for value 128.
    EXPECT_EQ(queued(), (std::vector<ColEntry>{{0, 0x11, 0}, {2 * 128 + 3, 128 + 127, 2}, {2 * 128 + 3, 128, 5}}));
}

TEST_F(IntakeTest, SepMessTakesOnlyWholeControllerMessages) {
    // 62 05 follows without a status byte, so it is not taken and LSB stays 0.
    receive({{0xB0, 0x63, 0x07, 0x62, 0x05}});  // running status: only 99 is taken
    EXPECT_EQ(MIDI_Module::PAR_MSB, 7);
    EXPECT_EQ(MIDI_Module::PAR_LSB, 0);
    receive({{0xB0, 0x62, 0x05, 0xB0, 0x26}});  // trailing partial message is ignored
    EXPECT_EQ(MIDI_Module::PAR_LSB, 5);
    EXPECT_EQ(MIDI_Module::PRMC.Count(), 0);
    EXPECT_EQ(lamps, 0);
    // Controller 7 queues nothing. 38 with data MSB 0 queues value 1 on channel 3, for parameter 7
    // * 128 + 5 from the registers already set, and the trailing B3 20 is dropped.
    receive({{0xB3, 0x07, 0x40, 0xB3, 0x26, 0x01, 0xB3, 0x20}});
    EXPECT_EQ(queued(), (std::vector<ColEntry>{{7 * 128 + 5, 1, 3}}));
}

TEST_F(IntakeTest, AFullQueueDropsTheNewestChangeAndTheRestOfThePacketIsStillHandled) {
    Bytes flood;
    // 2005 messages overflow the queue. Entry 2000 still holds the 2001st value (2000 & 0x7F =
    // 80), so the newest are dropped, and the 99 after the flood still sets the MSB.
    for (int i = 0; i < 2005; ++i) flood.insert(flood.end(), {0xB0, 38, static_cast<std::uint8_t>(i & 0x7F)});
    flood.insert(flood.end(), {0xB0, 99, 0x33});
    receive({flood});
    EXPECT_EQ(MIDI_Module::PRMC.Count(), ColClass::kCapacity);
    EXPECT_EQ(MIDI_Module::PRMC.entry(2000).B, 2000 & 0x7F);
    EXPECT_EQ(MIDI_Module::PAR_MSB, 0x33);
}

TEST_F(IntakeTest, BankSelectAndProgramChangePickTheCurrentSelectionPerMode) {
    struct Case {
        int mode;
        std::vector<Bytes> packets;
        int bank, program, combo, parOn;
        bool timer;
    };
    // As the table shows, PAR_ON ends as 2 after a change in mode 48, 3 in mode 49 and 1 after an
    // NRPN. Mode 100 takes neither bank nor program, and in mode 48 a program change on channel 5
    // (0xC4) is taken too.
    const Case cases[] = {
        {48, {{0xB0, 32, 2}}, 2, 0, 0, 2, true},
        {48, {{0xB0, 32, 4}}, 1, 0, 0, 0, false},  // no bank 4: ignored
        {48, {{0xB0, 0, 3}}, 1, 0, 0, 0, false},   // bank select high byte is ignored
        {48, {{0xC0, 10}}, 1, 10, 0, 2, true},
        {48, {{0xB0, 32, 2}, {0xC4, 10}}, 2, 10, 0, 2, true},
        {49, {{0xB0, 32, 2}}, 0, 0, 0, 3, true},
        {49, {{0xC0, 77}}, 1, 0, 77, 3, true},
        {100, {{0xB0, 32, 2}, {0xC0, 10}}, 1, 0, 0, 0, false},
        // The last writer wins: a program change after an NRPN, and the reverse.
        {48, {{0xB0, 38, 1}, {0xC0, 9}}, 1, 9, 0, 2, true},
        {48, {{0xC0, 9}, {0xB0, 38, 1}}, 1, 9, 0, 1, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", first packet " << int(c.packets[0][0]));
        Program_Module::Doviz_Mode = c.mode;
        // Every case starts from bank 1, programs 0 and PAR_ON 0, whatever the previous case left.
        Program_Module::Cur_SBn = 1;
        Program_Module::Cur_SPr = Program_Module::Cur_CPr = 0;
        MIDI_Module::PAR_ON = 0;
        timerRuns.clear();
        receive(c.packets);
        EXPECT_EQ(Program_Module::Cur_SBn, c.bank);
        EXPECT_EQ(Program_Module::Cur_SPr, c.program);
        EXPECT_EQ(Program_Module::Cur_CPr, c.combo);
        EXPECT_EQ(MIDI_Module::PAR_ON, c.parOn);
        // Advancing 5 ms fires the 1 ms timer if the case armed it.
        clock.advance(5);
        EXPECT_EQ(timerRuns.size(), c.timer ? 1u : 0u);
    }
}

TEST_F(IntakeTest, TheReceivedChangeTimerRunsOnce1msAfterTheLastStart) {
    receive({{0xB0, 38, 1}});
    // advance(0) fires nothing. The program change at time 0 re-arms the timer for 1 ms, so it
    // runs once at 1 and not again.
    clock.advance(0);
    receive({{0xC0, 3}});  // restarts it before it fired
    EXPECT_TRUE(timerRuns.empty());
    clock.advance(1);
    EXPECT_EQ(timerRuns, (std::vector<std::int64_t>{1}));
    clock.advance(10);
    EXPECT_EQ(timerRuns.size(), 1u);
}

TEST_F(IntakeTest, NotesAreMirroredOnThePartsChannelAndEnteredOnAnyChannel) {
    receive({{0x90, 60, 100}});  // keyboard never opened, step editor closed
    EXPECT_TRUE(keys.empty());
    EXPECT_TRUE(steps.empty());

    Key_Piano_Module::VPiano_Win = true;
    Module_Conf::SeqEdit_Win = true;
    // Only channel 1 is mirrored: 60 on, velocity 0 on 64 as off, and 60 off. The step editor
    // takes note-ons on any channel.
    receive({{0x90, 60, 100}, {0x93, 62, 100}, {0x90, 64, 0}, {0x80, 60, 0}, {0x83, 62, 0}});
    EXPECT_EQ(keys, (std::vector<std::string>{"on 60", "off 64", "off 60"}));
    EXPECT_EQ(steps, (std::vector<int>{60, 62}));  // velocity 0 enters nothing

    keys.clear();
    Key_Piano_Module::MIDI_CH[0] = 3;  // the part now plays on channel 4
    receive({{0x90, 61, 1}, {0x93, 62, 1}});
    EXPECT_EQ(keys, (std::vector<std::string>{"on 62"}));
}

TEST_F(IntakeTest, TheInLampFollowsTheFirstByte) {
    struct Case {
        Bytes packet;
        bool lit;
    };
    // Channel messages and the F0 that opens SysEx light the lamp. Real-time and system common
    // bytes, loose data bytes and F7 do not.
    const Case cases[] = {
        {{0xB0, 7, 100}, true},
        {{0xB0, 99, 0, 0xB0, 98, 0}, false},
        {{0xC0, 1}, true},
        {{0x80, 60, 0}, true},
        {{0x90, 60, 1}, true},
        {{0xF8}, false},
        {{0xFA}, false},
        {{0xFC}, false},
        {{0xF0, 0x01, 0x26}, true},
        {{0x01, 0x02}, false},
        {{0xF7}, false},
        {{0xA0, 60, 10}, true},
        {{0xD0, 10}, true},
        {{0xE0, 0, 64}, true},
        {{0xF1, 1}, false},
        {{0xF2, 0, 0}, false},
        {{0xF6}, false},
        {{0xF9}, false},
        {{0xFB}, false},
        {{0xFE}, false},
        {{0xFF}, false},
    };
    for (auto& c : cases) {
        lamps = 0;
        receive({c.packet});
        EXPECT_EQ(lamps, c.lit ? 1 : 0) << "first byte " << std::hex << int(c.packet[0]);
    }
}

TEST_F(IntakeTest, ShortAndMalformedPacketsAreIgnored) {
    Program_Module::Doviz_Mode = 48;
    Key_Piano_Module::VPiano_Win = true;
    Module_Conf::SeqEdit_Win = true;
    // A data position holding 0x80 or above, or a message cut short, makes the packet change
    // nothing.
    receive({{}, {0xB0, 38}, {0xB0}, {0xC0}, {0x90, 0x3C}, {0x80}, {0xB0, 38, 0x80}, {0xC0, 0x90}, {0x90, 60, 0xF7}});
    EXPECT_EQ(MIDI_Module::PRMC.Count(), 0);
    EXPECT_EQ(MIDI_Module::PAR_ON, 0);
    EXPECT_EQ(Program_Module::Cur_SPr, 0);
    EXPECT_TRUE(keys.empty());
    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(handedOver.empty());
}

TEST_F(IntakeTest, RandomPacketListsNeverCrashOrReadPastAPacket) {
    // The fixed seed keeps the 400 rounds the same on each run.
    std::mt19937 rng(20240611);
    Program_Module::Doviz_Mode = 48;
    Key_Piano_Module::VPiano_Win = true;
    Module_Conf::SeqEdit_Win = true;
    for (int round = 0; round < 400; ++round) {
        std::vector<Bytes> list(rng() % 5);
        for (auto& p : list) {
            p.resize(rng() % 14);
            // About a third of the bytes are status bytes. Half the packets are then forced to
            // start with a status from B0 to FF.
            for (auto& b : p) b = static_cast<std::uint8_t>(rng() % 3 == 0 ? 0x80 + rng() % 0x80 : rng() % 0x80);
            if (!p.empty() && rng() % 2) p[0] = static_cast<std::uint8_t>(0xB0 + rng() % 0x50);
        }
        midi.inject(source, list);
        clock.advance(1);
    }
    // Whatever came in, each message handed over is framed by F0 and F7, the queue stays within
    // capacity and the bank stays between 0 and 3.
    for (auto& m : handedOver) {
        EXPECT_EQ(m.front(), 0xF0);
        EXPECT_EQ(m.back(), 0xF7);
    }
    EXPECT_LE(MIDI_Module::PRMC.Count(), ColClass::kCapacity);
    EXPECT_GE(Program_Module::Cur_SBn, 0);
    EXPECT_LE(Program_Module::Cur_SBn, 3);
}

TEST_F(IntakeTest, AFailureInTheCodecEndsOnlyThatPacketList) {
    const Bytes a = editBufferDump();
    MIDI_Module::hooks.MIDIExclRec = [this](const Bytes& m) {
        handedOver.push_back(m);
        // The codec throws only on the first hand-over, so only the first list is cut short.
        if (handedOver.size() == 1) throw std::runtime_error("codec failed");
    };
    // The exception does not escape inject. The 38 after the dump in the same list is dropped, and
    // the collection is closed.
    EXPECT_NO_THROW(midi.inject(source, std::vector<Bytes>{a, {0xB0, 38, 1}}));
    EXPECT_EQ(MIDI_Module::PRMC.Count(), 0);  // dropped with the rest of the list
    EXPECT_FALSE(MIDI_Module::MIDIMes.inSysex());
    // The next list is handled in full: a second hand-over and one queued change.
    midi.inject(source, std::vector<Bytes>{a, {0xB0, 38, 1}});
    EXPECT_EQ(handedOver.size(), 2u);
    EXPECT_EQ(MIDI_Module::PRMC.Count(), 1);
}

TEST_F(IntakeTest, PollMarksTheSetupWindowOffLineThenRequestsTheGlobals) {
    // The SysEx header must be set up before Poll builds its request.
    Declarations::InitFlags();  // the SysEx header
    std::vector<std::string> order;
    MIDI_Module::hooks.SetOffLine = [&] { order.push_back("off line"); };
    int out = midi.addDestination("Doviz", [&](const Bytes&) { order.push_back("sent"); });
    midi.connectOutput(out);
    MIDI_Module::Poll();
    // The setup window is marked off line before the request goes out.
    EXPECT_EQ(order, (std::vector<std::string>{"off line", "sent"}));
    EXPECT_EQ(midi.sent(), (std::vector<Bytes>{{0xF0, 0x01, 0x26, 0x0E, 0xF7}}));
}

TEST_F(IntakeTest, KeyboardPacketsNeverReachTheSysexCollection) {
    std::vector<std::vector<Bytes>> kbd;
    // Keyboard lists go to the KbdRead hook and never reach the SysEx collection, even when they
    // hold a whole dump.
    MIDI_Module::hooks.KbdRead = [&](const std::vector<Bytes>& l) { kbd.push_back(l); };
    int keys = midi.addSource("keys");
    midi.connectInput(InputPort::Keyboard, keys);
    midi.inject(keys, editBufferDump());
    EXPECT_TRUE(handedOver.empty());
    EXPECT_EQ(kbd.size(), 1u);
}

TEST_F(IntakeTest, EndToEndADumpInPiecesThenAKnobTurnedOnTheInstrument) {
    test::SimulatedInstrument synth(midi, clock, "Doviz Synth");
    synth.connectEditor();
    const Bytes dump = synth.programEditDump();
    ASSERT_EQ(dump.size(), 444u);
    for (auto& p : pieces(dump, {12})) midi.inject(synth.source(), p);
    // The dump arrives in 12-byte reads, then one NRPN list: 99 = 0 and 98 = 114 select parameter
    // 114, and data 0 and 3 set value 3 on channel 0.
    midi.inject(synth.source(), std::vector<Bytes>{{0xB0, 99, 0}, {0xB0, 98, 114}, {0xB0, 6, 0}, {0xB0, 38, 3}});
    // 10 ms lets the 1 ms timer fire once after the last change.
    clock.advance(10);
    ASSERT_EQ(handedOver.size(), 1u);
    EXPECT_EQ(handedOver[0], dump);
    EXPECT_EQ(queued(), (std::vector<ColEntry>{{114, 3, 0}}));
    EXPECT_EQ(timerRuns.size(), 1u);
}

}  // namespace
}  // namespace vx
