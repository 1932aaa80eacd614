// Chords, step functions and nudges over a range of one track, as the edit
// buffer, the instrument and the undo stack see them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <vector>

#include "params/declarations.h"
#include "params/parameter_routing.h"
#include "params/seq_module.h"
#include "sequencer/seq_fn.h"
#include "support/editor_fixture.h"
#include "support/scripted_random.h"
#include "sysex/map_module.h"

namespace vx {
namespace {

using Track = std::array<int, 16>;

// A period of values repeated over the 16 steps.
Track repeated(std::initializer_list<int> period) {
    // Cycles the period over the 16 steps: repeated({48, 56}) gives 48, 56, 48, 56 and so on, and
    // a period of five leaves step 15 on the period's first value, since 15 % 5 is 0.
    Track t{};
    const std::vector<int> p(period);
    for (std::size_t s = 0; s < t.size(); ++s) t[s] = p[s % p.size()];
    return t;
}

Track filled(int value) {
    Track t{};
    t.fill(value);
    return t;
}

// Each test writes step bytes straight into a block through Seq_Module::stepByte, at index track *
// 16 + step. It then drives SeqFn through the Seq_Module range globals and compares the stored
// bytes and the instrument's received changes; labels are loaded after the editor fixture's own
// setup.
class SequencerRewrites : public test::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        Declarations::LoadLabels();
    }
    // Writes raw bytes without going through the routing, so a setup sends nothing; each value is
    // narrowed to uint8_t, which is how 200 and 255 get stored in the combo test.
    static void setTrack(long long base, int track, const Track& values) {
        for (int s = 0; s < 16; ++s)
            *Seq_Module::stepByte(base,
                                  track * 16 + s) = static_cast<std::uint8_t>(values[static_cast<std::size_t>(s)]);
    }
    static Track trackOf(long long base, int track) {
        Track t{};
        for (int s = 0; s < 16; ++s) t[static_cast<std::size_t>(s)] = *Seq_Module::stepByte(base, track * 16 + s);
        return t;
    }
    // SeqFn takes its track and inclusive step range from these three globals, so each case sets
    // them before calling a function.
    static void choose(int track, int from, int to) {
        Seq_Module::SeqFunSeq = track;
        Seq_Module::SeqFunFrom = from;
        Seq_Module::SeqFunTo = to;
    }
    // The step changes the instrument received since the last call, as (parameter, value).
    std::vector<std::pair<int, int>> sent() {
        clock.advance(1000);
        std::vector<std::pair<int, int>> out;
        for (const auto& n : instrument->nrpnChanges()) out.emplace_back(n.number, n.value);
        // The instrument's log keeps every change so far; seen_ counts the ones already returned,
        // so dropping that many from the front leaves only the new ones.
        out.erase(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(seen_));
        seen_ += out.size();
        return out;
    }
    // What writing `after` over steps from..to of block base's track sends.
    static std::vector<std::pair<int, int>> writes(long long base, int track, int from, int to, const Track& after) {
        std::vector<std::pair<int, int>> out;
        // One write per step of the inclusive range, in step order, each addressed through the map
        // at base + 120 + track * 16 + step; block 0, track 1, step 2 gives toInstrument(138).
        for (int s = from; s <= to; ++s)
            out.emplace_back(static_cast<int>(MapModule::toInstrument(base + 120 + track * 16 + s)),
                             after[static_cast<std::size_t>(s)]);
        return out;
    }

    // One instance per test, so its undo records and clipboard carry across the steps of a test.
    SeqFn fn;

private:
    std::size_t seen_ = 0;
};

