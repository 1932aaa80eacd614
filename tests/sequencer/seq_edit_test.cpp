// The step editor without a window: loading a track, the entry roads (piano,
// MIDI keyboard, sliders), transposition, and following the edit buffer when
// it changes elsewhere.
#include "sequencer/seq_edit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "params/declaration_module.h"
#include "params/declarations.h"
#include "params/edit_notices.h"
#include "params/edit_state.h"
#include "params/parameter_routing.h"
#include "params/program_module.h"
#include "params/seq_module.h"
#include "support/intake_fixture.h"
#include "sysex/map_module.h"

namespace vx {
namespace {

// The window as the editor sees it: what it was asked to repaint, where the
// sliders stand and which piano keys are down.
class FakeSeqEditView : public SeqEditView {
public:
    // Each repaint is recorded by the name of the button or box that would be redrawn.
    void repaintStep(int step) override { repaints.push_back("ButS(" + std::to_string(step) + ")"); }
    void repaintValue(int step) override { repaints.push_back("ButN(" + std::to_string(step) + ")"); }
    void repaintBars() override { repaints.push_back("bars"); }
    void repaintOctave(int button) override { repaints.push_back("ButO(" + std::to_string(button) + ")"); }
    // Only the latest position of each step's slider is kept.
    void placeSlider(int step, int position) override { sliders[static_cast<std::size_t>(step)] = position; }
    void pianoKeyDown(int key) override { down[static_cast<std::size_t>(key)] = true; }
    void pianoKeyUp(int key) override { down[static_cast<std::size_t>(key)] = false; }
    // The editor asks the view whether to move on after an entry.
    bool autoIncrement() const override { return autoOn; }
    // Counts how many times the editor brought its window forward.
    void showAndRaise() override { ++shown; }

    // The number of piano keys held down at this moment.
    int keysDown() const { return static_cast<int>(std::count(down.begin(), down.end(), true)); }

    std::vector<std::string> repaints;
    std::array<int, 16> sliders{};
    std::array<bool, 128> down{};
    bool autoOn = true;
    int shown = 0;
};

struct Sent {
    int parameter, value;
    bool operator==(const Sent&) const = default;
};
// Google Test finds this through argument lookup and uses it to print a Sent in failure messages.
void PrintTo(const Sent& s, std::ostream* out) { *out << s.parameter << "=" << s.value; }

class StepEditor : public test::IntakeFixture {
protected:
    void SetUp() override {
        IntakeFixture::SetUp();
        Declarations::LoadLabels();
        // Every program block is set to 400 zero bytes and the combo buffer to 1024.
        for (auto& r : Declaration_Module::T4_PRGE) r.SetData(Bytes(400, 0));
        Declaration_Module::T4_CMBE.SetData(Bytes(1024, 0));
        // Notices from elsewhere reach the editor through this subscription, which TearDown
        // removes.
        subscription = notifier.subscribe([this](const Notice& n) { editor.noticed(n); });
    }
    void TearDown() override {
        notifier.unsubscribe(subscription);
        IntakeFixture::TearDown();
    }
    // The step parameters the instrument received since the last call.
    std::vector<Sent> sent() {
        // Advancing the clock delivers the queued messages first. Then only NRPNs newer than seen
        // are returned, and seen moves to the end.
        clock.advance(1000);
        std::vector<Sent> out;
        for (const auto& n : instrument->nrpnChanges()) out.push_back({n.number, n.value});
        out.erase(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(seen));
        seen = instrument->nrpnChanges().size();
        return out;
    }
    static int param(int base, int track, int step) {
        // The buffer offset of a step is mapped to the instrument's number; for example, base 200,
        // track 0, step 3 is offset 323.
        return static_cast<int>(MapModule::toInstrument(base + 120 + 16 * track + step));
    }
    static std::uint8_t& programByte(std::size_t at) { return Declaration_Module::T4_PRGE[0].Data->at(at); }
    static std::uint8_t& comboByte(std::size_t at) { return Declaration_Module::T4_CMBE.Data->at(at); }
    // The track's 16 bytes are written and opened in the editor. Then the repaint log is cleared
    // and pending NRPNs are taken, so each case starts clean.
    void load(int base, int track, const std::array<int, 16>& values) {
        for (int i = 0; i < 16; ++i)
            *Seq_Module::stepByte(base,
                                  16 * track + i) = static_cast<std::uint8_t>(values[static_cast<std::size_t>(i)]);
        editor.ShowSE(base, track);
        view.repaints.clear();
        sent();
    }
    std::array<int, 16> shown() const {
        std::array<int, 16> out{};
        // The first 16 entries of StepVal are the track being edited.
        std::copy_n(editor.model().StepVal.begin(), 16, out.begin());
        return out;
    }

