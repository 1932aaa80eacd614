// The computer-keyboard note player on virtual time: which typed keys it
// takes, what it sends, the octave and velocity steps, and releases found by
// the key-release scan ending exactly the notes their presses started.
#include "performance/key_play_module.h"

#include "midi/setup_window_fixture.h"
#include "performance/key_piano_module.h"

namespace vx {
namespace {

namespace KP = Key_Piano_Module;
namespace KPM = Key_Play_Module;

// Key codes passed to keys.press for z, m, o, p, u and i. They are also the NOTE_KEY indexes
// expected to be marked held.
constexpr int kZ = 6;
constexpr int kM = 46;
constexpr int kO = 31;
constexpr int kP = 35;
constexpr int kU = 32;
constexpr int kI = 34;

class NotePlayer : public test::SetupWindowFixture {
protected:
    void SetUp() override {
        SetupWindowFixture::SetUp();
        // One destination is connected as output 0, so that everything the player sends shows up
        // in midi.sent().
        midi.addDestination("Doviz");
        midi.connectOutput(0);
    }
    // The key goes down, then the window hands the player its text.
    bool press(int code, const std::string& text, bool repeat = false) {
        keys.press(code);
        return KPM::PlayNoteON(text, repeat);
    }
    std::vector<std::string> statusTexts() const {
        std::vector<std::string> out;
        for (const auto& n : noticesOf(KPM::kStatusTopic)) out.push_back(n.text);
        return out;
    }
    static std::vector<Bytes> allNotesOff() {
        std::vector<Bytes> out;
        // One control change 0x7B with value 0 on each of the 16 channels, in channel order.
        for (int c = 0; c < 16; ++c) out.push_back({static_cast<std::uint8_t>(0xB0 + c), 0x7B, 0x00});
        return out;
    }
};

// text and repeat go to PlayNoteON, answer is its expected result and sent is the messages
// expected from it.
struct KeyRow {
    std::string text;
    bool repeat;
    bool answer;
    std::vector<Bytes> sent;
    int flagged;  // the key code marked held, or -1
};

// At octave 36 and velocity 100, z plays note 36, s note 37 and m note 47. Step keys are taken but
// send nothing, while unknown, upper-case, empty and control texts are refused.
TEST_F(NotePlayer, KeyTableAnswersSendsAndMarks) {
    const std::vector<KeyRow> rows = {
        {"z", false, true, {{0x90, 36, 100}}, kZ},
        {"s", false, true, {{0x90, 37, 100}}, 1},
        {"m", false, true, {{0x90, 47, 100}}, kM},
        {"n", false, true, {{0x90, 45, 100}}, 45},
        {"zq", false, true, {{0x90, 36, 100}}, kZ},  // the first byte decides
        {"z", true, true, {}, -1},                   // a repeat plays nothing
        {"o", false, true, {}, kO},
        {"p", false, true, {}, kP},
        {"u", false, true, {}, kU},
        {"i", false, true, {}, kI},
        {"o", true, false, {}, -1},
        {" ", false, true, allNotesOff(), -1},
        {" ", true, true, allNotesOff(), -1},
        {"q", false, false, {}, -1},
        {"Z", false, false, {}, -1},  // Shift or Caps Lock
        {"", false, false, {}, -1},
        {"\xE9", false, false, {}, -1},
        {"\x1A", false, false, {}, -1},  // Ctrl+Z
    };
    for (const KeyRow& row : rows) {
        SCOPED_TRACE("key \"" + row.text + "\" repeat " + std::to_string(row.repeat));
        // Every row starts from the same state (no key held, octave 36, velocity 100, note timer
        // off), so no row depends on the one before.
        KPM::NOTE_KEY = {};
        KPM::NOTE_PLAYED = {};
        KP::octave = 36;
        KP::MIDIVolume = 100;
        MIDI_IO::TimerNote.off();
        midi.clearSent();

        EXPECT_EQ(KPM::PlayNoteON(row.text, row.repeat), row.answer);
        EXPECT_EQ(midi.sent(), row.sent);
        for (int code = 0; code < KPM::kKeyCodeCount; ++code)
            EXPECT_EQ(KPM::NOTE_KEY[static_cast<std::size_t>(code)], code == row.flagged) << code;
        // The note timer repeats exactly when a key was marked held, which is how its release is
        // found later.
        EXPECT_EQ(MIDI_IO::TimerNote.isRepeating(), row.flagged >= 0);
    }
}

struct StepRow {
    const char* name;
    int octave;
    int velocity;
    std::string keys;  // pressed and released one after another
    int octaveAfter;
    int velocityAfter;
    std::string lastText;
};

TEST_F(NotePlayer, OctaveAndVelocityStepUnderTheirGuardsAndAlwaysShowTheValue) {
    // The octave moves in steps of 12 within 0 to 120 and the velocity in steps of 5 within 0 to
    // 127. A refused step still shows the value, and the octave is shown as octave / 12 - 2. For
    // example, seven p presses from 36 reach 120, which reads Octave 8, and an eighth changes
    // nothing.
    const std::vector<StepRow> rows = {
        {"o at the bottom", 0, 100, "o", 0, 100, "Octave -2"},
        {"p six times", 36, 100, "pppppp", 108, 100, "Octave 7"},
        {"p seven times", 36, 100, "ppppppp", 120, 100, "Octave 8"},
        {"p eight times", 36, 100, "pppppppp", 120, 100, "Octave 8"},
        {"o from 36", 36, 100, "o", 24, 100, "Octave 0"},
        {"i five times", 36, 100, "iiiii", 36, 125, "Note Velocity: 125"},
        {"i six times", 36, 100, "iiiiii", 36, 125, "Note Velocity: 125"},
        {"u from 127", 36, 127, "u", 36, 122, "Note Velocity: 122"},
        {"i from 127", 36, 127, "i", 36, 127, "Note Velocity: 127"},
        {"u twenty times", 36, 100, std::string(20, 'u'), 36, 0, "Note Velocity: 0"},
        {"u at 0", 36, 0, "u", 36, 0, "Note Velocity: 0"},
    };
    const std::map<char, int> codes{{'o', kO}, {'p', kP}, {'u', kU}, {'i', kI}};
    for (const StepRow& row : rows) {
        SCOPED_TRACE(row.name);
        KP::octave = row.octave;
        KP::MIDIVolume = row.velocity;
        notices.clear();
        for (char k : row.keys) {
            const int code = codes.at(k);
            EXPECT_TRUE(press(code, std::string(1, k)));
            // The release and a 10 ms advance let the scan clear the held mark before the same key
            // is pressed again.
            keys.release(code);
            clock.advance(10);
        }
        EXPECT_EQ(KP::octave, row.octaveAfter);
        EXPECT_EQ(KP::MIDIVolume, row.velocityAfter);
        EXPECT_EQ(statusTexts().size(), row.keys.size()) << "one text per acting press";
        ASSERT_FALSE(statusTexts().empty());
        EXPECT_EQ(statusTexts().back(), row.lastText);
    }
    // No step key sends any MIDI.
    EXPECT_TRUE(midi.sent().empty());
}

TEST_F(NotePlayer, AHeldStepKeyActsOnceAndItsRepeatsAreNotTaken) {
    EXPECT_TRUE(press(kP, "p"));
    // While p is held, further presses, repeated or not, are refused and the octave stays 48.
    EXPECT_FALSE(KPM::PlayNoteON("p"));
    EXPECT_FALSE(KPM::PlayNoteON("p", true));
    EXPECT_EQ(KP::octave, 48);
    keys.release(kP);
    clock.advance(10);
    EXPECT_TRUE(press(kP, "p"));
    EXPECT_EQ(KP::octave, 60);
}

TEST_F(NotePlayer, AHeldNoteSoundsOnceAndItsReleaseEndsItWithinOneTick) {
    EXPECT_TRUE(press(kZ, "z"));
    for (int i = 0; i < 3; ++i) {
        clock.advance(30);
        // Further calls while z is held answer true but send no second note-on.
        EXPECT_TRUE(KPM::PlayNoteON("z"));
        EXPECT_TRUE(KPM::PlayNoteON("z", true));
    }
    EXPECT_EQ(midi.sent(), (std::vector<Bytes>{{0x90, 0x24, 0x64}}));
    EXPECT_TRUE(MIDI_IO::TimerNote.isRepeating());

    keys.release(kZ);
    clock.advance(10);
    // Within 10 ms of the release the scan sends the note-off, clears the mark and stops the
    // timer, since no key is held.
    EXPECT_EQ(midi.sent(), (std::vector<Bytes>{{0x90, 0x24, 0x64}, {0x80, 0x24, 0x64}}));
    EXPECT_FALSE(KPM::NOTE_KEY[kZ]);
    EXPECT_FALSE(MIDI_IO::TimerNote.running());

    clock.advance(100);
    EXPECT_EQ(midi.sent().size(), 2u) << "one note-off";
}

TEST_F(NotePlayer, EachReleaseEndsTheNoteItsPressStartedWhateverChangedMeanwhile) {
    // The octave raised while z is held.
    press(kZ, "z");
    // Pressing p while z is held raises the octave to 48, yet z's note-off still ends note 36
    // (0x24).
    press(kP, "p");
    keys.release(kP);
    keys.release(kZ);
    clock.advance(10);
    EXPECT_EQ(midi.sent(), (std::vector<Bytes>{{0x90, 0x24, 0x64}, {0x80, 0x24, 0x64}}));

    // The part's channel changed while z is held: the note-off stays on channel 1.
    midi.clearSent();
    KP::octave = 36;
    press(kZ, "z");
    // MIDI_CH[0] = 4 is channel 5 on the wire, and it stays set for the next case.
    KP::MIDI_CH[0] = 4;
    keys.release(kZ);
    clock.advance(10);
    EXPECT_EQ(midi.sent(), (std::vector<Bytes>{{0x90, 0x24, 0x64}, {0x80, 0x24, 0x64}}));

    // On channel 5 throughout; the release reads the velocity then in force.
    midi.clearSent();
    press(kZ, "z");
    KP::MIDIVolume = 90;
    keys.release(kZ);
    clock.advance(10);
    // The note number comes from the press, while the note-off's velocity byte is 90, read at
    // release.
    EXPECT_EQ(midi.sent(), (std::vector<Bytes>{{0x94, 0x24, 0x64}, {0x84, 0x24, 90}}));
}

TEST_F(NotePlayer, NotesCappedAt127EndOneByOne) {
    KP::octave = 120;
    // At octave 120, h, n, j and m all go above 127 and are capped, so there are four note-ons on
    // 127.
    for (auto [code, text] : {std::pair{4, "h"}, {45, "n"}, {38, "j"}, {kM, "m"}}) press(code, text);
    EXPECT_EQ(midi.sent(), std::vector<Bytes>(4, Bytes{0x90, 127, 100}));
    keys.release(45);
    clock.advance(10);
    // Releasing n ends only its own note, and the timer keeps running for the keys still held.
    EXPECT_EQ(midi.sent().back(), (Bytes{0x80, 127, 100}));
    EXPECT_EQ(midi.sent().size(), 5u);
    EXPECT_TRUE(MIDI_IO::TimerNote.running());
}

TEST_F(NotePlayer, APartChannelOutOfRangeSendsNothingYetTheKeyIsHeldAndReleased) {
    // Index 16 is past the 16 channels, so no note-on is sent, yet the key is still marked held.
    KP::MIDI_CH[0] = 16;
    EXPECT_TRUE(press(kZ, "z"));
    EXPECT_TRUE(KPM::NOTE_KEY[kZ]);
    EXPECT_TRUE(MIDI_IO::TimerNote.isRepeating());
    KP::MIDI_CH[0] = 0;  // mended before the release: still nothing to end
    keys.release(kZ);
    clock.advance(10);
    EXPECT_FALSE(KPM::NOTE_KEY[kZ]);
    EXPECT_FALSE(MIDI_IO::TimerNote.running());
    EXPECT_TRUE(midi.sent().empty());
}

TEST_F(NotePlayer, WithoutAnOutputTheKeysBehaveAsUsual) {
    midi.disconnectOutput();
    EXPECT_TRUE(press(kZ, "z"));
    EXPECT_TRUE(press(kI, "i"));
    // Velocity steps still act without an output: 100 + 5 reads 105.
    EXPECT_EQ(statusTexts().back(), "Note Velocity: 105");
    keys.release(kZ);
    keys.release(kI);
    clock.advance(10);
    EXPECT_FALSE(KPM::NOTE_KEY[kZ]);
    EXPECT_FALSE(MIDI_IO::TimerNote.running());
    EXPECT_TRUE(midi.sent().empty());
}

TEST_F(NotePlayer, SpaceSilencesAtEveryKeyDownOfAHoldAndLeavesHeldKeysAlone) {
    press(kZ, "z");
    midi.clearSent();
    EXPECT_TRUE(press(49, " "));
    EXPECT_TRUE(KPM::PlayNoteON(" ", true));
    EXPECT_TRUE(KPM::PlayNoteON(" ", true));
    std::vector<Bytes> three;
    for (int i = 0; i < 3; ++i)
        for (const Bytes& b : allNotesOff()) three.push_back(b);
    // Space sends all-notes-off on every key-down, repeats included, so three presses give three
    // full sets while z stays marked held.
    EXPECT_EQ(midi.sent(), three);
    EXPECT_TRUE(KPM::NOTE_KEY[kZ]);
}

TEST_F(NotePlayer, ReleasesOfKeysNeverPressedDoNothing) {
    // Codes never pressed, including out-of-range -1 and 300, send nothing.
    for (int code : {kZ, kO, 3, 127, -1, 300}) KPM::PlayNoteOff(code);
    EXPECT_TRUE(midi.sent().empty());
}

TEST_F(NotePlayer, ThePlayerIsTheDefaultAndAScriptedHookStillReplacesIt) {
    // reset restores the built-in player behind PlayNoteON.
    KPM::reset();
    EXPECT_TRUE(KPM::PlayNoteON("z"));
    EXPECT_FALSE(KPM::PlayNoteON("q"));
    std::vector<std::string> heard;
    KPM::hooks.PlayNoteON = [&heard](const std::string& key, bool) {
        heard.push_back(key);
        return false;
    };
    EXPECT_FALSE(KPM::PlayNoteON("x"));
    EXPECT_EQ(heard, std::vector<std::string>{"x"});
    // Only z's earlier note-on was sent; the hook took x, so the player played nothing.
    EXPECT_EQ(midi.sent().size(), 1u);
    KPM::reset();
    // After reset the hook is gone and x plays again.
    EXPECT_TRUE(KPM::PlayNoteON("x"));
}

}  // namespace
}  // namespace vx