TEST_F(SequencerRewrites, ChordsRepeatFromStepFromAndHighNotesBecomeTheStepsLimit) {
    struct Case {
        long long chord;
        int track, from, to;
        Track before, after;
    };
    // Chord 7 over steps 4..11 with step 4 at 40: the offsets 0, 14, 20, 24, 32, 38 give 40..78 on
    // steps 4..9, then repeat as 40 and 54 on steps 10 and 11, while steps outside the range keep
    // 9.
    const Track kMajor7two = [] {
        Track t = filled(9);
        const int pattern[] = {40, 54, 60, 64, 72, 78, 40, 54};
        for (int s = 4; s <= 11; ++s) t[static_cast<std::size_t>(s)] = pattern[s - 4];
        return t;
    }();
    Track before4 = filled(9);
    before4[4] = 40;
    // Chord 12 is unknown, so every step of 3..6 takes step 3's 70.
    Track unknownBefore = filled(9), unknownAfter = filled(9);
    unknownBefore[3] = 70;
    for (int s = 3; s <= 6; ++s) unknownAfter[static_cast<std::size_t>(s)] = 70;
    // Chord 3 adds 0, 14, 24, 32, 38 to step From's value, so from 110 it asks for 134, 142 and
    // 148 on steps 2 to 4; being above 125, those become 126 on track 1 and 127 on track 0.
    const Case cases[] = {
        {0, 0, 0, 15, filled(48), repeated({48, 56})},
        {1, 0, 0, 15, filled(48), repeated({48, 56, 62})},
        {2, 0, 0, 15, filled(48), repeated({48, 54, 62})},
        {3, 0, 0, 15, filled(48), repeated({48, 62, 72, 80, 86})},
        {4, 0, 0, 15, filled(48), repeated({48, 62, 72, 78, 86})},
        {5, 0, 0, 15, filled(48), repeated({48, 56, 62, 68})},
        {6, 0, 0, 15, filled(48), repeated({48, 54, 62, 68})},
        {7, 0, 0, 15, filled(48), repeated({48, 62, 68, 72, 80, 86})},
        {8, 0, 0, 15, filled(48), repeated({48, 62, 68, 72, 78, 86})},
        {7, 0, 4, 11, before4, kMajor7two},                               // the pattern starts at step From
        {3, 1, 0, 15, filled(110), repeated({110, 124, 126, 126, 126})},  // reset marker on tracks 1-3
        {3, 0, 0, 15, filled(110), repeated({110, 124, 127, 127, 127})},  // rest marker on track 0
        {12, 2, 3, 6, unknownBefore, unknownAfter},                       // no such chord: step From's value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "chord " << c.chord << " track " << c.track << " " << c.from << "-" << c.to);
        setTrack(0, c.track, c.before);
        // Draining the log here leaves only this chord's writes for the check below.
        sent();
        choose(c.track, c.from, c.to);
        fn.ApplyChord(c.chord);
        EXPECT_EQ(trackOf(0, c.track), c.after);
        EXPECT_EQ(sent(), writes(0, c.track, c.from, c.to, c.after));
    }
}