    FakeSeqEditView view;
    // view is declared before editor, so it is already constructed when the editor receives it.
    SeqEditor editor{view};
    Notifier::Token subscription = 0;
    // The number of NRPNs that sent() has already returned.
    std::size_t seen = 0;
};

TEST_F(StepEditor, ShowSEReadsEachLayerAndTrackFromItsEditBufferAndSendsNothing) {
    struct Case {
        int base;
        bool combo;
        std::size_t first;  // the byte of track 0, step 0
    };
    // Program layers start at 120 or 320. Combo voices step by 256 from 120, so voice 768 starts
    // at 376.
    const Case cases[] = {{0, false, 120},  {200, false, 320}, {512, true, 120},
                          {768, true, 376}, {1024, true, 632}, {1280, true, 888}};
    Program_Module::CUR_CHANNEL = 2;  // the current part's program
    for (auto& r : Declaration_Module::T4_PRGE) r.SetData(Bytes(400, 0));
    for (std::size_t b = 0; b < 400; ++b)
        Declaration_Module::T4_PRGE[2].Data->at(b) = static_cast<std::uint8_t>(b % 120);
    for (std::size_t b = 0; b < 1024; ++b)
        comboByte(b) = static_cast<std::uint8_t>((b * 7) % 126);  // within every track's limits
    for (const Case& c : cases)
        for (int track = 0; track < 4; ++track) {
            SCOPED_TRACE(testing::Message() << c.base << " track " << track);
            editor.ShowSE(c.base, track);
            EXPECT_EQ(editor.model().L_ID, c.base);
            EXPECT_EQ(editor.model().SeqN, track);
            EXPECT_EQ(editor.model().Cur_Pos, 0);
            EXPECT_FALSE(editor.model().GO_NOT);
            for (int i = 0; i < 16; ++i) {
                const std::size_t at = c.first + 16 * static_cast<std::size_t>(track) + static_cast<std::size_t>(i);
                const int byte = c.combo ? comboByte(at) : Declaration_Module::T4_PRGE[2].Data->at(at);
                EXPECT_EQ(editor.model().StepVal[static_cast<std::size_t>(i)], byte) << i;
                // Sliders run upside down, at 127 minus the value.
                EXPECT_EQ(view.sliders[static_cast<std::size_t>(i)], 127 - byte) << i;
            }
        }
    // One show for each of the 6 bases times 4 tracks.
    EXPECT_EQ(view.shown, 24);
    EXPECT_TRUE(sent().empty());

    // Bytes above 127 show as the track's range limits them; an unknown layer loads nothing and shows nothing.
    editor.ShowSE(0, 0);
    Declaration_Module::T4_PRGE[2].Data->at(123) = 200;
    Declaration_Module::T4_PRGE[2].Data->at(124) = 40;
    editor.ShowSE(0, 0);
    // Byte 123 is track 0's step 3; its 200 shows as 127, the top for track 0.
    EXPECT_EQ(editor.model().StepVal[3], 127);
    EXPECT_EQ(editor.model().StepVal[4], 40);
    // Neither an unknown layer nor track 4 loads or shows anything: L_ID stays 0, and the count
    // rises only by the two earlier ShowSE(0, 0) calls.
    editor.ShowSE(300, 0);
    editor.ShowSE(0, 4);
    EXPECT_EQ(editor.model().L_ID, 0);
    EXPECT_EQ(view.shown, 26);
    EXPECT_TRUE(sent().empty());
}

// A program loaded from a file keeps its bytes as stored: a step out of its
// track's range shows, and moves, as the panel limits it, never as the value
// the previous track left in the editor.
TEST_F(StepEditor, AStoredStepOutOfItsTracksRangeShowsAndTransposesAsLimited) {
    struct Case {
        int base;
        int track;
        int stored;
        int limited;
    };
    // Track 0's steps stop at 127 and every other track's at 126, whatever the stored byte holds.
    const Case cases[] = {{0, 1, 200, 126}, {0, 1, 127, 126},   {0, 1, 255, 126},   {0, 0, 128, 127},
                          {0, 0, 255, 127}, {200, 3, 130, 126}, {512, 2, 200, 126}, {1280, 0, 250, 127}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.base << " track " << c.track << " holds " << c.stored);
        std::array<int, 16> previous{};
        previous.fill(50);
        previous[1] = 10;
        // The previous track holds 10 at step 1, so a value carried over would show as 10.
        load(c.base, c.track == 0 ? 1 : 0, previous);
        std::array<int, 16> values{};
        values.fill(60);
        values[1] = c.stored;
        load(c.base, c.track, values);
        EXPECT_EQ(shown()[1], c.limited);
        EXPECT_EQ(view.sliders[1], 127 - c.limited);
        EXPECT_EQ(*Seq_Module::stepByte(c.base, 16 * c.track + 1), c.stored) << "loading writes nothing";

        editor.TransS_Down();
        std::vector<Sent> expected;
        // Transposing sends all 16 steps, each one lower, starting from the limited value.
        for (int i = 0; i < 16; ++i) expected.push_back({param(c.base, c.track, i), (i == 1 ? c.limited : 60) - 1});
        EXPECT_EQ(sent(), expected);
        EXPECT_EQ(shown()[1], c.limited - 1);

        // Changed elsewhere (a program shown again): the refresh limits it the same way.
        *Seq_Module::stepByte(c.base, 16 * c.track + 1) = static_cast<std::uint8_t>(c.stored);
        // This notice makes the editor reread the buffer. It limits the same way and sends
        // nothing.
        notifier.notify(kEditShownTopic, 0, 0, "");
        EXPECT_EQ(shown()[1], c.limited);
        EXPECT_EQ(view.sliders[1], 127 - c.limited);
        EXPECT_TRUE(sent().empty());
    }
}

TEST_F(StepEditor, EachEntryRoadStoresLimitsSendsAndMovesOn) {
    enum Road { Piano, Midi, Slider };
    struct Case {
        const char* what;
        Road road;
        // Piano values are twice the note, and the note is key + 12 * shift; for example, key 30
        // is value 60. Rows 0, 2 and 3 are -4, -2 and -1 octaves, and row 4 is none.
        int shiftOrRow;  // the octave shift, or the key-offset row
        int input;       // key, note or slider position
        bool autoOn;
        int current;
        int track;
        int stored;  // -1: the step keeps its 33
        bool sends;
        int next;
    };
    // Rejected entries store and send nothing, yet they still move on when auto increment is on.
    // On the last step, moving on wraps to 0.
    const Case cases[] = {
        {"key 30", Piano, 0, 30, true, 3, 0, 60, true, 4},
        {"key 30, no auto increment", Piano, 0, 30, false, 3, 0, 60, true, 3},
        {"key 30 on the last step", Piano, 0, 30, true, 15, 0, 60, true, 0},
        {"shift 5, key 68: above note 127", Piano, 5, 68, true, 3, 0, -1, false, 3},
        {"shift 5, key 4: a value above 127", Piano, 5, 4, true, 3, 0, -1, false, 4},
        {"note 63 by key", Piano, 0, 63, true, 3, 0, 126, true, 4},
        {"note 63 on track 1 stops at its top", Piano, 0, 63, true, 3, 1, 126, true, 4},
        {"MIDI 60, NONE", Midi, 4, 60, true, 3, 0, 120, true, 4},
        {"MIDI 60, -2 Oct", Midi, 2, 60, true, 3, 0, 72, true, 4},
        {"MIDI 60, -1 Oct", Midi, 3, 60, true, 3, 0, 96, true, 4},
        {"MIDI 70 giving 140", Midi, 4, 70, true, 3, 0, -1, false, 4},
        {"MIDI 10, -4 Oct giving below 0", Midi, 0, 10, false, 3, 0, -1, false, 3},
        {"slider top on track 0", Slider, 0, 0, true, 3, 0, 127, true, 9},
        {"slider top on track 2", Slider, 0, 0, true, 3, 2, 126, true, 9},
        {"slider bottom", Slider, 0, 127, true, 3, 3, 0, true, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::array<int, 16> values;
        values.fill(33);
        load(0, c.track, values);
        editor.ChangeStepNo(c.current);
        view.autoOn = c.autoOn;
        // The slider always moves step 9; the other entry methods write to the current step.
        const int step = c.road == Slider ? 9 : c.current;
        switch (c.road) {
            case Piano:
                editor.model().transp = c.shiftOrRow;
                editor.GrandP_Key_ON(c.input);
                break;
            case Midi:
                editor.OfsKey_Change(c.shiftOrRow);
                editor.ChangeByKey(c.input);
                break;
            case Slider:
                editor.SlidS_ValueChanged(9, c.input);
                break;
        }
        const int stored = c.stored < 0 ? 33 : c.stored;
        EXPECT_EQ(editor.model().StepVal[static_cast<std::size_t>(step)], stored);
        EXPECT_EQ(*Seq_Module::stepByte(0, 16 * c.track + step), stored);
        EXPECT_EQ(view.sliders[static_cast<std::size_t>(step)], 127 - stored);
        std::vector<Sent> expected;
        if (c.sends) expected.push_back({param(0, c.track, step), stored});
        EXPECT_EQ(sent(), expected);
        EXPECT_EQ(editor.model().Cur_Pos, c.next);
        // The shift and key offset go back to none, so the next case starts unshifted.
        editor.model().transp = 0;
        editor.OfsKey_Change(4);
    }
}

TEST_F(StepEditor, ChangeStepValIgnoresValuesOutsideTheStepRangeAndResendsAnEqualOne) {
    load(512, 1, {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5});
    // Values outside 0-127 and step 16 are ignored without any repaint.
    for (long long bad : {-1LL, 128LL, 1000LL}) editor.ChangeStepVal(2, bad);
    editor.ChangeStepVal(16, 10);
    EXPECT_EQ(shown()[2], 5);
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(view.repaints.empty());

    // An unchanged value is still sent, and its step becomes the current one.
    editor.ChangeStepVal(2, 5);
    EXPECT_EQ(sent(), (std::vector<Sent>{{param(512, 1, 2), 5}}));
    // That step's button and box, then the old and new current buttons.
    EXPECT_EQ(view.repaints, (std::vector<std::string>{"ButS(2)", "ButN(2)", "ButS(0)", "ButS(2)"}));
}

TEST_F(StepEditor, TransposingMovesAllSixteenStepsWhenTheyStayInRange) {
    enum Arrow { SUp, SDown, OUp, ODown };
    struct Case {
        const char* what;
        Arrow arrow;
        // Semitone up moves only if nothing exceeds 124, and down only if nothing is below 1.
        // Octave up moves only if nothing exceeds 112, and down only if nothing is below 13.
        int extreme;  // the one value that decides
        bool moves;
        int delta;
    };
    const Case cases[] = {
        {"TransS up with 124", SUp, 124, true, 1},     {"TransS up with 125", SUp, 125, false, 0},
        {"TransS up with 126", SUp, 126, false, 0},    {"TransS up with 127", SUp, 127, false, 0},
        {"TransS down with 1", SDown, 1, true, -1},    {"TransS down with 0", SDown, 0, false, 0},
        {"TransO up with 112", OUp, 112, true, 12},    {"TransO up with 113", OUp, 113, false, 0},
        {"TransO down with 13", ODown, 13, true, -12}, {"TransO down with 12", ODown, 12, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::array<int, 16> values{};
        for (int i = 0; i < 16; ++i) values[static_cast<std::size_t>(i)] = 40 + i;
        values[7] = c.extreme;
        load(200, 0, values);
        editor.ChangeStepNo(4);
        switch (c.arrow) {
            case SUp:
                editor.TransS_Up();
                break;
            case SDown:
                editor.TransS_Down();
                break;
            case OUp:
                editor.TransO_Up();
                break;
            case ODown:
                editor.TransO_Down();
                break;
        }
        std::array<int, 16> after = values;
        std::vector<Sent> expected;
        for (int i = 0; i < 16 && c.moves; ++i) {
            after[static_cast<std::size_t>(i)] += c.delta;
            expected.push_back({param(200, 0, i), after[static_cast<std::size_t>(i)]});
        }
        EXPECT_EQ(shown(), after);
        EXPECT_EQ(sent(), expected);
        // A transposition that moves leaves the last step current; a refused one keeps step 4.
        EXPECT_EQ(editor.model().Cur_Pos, c.moves ? 15 : 4);
    }

    // The reset and rest markers go down like any value.
    load(0, 0, {126, 127, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60});
    // Down moves the markers too, so 126 becomes 125 and 127 becomes 126.
    editor.TransS_Down();
    EXPECT_EQ(shown()[0], 125);
    EXPECT_EQ(shown()[1], 126);
    load(0, 0, {126, 127, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60});
    editor.TransO_Down();
    EXPECT_EQ(shown()[0], 114);
    EXPECT_EQ(shown()[1], 115);
}

TEST_F(StepEditor, ASliderDragSendsEachPositionForItsStep) {
    load(0, 1, {});
    // A drag across all 128 positions sends one value for each position.
    for (int position = 0; position <= 127; position += 1) editor.SlidS_ValueChanged(6, position);
    const std::vector<Sent> out = sent();
    ASSERT_EQ(out.size(), 128u);
    for (const Sent& s : out) EXPECT_EQ(s.parameter, param(0, 1, 6));
    EXPECT_EQ(out.front().value, 126);  // track 1 stops at 126
    EXPECT_EQ(out.back().value, 0);
    EXPECT_EQ(editor.model().Cur_Pos, 6);
}

TEST_F(StepEditor, TheOctaveButtonsShiftThePianoWithinItsSixOctavesAndMoveTheLitKey) {
    load(0, 0, {});
    // Value 100 is note 50.
    editor.ChangeStepVal(2, 100);  // note 50
    sent();
    EXPECT_EQ(editor.litKey(), 50);
    struct Case {
        int button;
        int transp, lit;
    };
    // The lit key is the note minus 12 * transp: 50, 38, 26, 14 and 2. At transp 5 it would be
    // -10, so no key is lit. transp stays within 0-5.
    const Case cases[] = {{0, 0, 50}, {1, 1, 38}, {1, 2, 26}, {1, 3, 14}, {1, 4, 2}, {1, 5, -1}, {1, 5, -1}, {0, 4, 2}};
    for (const Case& c : cases) {
        view.repaints.clear();
        EXPECT_TRUE(editor.ButO_MouseDown(c.button));
        EXPECT_TRUE(editor.model().ButO_Down[static_cast<std::size_t>(c.button)]);
        EXPECT_EQ(editor.model().transp, c.transp);
        EXPECT_EQ(editor.litKey(), c.lit);
        EXPECT_EQ(view.keysDown(), c.lit < 0 ? 0 : 1);
        // Every octave press redraws the bars.
        EXPECT_NE(std::find(view.repaints.begin(), view.repaints.end(), "bars"), view.repaints.end());
        editor.ButO_MouseUp(c.button);
        EXPECT_FALSE(editor.model().ButO_Down[static_cast<std::size_t>(c.button)]);
        // Releasing the button redraws it last.
        EXPECT_EQ(view.repaints.back(), "ButO(" + std::to_string(c.button) + ")");
    }
    EXPECT_TRUE(sent().empty());
}

TEST_F(StepEditor, FollowsTheEditBufferWhenItChangesElsewhereAndSendsNothingForIt) {
    load(0, 2, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25});
    // A step set on the panel, then a transposition: the panel's value moves too.
    Program_Module::SEQ_Parameter(0, 32 + 5, 70);
    EXPECT_EQ(shown()[5], 70);
    EXPECT_EQ(view.sliders[5], 57);
    EXPECT_EQ(editor.model().Cur_Pos, 0);
    sent();
    editor.TransS_Up();
    EXPECT_EQ(shown()[5], 71);
    EXPECT_EQ(sent().size(), 16u);

    // Steps of other tracks or layers are not this window's.
    Program_Module::SEQ_Parameter(0, 16 + 5, 90);
    Program_Module::SEQ_Parameter(200, 32 + 5, 90);
    EXPECT_EQ(shown()[5], 71);

    // A whole program shown (a dump received): the new values, quietly.
    editor.ChangeStepNo(9);
    sent();
    view.repaints.clear();
    T4_Program received;
    received.SetData(Bytes(400, 0));
    // Bytes 152-167 are track 2's steps.
    for (int i = 0; i < 16; ++i)
        (*received.Data)[static_cast<std::size_t>(152 + i)] = static_cast<std::uint8_t>(100 + i);
    Declaration_Module::T4_PRGE[0] = received;
    // Display announces the whole program, and the editor rereads it without sending anything.
    Declaration_Module::T4_PRGE[0].Display();
    for (int i = 0; i < 16; ++i) EXPECT_EQ(shown()[static_cast<std::size_t>(i)], 100 + i);
    // Step 15 holds 115, so its slider stands at 12.
    EXPECT_EQ(view.sliders[15], 12);
    EXPECT_EQ(editor.model().Cur_Pos, 9);
    EXPECT_TRUE(sent().empty());
}

TEST_F(StepEditor, ALoadLightsOneKeyAtItsShiftedPlaceAndThatKeyEntersItsNote) {
    // A shift of one octave, so every lit key is 12 below its note.
    editor.model().transp = 1;
    load(0, 0, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 126, 127, 48});
    EXPECT_EQ(view.keysDown(), 1);
    EXPECT_EQ(editor.litKey(), 24 - 12);  // step 15's note 24, one octave up
    EXPECT_TRUE(view.down[12]);
    // Pressing the lit key enters its note, 24, on the current step 0 as value 48.
    editor.GrandP_Key_ON(editor.litKey());
    EXPECT_EQ(shown()[0], 48);
    EXPECT_EQ(sent(), (std::vector<Sent>{{param(0, 0, 0), 48}}));
}

}  // namespace
}  // namespace vx
