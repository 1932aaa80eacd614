// The on-screen keyboard window's logic on virtual time: what its keys and
// wheels send, the slider's targets, the keys lit for incoming notes, and
// note-offs only for the notes it started.
#include "performance/vpiano.h"

#include <cstdio>
#include <set>

#include "midi/midi_intake.h"
#include "midi/midi_module.h"
#include "params/declarations.h"
#include "params/part_channels.h"
#include "params/program_module.h"
#include "support/intake_fixture.h"

namespace vx {
namespace {

namespace KP = Key_Piano_Module;

// Keys as the window would paint them, in order.
class LitKeys : public VPianoView {
public:
    std::vector<std::string> painted;
    std::set<int> lit;
    void PaintKeyDN(int key) override {
        painted.push_back("down " + std::to_string(key));
        lit.insert(key);
    }
    void PaintKeyUP(int key) override {
        painted.push_back("up " + std::to_string(key));
        lit.erase(key);
    }
};

class VirtualKeyboard : public test::ResetStateFixture {
protected:
    void SetUp() override {
        ResetStateFixture::SetUp();
        Declarations::LoadLabels();
        midi.addDestination("Doviz");
        midi.connectOutput(0);
        synth = midi.addSource("Doviz");
        midi.connectInput(InputPort::Synth, synth);
        MIDI_Module::installIntake();
        KP::VPiano_Win = true;
        model = std::make_unique<VPianoModel>(keys);
    }
    void TearDown() override {
        model.reset();
        ResetStateFixture::TearDown();
    }
    // Messages arriving from the synthesizer, in one packet list.
    void arrive(const std::vector<Bytes>& packets) { midi.inject(synth, packets); }