TEST_F(SequencerRewrites, FunctionsRewriteTheRangeFromASnapshotWithinTheStepsLimits) {
    // Mixes ordinary values with 0, 125, 126 and 127 so each function meets both ends of the value
    // range and both markers.
    const Track kMixed{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 0, 125, 126, 127, 5, 15};
    struct Case {
        const char* name;
        long long function;
        int track, from, to;
        Track before, after;
        int written;  // steps sent, from step From on
    };
    auto with = [](Track t, std::initializer_list<std::pair<int, int>> changes) {
        for (auto [s, v] : changes) t[static_cast<std::size_t>(s)] = v;
        return t;
    };
    Track reversed = kMixed;
    std::reverse(reversed.begin(), reversed.end());
    Track inverted{};
    // Invert maps v to 125 - v, and 126 and 127 both floor at 0; 10 becomes 115.
    for (std::size_t s = 0; s < 16; ++s) inverted[s] = std::max(125 - kMixed[s], 0);
    const Track from120 = with(filled(7), {{0, 120}});
    const Track from60 = with(filled(7), {{0, 60}});
    Track ramp60 = from60;
    // With range 8..15 the ramp counts from step 0's 60, not step 8's 7: step s gets 60 + (s - 8),
    // which is 52 + s.
    for (int s = 8; s <= 15; ++s) ramp60[static_cast<std::size_t>(s)] = 52 + s;
    // Step up from 120 writes 121..125 on steps 1..5 and stops before 126, sending 6 steps
    // counting step 0; step Q climbs by 2 and stops after 124. The mirrored reverse gives step s
    // the value of step 15 - s, so step 2 takes step 13's 127.
    const Case cases[] = {
        {"reverse", 2, 0, 0, 15, kMixed, reversed, 16},
        {"reverse, mirrored in the track", 2, 0, 2, 5, kMixed, with(kMixed, {{2, 127}, {3, 126}, {4, 125}, {5, 0}}), 4},
        {"invert", 3, 1, 0, 15, kMixed, inverted, 16},
        {"step up stops above 125", 6, 0, 0, 15, from120,
         with(from120, {{1, 121}, {2, 122}, {3, 123}, {4, 124}, {5, 125}}), 6},
        {"step Q", 7, 0, 0, 15, from120, with(from120, {{1, 122}, {2, 124}}), 3},
        {"step up from the first step", 6, 0, 8, 15, from60, ramp60, 8},
        {"step up from a rest", 6, 0, 0, 15, with(filled(7), {{0, 127}}), with(filled(7), {{0, 127}}), 0},
        {"up arrow", SeqFn::kUpArrow, 0, 8, 13, kMixed,
         with(kMixed, {{8, 91}, {9, 101}, {10, 1}, {11, 125}, {12, 125}, {13, 125}}), 6},
        {"down arrow", SeqFn::kDownArrow, 1, 8, 13, kMixed,
         with(kMixed, {{8, 89}, {9, 99}, {10, 0}, {11, 124}, {12, 125}, {13, 126}}), 6},
        {"paste before any copy", 1, 3, 4, 7, kMixed, with(kMixed, {{4, 0}, {5, 0}, {6, 0}, {7, 0}}), 4},
        {"copy", 0, 0, 0, 15, kMixed, kMixed, 0},
        {"the blank row", 8, 0, 0, 15, kMixed, kMixed, 0},
        {"no such function", 40, 0, 0, 15, kMixed, kMixed, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setTrack(0, c.track, c.before);
        sent();
        // Clearing the stack first lets the size check below count only this call's record.
        Seq_Module::SeqFunUndo.reset();
        choose(c.track, c.from, c.to);
        fn.ApplyFunction(c.function);
        EXPECT_EQ(trackOf(0, c.track), c.after);
        // Sends cover just the first `written` steps from From, so a function that stops early
        // sends nothing past its last step.
        EXPECT_EQ(sent(), writes(0, c.track, c.from, c.from + c.written - 1, c.after));
        // Every function saves the track first, also those that write nothing.
        ASSERT_TRUE(Seq_Module::SeqFunUndo);
        EXPECT_EQ(Seq_Module::SeqFunUndo->size(), 1u);
        EXPECT_TRUE(fn.undoEnabled());
    }

    // "Copy" takes the whole track; "Paste" puts each value back at its own step.
    const Track third = trackOf(0, 2);
    // Track 0 holds kMixed after the last case; the copy below takes the whole track, so its
    // 12..15 range limits nothing.
    choose(0, 12, 15);
    fn.ApplyFunction(0);
    choose(2, 4, 7);
    fn.ApplyFunction(1);
    // Paste into 4..7 puts back kMixed's own steps 4..7, 50 to 80, not the values at the copied
    // range.
    EXPECT_EQ(trackOf(0, 2), with(third, {{4, 50}, {5, 60}, {6, 70}, {7, 80}}));
}

TEST_F(SequencerRewrites, RandomizeDrawsOnceAStepInStepOrder) {
    {
        // The scripted source answers in order and logs each (low, high) asked; function 4 asks
        // 0..125 once per step of 3..6 and stores the answers as given.
        test::ScriptedRandom random;
        random.answers = {5, 125, 0, 64};
        choose(1, 3, 6);
        fn.ApplyFunction(4);
        EXPECT_EQ(random.asked, (std::vector<std::pair<std::int64_t, std::int64_t>>(4, {0, 125})));
        // Function 5 asks 0..50 per step and stores twice the answer: 0, 50, 7 become 0, 100, 14.
        random.answers = {0, 50, 7};
        random.asked.clear();
        choose(1, 10, 12);
        fn.ApplyFunction(5);
        EXPECT_EQ(random.asked, (std::vector<std::pair<std::int64_t, std::int64_t>>(3, {0, 50})));
    }
    const Track track = trackOf(0, 1);
    EXPECT_EQ((std::vector<int>(track.begin() + 3, track.begin() + 7)), (std::vector<int>{5, 125, 0, 64}));
    EXPECT_EQ((std::vector<int>(track.begin() + 10, track.begin() + 13)), (std::vector<int>{0, 100, 14}));

    // A seeded source over eight rounds checks only the ranges: 0..125 after function 4, even
    // values 0..100 after function 5.
    test::SeededRandom seeded(7);
    choose(3, 0, 15);
    for (int round = 0; round < 8; ++round) {
        fn.ApplyFunction(4);
        for (int v : trackOf(0, 3)) EXPECT_TRUE(v >= 0 && v <= 125) << v;
        fn.ApplyFunction(5);
        for (int v : trackOf(0, 3)) EXPECT_TRUE(v >= 0 && v <= 100 && v % 2 == 0) << v;
    }
}

TEST_F(SequencerRewrites, UndoPutsBackWholeTracksNewestFirst) {
    const Track start = repeated({30, 31, 32});
    setTrack(0, 0, start);
    choose(0, 2, 9);
    fn.ApplyChord(1);
    const Track afterChord = trackOf(0, 0);
    fn.ApplyFunction(3);
    const Track afterInvert = trackOf(0, 0);
    fn.ApplyFunction(SeqFn::kUpArrow);
    // A step outside the range, edited on the panel afterwards, goes back too.
    Program_Module::SEQ_Parameter(0, 14, 99);
    // Three records were pushed; each undo pops the newest and restores the whole track saved
    // before that function.
    fn.Undo();
    EXPECT_EQ(trackOf(0, 0), afterInvert);
    EXPECT_TRUE(fn.undoEnabled());
    fn.Undo();
    EXPECT_EQ(trackOf(0, 0), afterChord);
    fn.Undo();
    EXPECT_EQ(trackOf(0, 0), start);
    EXPECT_FALSE(fn.undoEnabled());
    sent();
    fn.Undo();  // nothing left: nothing written, the button stays as it is
    EXPECT_TRUE(sent().empty());
    EXPECT_FALSE(fn.undoEnabled());

    // The record names its track: choosing another one does not redirect it.
    const Track fourth = trackOf(0, 3);
    setTrack(0, 1, start);
    choose(1, 0, 15);
    fn.ApplyFunction(3);
    EXPECT_TRUE(fn.undoEnabled());
    fn.SeqNu_Click(3);
    fn.Undo();
    EXPECT_EQ(trackOf(0, 1), start);
    EXPECT_EQ(trackOf(0, 3), fourth);

    // A new instance after closing: no stack, "Undo" enabled and idle, an empty clipboard.
    fn.ApplyFunction(0);
    // The copy just made filled this instance's clipboard; the all-zero clipboard checked below
    // shows the new instance starts without it.
    fn.Event_Close();
    EXPECT_FALSE(Seq_Module::SeqFunUndo);
    SeqFn next;
    EXPECT_TRUE(next.undoEnabled());
    sent();
    next.Undo();
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(next.undoEnabled());
    EXPECT_EQ(next.CopyST, (std::array<long long, 16>{}));
}

TEST_F(SequencerRewrites, FunctionsAndUndoWriteTheBlockTheyReadNotTheShownOne) {
    const Track a = repeated({20, 40, 60, 80}), b = repeated({1, 2, 3});
    setTrack(0, 0, a);
    setTrack(200, 0, b);
    fn.ShowMe(0);
    // The panel shows layer B: its table holds B's steps.
    Program_Module::Layer_ID = 200;
    // Copies 64 entries, four tracks of 16, from block 200, so the shown table holds B while
    // ShowMe(0) has aimed the functions at block 0.
    for (int k = 0; k < 64; ++k) Seq_Module::SEQ_PARM[static_cast<std::size_t>(k)] = *Seq_Module::stepByte(200, k);
    const auto shownTable = Seq_Module::SEQ_PARM;
    views->log.clear();
    sent();
    choose(0, 0, 15);
    fn.ApplyFunction(3);
    Track inverted{};
    for (std::size_t s = 0; s < 16; ++s) inverted[s] = 125 - a[s];
    EXPECT_EQ(trackOf(0, 0), inverted);
    EXPECT_EQ(trackOf(200, 0), b);
    EXPECT_EQ(Seq_Module::SEQ_PARM, shownTable);
    EXPECT_TRUE(views->log.empty());  // no step of the shown grid redrawn
    EXPECT_EQ(sent(), writes(0, 0, 0, 15, inverted));

    // Shown again for layer B, "Undo" still restores layer A.
    fn.ShowMe(200);
    fn.Undo();
    EXPECT_EQ(trackOf(0, 0), a);
    EXPECT_EQ(trackOf(200, 0), b);
}

TEST_F(SequencerRewrites, AComboVoiceGetsItsOwnNumbersOnTheWire) {
    const Track v{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 125, 126, 127, 200, 255};  // 200 and 255 from a damaged dump
    setTrack(768, 3, v);
    sent();
    fn.ShowMe(768);
    choose(3, 0, 15);
    fn.ApplyFunction(SeqFn::kUpArrow);
    Track after{};
    // Up arrow adds 1 and caps at 125, so 125, 126, 127, 200 and 255 all become 125.
    for (std::size_t s = 0; s < 16; ++s) after[s] = std::min(v[s] + 1, 125);
    EXPECT_EQ(trackOf(768, 3), after);
    // Block 768 maps through its own entries, 768 + 120 + 48 + step, so these sends differ from
    // block 0's.
    EXPECT_EQ(sent(), writes(768, 3, 0, 15, after));

    // A base that maps no step writes nothing.
    fn.ShowMe(300);
    // Invert still runs on block 300; only the absence of sends is checked.
    fn.ApplyFunction(3);
    EXPECT_TRUE(sent().empty());
}

}  // namespace
}  // namespace vx