    int synth = 0;
    LitKeys keys;
    std::unique_ptr<VPianoModel> model;
};

struct PlayRow {
    const char* name;
    int transp, key, velocity, channel;
    std::vector<Bytes> sent;  // the key's press, then its release
    const char* status;       // nullptr: none
};

TEST_F(VirtualKeyboard, KeysSendTheirNoteOnThePartsChannelAndNameIt) {
    const std::vector<PlayRow> rows = {
        {"lowest key at open", 36, 0, 100, 0, {{0x90, 36, 100}, {0x80, 36, 0}}, "Play Chn: 1 Key: C1 Vel: 100"},
        {"octave 0", 0, 0, 100, 0, {{0x90, 0, 100}, {0x80, 0, 0}}, "Play Chn: 1 Key: C-2 Vel: 100"},
        {"octave 6, key 55", 72, 55, 64, 0, {{0x90, 127, 64}, {0x80, 127, 0}}, "Play Chn: 1 Key: G8 Vel: 64"},
        {"octave 6, key 56", 72, 56, 100, 0, {}, nullptr},
        {"octave 6, key 127", 72, 127, 100, 0, {}, nullptr},
        {"channel 5", 36, 12, 0, 4, {{0x94, 48, 0}, {0x84, 48, 0}}, "Play Chn: 5 Key: C2 Vel: 0"},
        {"channel out of range", 36, 12, 100, 16, {}, nullptr},
    };
    for (const PlayRow& row : rows) {
        SCOPED_TRACE(row.name);
        midi.clearSent();
        model->Transp = row.transp;
        KP::MIDIVolume = row.velocity;
        KP::MIDI_CH[0] = row.channel;
        const auto status = model->Key_ON(row.key);
        model->Key_OFF(row.key);
        EXPECT_EQ(midi.sent(), row.sent);
        ASSERT_EQ(status.has_value(), row.status != nullptr);
        if (row.status) EXPECT_EQ(*status, row.status);
    }
}

TEST_F(VirtualKeyboard, WheelsSendControllerAndPitchBendAndTheirTexts) {
    EXPECT_EQ(model->ModC11_ValueChanged(90), "Modul: 90");
    EXPECT_EQ(model->WheelC11_ValueChanged(127), "Pitch: 127");
    model->WheelC11_MouseUp();
    KP::MIDI_CH[0] = 2;
    model->ModC11_ValueChanged(0);
    EXPECT_EQ(midi.sent(), (std::vector<Bytes>{{0xB0, 1, 90}, {0xE0, 0, 127}, {0xE0, 0, 64}, {0xB2, 1, 0}}));
}

TEST_F(VirtualKeyboard, TheSliderSetsWhatTheLabelClickedChoseAndNothingElse) {
    EXPECT_EQ(model->octaveText(), " Oct + 3");
    EXPECT_EQ(VPianoModel::velocityText(), "Vel.100");
    KP::MIDI_CH[0] = 6;
    EXPECT_EQ(VPianoModel::channelText(), "Chn. 7");

    // Before any label is clicked the slider sets nothing.
    EXPECT_EQ(model->Slid_ValueChanged(5), VPianoModel::kNothing);

    auto setup = model->LabOct_MouseUp();
    EXPECT_EQ(model->Adj, VPianoModel::kNothing) << "nothing while the slider is set up";
    EXPECT_EQ((std::array{setup.minimum, setup.maximum, setup.value}), (std::array{0, 6, 3}));
    model->Adj = VPianoModel::kOctave;
    EXPECT_EQ(model->Slid_ValueChanged(1), VPianoModel::kOctave);
    EXPECT_EQ(model->Transp, 12);
    EXPECT_EQ(model->octaveText(), " Oct + 1");

    setup = model->LabVol_MouseUp();
    EXPECT_EQ((std::array{setup.minimum, setup.maximum, setup.value}), (std::array{0, 127, 100}));
    model->Adj = VPianoModel::kVelocity;
    EXPECT_EQ(model->Slid_ValueChanged(7), VPianoModel::kVelocity);
    EXPECT_EQ(KP::MIDIVolume, 7);
    EXPECT_EQ(model->Transp, 12) << "the velocity slider leaves the octave";

    model->LabOct_MouseUp();
    model->Adj = VPianoModel::kOctave;
    model->Slid_ValueChanged(6);
    EXPECT_EQ(KP::MIDIVolume, 7) << "the octave slider leaves the velocity";
    EXPECT_TRUE(midi.sent().empty());
}

TEST_F(VirtualKeyboard, IncomingNotesLightTheirKeysAtTheNextTickAllOfThem) {
    // A chord within 10 ms lights all three keys.
    arrive({{0x90, 48, 100}, {0x90, 52, 100}, {0x90, 55, 100}});
    clock.advance(9);
    EXPECT_TRUE(keys.painted.empty()) << "never painted from the read event";
    clock.advance(1);
    EXPECT_EQ(keys.lit, (std::set<int>{12, 16, 19}));

    // Released as a chord: all go out.
    keys.painted.clear();
    arrive({{0x80, 48, 0}, {0x90, 52, 0}, {0x80, 55, 0}});
    clock.advance(10);
    EXPECT_TRUE(keys.lit.empty());
    EXPECT_EQ(keys.painted, (std::vector<std::string>{"up 12", "up 16", "up 19"}));

    // An on/off pair within one tick ends unlit; below Transp and other channels light nothing.
    keys.painted.clear();
    arrive({{0x90, 60, 100}, {0x80, 60, 0}, {0x90, 30, 100}, {0x91, 62, 100}});
    clock.advance(10);
    EXPECT_EQ(keys.painted, (std::vector<std::string>{"up 24"}));
    EXPECT_TRUE(keys.lit.empty());

    // From the controller keyboard too; nothing is sent back but the pass-through.
    const int kbd = midi.addSource("Controller");
    midi.connectInput(InputPort::Keyboard, kbd);
    midi.clearSent();
    midi.inject(kbd, Bytes{0x90, 40, 90});
    clock.advance(10);
    EXPECT_EQ(keys.lit, (std::set<int>{4}));
    EXPECT_EQ(midi.sent(), (std::vector<Bytes>{{0x90, 40, 90}}));
}

TEST_F(VirtualKeyboard, AFloodOfIncomingNotesKeepsAtMost128Waiting) {
    std::vector<Bytes> flood;
    for (int i = 0; i < 1000; ++i)
        flood.push_back(
            {static_cast<std::uint8_t>(i % 2 ? 0x80 : 0x90), static_cast<std::uint8_t>((i * 7) % 128), 100});
    int most = 0;
    for (int tick = 0; tick < 5; ++tick) {
        arrive(flood);
        most = std::max(most, model->waiting());
        keys.painted.clear();
        clock.advance(10);
        std::printf("tick %d: %d notes waited, %zu keys painted\n", tick, most, keys.painted.size());
    }
    EXPECT_LE(most, 128);
    EXPECT_EQ(model->waiting(), 0);
}

TEST_F(VirtualKeyboard, NoteOffsGoOnlyToNotesThisWindowStartedOnTheirChannel) {
    // A key lit by an incoming note, then a press and release elsewhere: the
    // keyboard releases both, yet only the pressed one ends.
    model->Key_ON(5);
    model->Key_OFF(12);  // lit by an incoming note, never played here
    model->Key_OFF(5);
    EXPECT_EQ(midi.sent(), (std::vector<Bytes>{{0x90, 41, 100}, {0x80, 41, 0}}));

    // A glissando 0 -> 2 -> 0, then the release of both lit keys.
    midi.clearSent();
    model->Key_ON(0);
    model->Key_ON(2);
    model->Key_ON(0);
    model->Key_OFF(0);
    model->Key_OFF(2);
    EXPECT_EQ(midi.sent(), (std::vector<Bytes>{{0x90, 0x24, 100},
                                               {0x90, 0x26, 100},
                                               {0x80, 0x24, 0},
                                               {0x90, 0x24, 100},
                                               {0x80, 0x24, 0},
                                               {0x80, 0x26, 0}}));

    // The part's channel changed between press and release.
    midi.clearSent();
    model->Key_ON(0);
    KP::MIDI_CH[0] = 4;
    model->Key_OFF(0);
    EXPECT_EQ(midi.sent(), (std::vector<Bytes>{{0x90, 0x24, 100}, {0x80, 0x24, 0}}));
}

TEST_F(VirtualKeyboard, TheIncomingNoteHooksAreTheModelsWhileItLives) {
    EXPECT_TRUE(MIDI_Module::hooks.NoteON_tm);
    model.reset();
    EXPECT_FALSE(MIDI_Module::hooks.NoteON_tm);
    EXPECT_FALSE(MIDI_Module::hooks.NoteOFF_tm);
    arrive({{0x90, 48, 100}});
    clock.advance(10);
    EXPECT_TRUE(keys.painted.empty());
}

}  // namespace
}  // namespace vx
