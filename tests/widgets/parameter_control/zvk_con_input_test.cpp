// Presses, drags, wheel turns and keys on a parameter control, and the values
// they report to the parameter route.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

#include "base/pref_module.h"
#include "params/declaration_module.h"
#include "params/declarations.h"
#include "params/program_module.h"
#include "support/routed_edit.h"
#include "support/services_fixture.h"
#include "widgets/parameter_control/zvk_con.h"

namespace vx {
namespace {

// The LED area handed to every press; in the switch table below, presses with x up to 20 count as
// over a plain switch's LED and x 21 does not.
constexpr LedArea kLed20{20, 20};

// One call to the parameter route; the defaulted == lets whole vectors of reports be compared.
struct Report {
    int part, number, value;
    bool operator==(const Report&) const = default;
};

// Every test here starts with the program and preference modules reset and the parameter route
// recording each report in order, so expectations are just the reports a gesture produced.
class ZvkConInput : public test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        Program_Module::reset();
        Pref_Module::reset();
        parameterRoute = [this](int part, int number, int value) { reports.push_back({part, number, value}); };
    }
    void TearDown() override {
        // The route's lambda captures this, so it is cleared before the fixture goes away rather
        // than left pointing at it.
        parameterRoute = nullptr;
        Program_Module::reset();
        Pref_Module::reset();
        ServicesFixture::TearDown();
    }
    std::vector<int> values() const {
        std::vector<int> out;
        for (const Report& r : reports) out.push_back(r.value);
        return out;
    }
    // A knob 65 wide over 0..127 that has confirmed `at`, as the routing leaves it.
    static ZvkCon knob(int at, int min = 0, int max = 127) {
        ZvkCon k;
        // Bounds of 65 by 64 put the centre at (32, 32), the point the circular cases measure
        // their angles from.
        k.InitBounds(0, 0, 65, 64, true);
        k.InitParams(20, "Frequency", min, max, ZvkCon::kKnob, 15, 0, 8);
        // SetValue itself reports nothing: the tests that build a control expect no reports until
        // a gesture.
        k.SetValue(at);
        return k;
    }

    std::vector<Report> reports;
};

// The table shows 39 steps per quarter turn around 63 at the top, turning clockwise on screen from
// the bottom: left is 63 - 39 = 24, right 63 + 39 = 102, and lower right, one and a half quarters
// past the top, 63 + 58.5 = 121.5, read as 122. Near straight down the value clamps to 0 on the
// left side and to 127 just right of it; the centre itself reads 0.
TEST_F(ZvkConInput, CircularDragTakesTheValueFromThePointersAngleOutsideTheDeadZone) {
    struct Case {
        int x, y, value;
    };
    // Centre (32, 32): straight down, left, up, right, lower right, just right of down, the centre.
    const Case points[] = {{32, 60, 0},   {10, 32, 24},  {32, 5, 63}, {60, 32, 102},
                           {42, 42, 122}, {36, 60, 127}, {32, 32, 0}};
    for (const Case& p : points) {
        ZvkCon k = knob(0);
        EXPECT_EQ(k.KnobImg_Turn(p.x, p.y, 32), p.value) << p.x << "," << p.y;
    }
    // 0 selects the circular drag; the linear drag test below uses 1.
    Pref_Module::Pref_Control[Pref_Module::kKnobDrag] = 0;
    struct Drag {
        const char* what;
        int from, x, y;
        std::vector<int> reported;
    };
    // From 127, straight down would read 0, and from 0 the point just right of down would read
    // 127; both jumps across the dead zone are ignored, while from 100 the bottom is taken as 0.
    // The far point lies down and to the left at about 45 degrees, so it reads 63 - 39 * 1.5 =
    // 4.5, reported as 4; its distance does not matter.
    const Drag drags[] = {
        {"turned up", 10, 32, 5, {63}},
        {"full right does not jump to the bottom", 127, 32, 60, {}},
        {"full left does not jump past the dead zone", 0, 36, 60, {}},
        {"from the upper half to the bottom", 100, 32, 60, {0}},
        {"onto the confirmed value", 63, 32, 5, {}},
        {"far outside the control", 10, -5000, 5000, {4}},
    };
    for (const Drag& d : drags) {
        SCOPED_TRACE(d.what);
        reports.clear();
        ZvkCon k = knob(d.from);
        // Base 0 and a press on the knob's centre; true means the knob takes the drag that
        // follows.
        ASSERT_TRUE(k.E_MouseDown(0, 32, 32, kLed20));
        k.E_MouseDrag(d.x, d.y);
        EXPECT_EQ(values(), d.reported);
        EXPECT_EQ(k.Value, d.from);  // the routing pushes the value back, not the drag
    }
}

TEST_F(ZvkConInput, CircularDragOnAKnobWithoutARangeReportsNothing) {
    Pref_Module::Pref_Control[Pref_Module::kKnobDrag] = 0;
    ZvkCon k = knob(5, 5, 5);
    ASSERT_TRUE(k.E_MouseDown(0, 0, 0, kLed20));
    // With min and max both 5, no point, inside, on the corner or outside below the control,
    // yields a report.
    for (auto [x, y] : std::array<std::array<int, 2>, 4>{{{60, 32}, {32, 5}, {0, 0}, {-1, 64}}}) k.E_MouseDrag(x, y);
    EXPECT_TRUE(reports.empty());
}

TEST_F(ZvkConInput, LinearDragStepsOneValuePerPixelUpwardAndReportsEachChangeOnce) {
    Pref_Module::Pref_Control[Pref_Module::kKnobDrag] = 1;
    ZvkCon k = knob(60);
    ASSERT_TRUE(k.E_MouseDown(0, 30, 100, kLed20));
    // Ten pixels up from the press at y 100 gives 60 + 10 = 70.
    k.E_MouseDrag(30, 90);
    EXPECT_EQ(values(), std::vector<int>{70});
    // The same position again changes nothing, so nothing new is reported.
    k.E_MouseDrag(30, 90);
    EXPECT_EQ(values(), std::vector<int>{70});
    // 200 pixels down would give 60 - 200, clamped to 0; the further drag to 400 clamps to 0 again
    // and is not reported twice.
    k.E_MouseDrag(30, 300);
    k.E_MouseDrag(30, 400);
    EXPECT_EQ(values(), (std::vector<int>{70, 0}));
    // The most negative 64-bit y lies far above the press and clamps to 127 without wrapping.
    k.E_MouseDrag(30, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(values(), (std::vector<int>{70, 0, 127}));
}

TEST_F(ZvkConInput, AKnobTakesADragOnlyForAKnownKnobMotion) {
    for (std::int64_t motion : {std::int64_t{2}, std::int64_t{-1}, std::numeric_limits<std::int64_t>::max()}) {
        Pref_Module::Pref_Control[Pref_Module::kKnobDrag] = motion;
        ZvkCon k = knob(60);
        // The motions 2, -1 and the largest 64-bit value make the press return false, and the
        // drags after it report nothing.
        EXPECT_FALSE(k.E_MouseDown(0, 30, 100, kLed20)) << motion;
        k.E_MouseDrag(32, 5);
        k.E_MouseDrag(30, 0);
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(ZvkConInput, ASwitchTogglesOnlyOnAPressOverItsLed) {
    struct Case {
        int kind, x, y;
        bool toggles;
    };
    // In this 100 by 40 control a plain switch counts presses with x up to 20 and y up to 30,
    // while a centred switch counts every tested x with y up to 30.
    const Case cases[] = {
        {ZvkCon::kSwitch, 21, 5, false},         {ZvkCon::kSwitch, 5, 30, true},
        {ZvkCon::kSwitch, 5, 31, false},         {ZvkCon::kSwitch, 20, 0, true},
        {ZvkCon::kCentredSwitch, 90, 30, true},  {ZvkCon::kCentredSwitch, 21, 5, true},
        {ZvkCon::kCentredSwitch, 90, 31, false},
    };
    for (const Case& c : cases) {
        for (int from : {0, 1}) {
            SCOPED_TRACE(testing::Message() << c.kind << " at " << c.x << "," << c.y << " showing " << from);
            reports.clear();
            ZvkCon s;
            s.InitBounds(0, 0, 100, 40, true);
            s.InitParams(12, "Sync", 0, 1, c.kind, 10, 0, 10);
            s.SetValue(from);
            // A switch acts on the press itself and returns false, so it never takes a drag; a
            // counted press reports 1 - from, toggling between 0 and 1.
            EXPECT_FALSE(s.E_MouseDown(0, c.x, c.y, kLed20));
            EXPECT_EQ(values(), c.toggles ? std::vector<int>{1 - from} : std::vector<int>{});
        }
    }
}

TEST_F(ZvkConInput, AContextualPressChangesNothing) {
    Pref_Module::Pref_Control[Pref_Module::kKnobDrag] = 1;
    for (int kind : {ZvkCon::kValueField, ZvkCon::kSwitch, ZvkCon::kCentredSwitch, ZvkCon::kKnob}) {
        ZvkCon c;
        c.InitParams(12, "Sync", 0, 5, kind, 10, 110, 10);
        c.SetValue(0);
        c.L_ID = 200;
        // The last argument marks the press as contextual: every kind returns false, keeps the
        // base it already had and reports nothing, even with the knob drag preference set to
        // linear.
        EXPECT_FALSE(c.E_MouseDown(0, 5, 5, kLed20, true)) << kind;
        EXPECT_EQ(c.L_ID, 200) << kind;
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(ZvkConInput, AValueFieldPressTakesTheBaseAndNoDrag) {
    ZvkCon f;
    f.InitParams(13, "Glide Mode", 0, 3, ZvkCon::kValueField, 11, 110, 10);
    dialogs.answerMenu(-1);
    // A value field stores the base passed to the press in L_ID and returns false, so the drag
    // after it reports nothing.
    EXPECT_FALSE(f.E_MouseDown(512, 5, 5, kLed20));
    EXPECT_EQ(f.L_ID, 512);
    f.E_MouseDrag(5, -200);
    EXPECT_TRUE(reports.empty());
}

TEST_F(ZvkConInput, TheWheelStepsEveryKindByTheWheelPreferenceAndNeverTakesADrag) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    struct Case {
        int kind;
        std::int64_t step, dy;
        std::vector<int> reported;  // from 3 over 0..5 (a switch: from 0)
    };
    // The step is the wheel preference times the sign of dy, whatever its size: from 3, step 1
    // with dy 120 gives 4, step -1 gives 2, and dy 0 does nothing. A result outside 0..5 is
    // dropped rather than clamped: step 5 would give 8, and the centred switch at 0 with step -1
    // would give -1. The extreme 64-bit steps report nothing in either direction.
    const Case cases[] = {
        {ZvkCon::kValueField, 1, 120, {4}},
        {ZvkCon::kValueField, -1, 120, {2}},
        {ZvkCon::kValueField, 1, 0, {}},
        {ZvkCon::kValueField, 1, -120, {2}},
        {ZvkCon::kValueField, -1, -1, {4}},
        {ZvkCon::kKnob, 1, 1, {4}},
        {ZvkCon::kSwitch, 1, 1, {1}},
        {ZvkCon::kCentredSwitch, -1, 1, {}},
        // From a hand-edited preferences file.
        {ZvkCon::kValueField, 0, 120, {}},
        {ZvkCon::kValueField, 5, 120, {}},
        {ZvkCon::kValueField, 2, -120, {1}},
        {ZvkCon::kValueField, kMax, 120, {}},
        {ZvkCon::kValueField, kMax, -120, {}},
        {ZvkCon::kValueField, kMin, 120, {}},
        {ZvkCon::kValueField, kMin, -120, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " step " << c.step << " dy " << c.dy);
        reports.clear();
        Pref_Module::Pref_Control[Pref_Module::kWheelStep] = c.step;
        ZvkCon con;
        con.InitParams(13, "Glide Mode", 0, 5, c.kind, 11, 110, 10);
        con.SetValue(con.isSwitch() ? 0 : 3);
        EXPECT_FALSE(con.E_MouseWheel(200, 1, 1, 0, c.dy));
        EXPECT_EQ(con.L_ID, 200);
        EXPECT_EQ(values(), c.reported);
    }
}

// Left and up step a knob down and right and down step it up, so from 3 they give 2 and 4. Down
// raises a switch from 0 to 1, up would take the centred switch to -1 and is dropped, and a value
// field ignores the arrow.
TEST_F(ZvkConInput, ArrowKeysStepSwitchesAndKnobsButNotValueFields) {
    struct Case {
        int kind;
        char key;
        std::vector<int> reported;  // from 3 over 0..5 (a switch: from 0)
    };
    const Case cases[] = {
        {ZvkCon::kKnob, ZvkCon::kKeyLeft, {2}},
        {ZvkCon::kKnob, ZvkCon::kKeyUp, {2}},
        {ZvkCon::kKnob, ZvkCon::kKeyRight, {4}},
        {ZvkCon::kKnob, ZvkCon::kKeyDown, {4}},
        {ZvkCon::kKnob, 'a', {}},
        {ZvkCon::kSwitch, ZvkCon::kKeyDown, {1}},
        {ZvkCon::kCentredSwitch, ZvkCon::kKeyUp, {}},
        {ZvkCon::kValueField, ZvkCon::kKeyDown, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " key " << int(c.key));
        reports.clear();
        ZvkCon con;
        con.InitParams(13, "Level", 0, 5, c.kind, 11, 110, 10);
        con.SetValue(con.isSwitch() ? 0 : 3);
        // The key is the string's first character; the trailing x does not change the result.
        con.E_KeyDown(std::string(1, c.key) + "x");
        EXPECT_EQ(values(), c.reported);
    }
    ZvkCon con = knob(3);
    // An empty key string reports nothing.
    con.E_KeyDown("");
    EXPECT_TRUE(reports.empty());
}

// Each gesture reports under the base its host passed, and to the linked
// layers or voices (the rule itself has its own table).
TEST_F(ZvkConInput, InputReportsUnderTheHostsBaseToTheLinkedLayersAndVoices) {
    // Linear drag, so the Drag gesture below steps 60 to 61 with a one-pixel move.
    Pref_Module::Pref_Control[Pref_Module::kKnobDrag] = 1;
    // Every report carries CUR_CHANNEL as its part.
    Program_Module::CUR_CHANNEL = 2;
    Program_Module::SyncV = {true, false, false, true};
    struct Case {
        std::int64_t base;
        std::vector<int> numbers;
    };
    // Each number is a base plus the parameter index 20, with the linked ones added: from base 0
    // the layer at 200 follows, from 200 the one at 0 does. Base 768 is in the voice blocks 256
    // apart starting at 512, so SyncV[0] and SyncV[3] add 532 and 1300 around its own 788,
    // reported in voice order. Bases 1000 and 2 to the 32nd report nothing.
    const Case cases[] = {
        {0, {20, 220}}, {200, {220, 20}}, {768, {532, 788, 1300}}, {1000, {}}, {std::int64_t{1} << 32, {}},
    };
    enum Gesture { Press, Drag, Wheel };
    for (const Case& c : cases) {
        for (Gesture g : {Press, Drag, Wheel}) {
            SCOPED_TRACE(testing::Message() << "base " << c.base << " gesture " << g);
            reports.clear();
            ZvkCon con = knob(60);
            if (g == Press) {
                con.InitParams(20, "Sync", 0, 1, ZvkCon::kSwitch, 10, 0, 10);
                // The switch is rebuilt with the same index 20 so the press at (2, 2) lands on its
                // LED and toggles it.
                con.E_MouseDown(c.base, 2, 2, kLed20);
            } else if (g == Drag) {
                con.E_MouseDown(c.base, 2, 50, kLed20);
                con.E_MouseDrag(2, 49);
            } else {
                con.E_MouseWheel(c.base, 2, 2, 0, 120);
            }
            std::vector<int> numbers;
            for (const Report& r : reports) {
                EXPECT_EQ(r.part, 2);
                numbers.push_back(r.number);
            }
            EXPECT_EQ(numbers, c.numbers);
        }
    }
}

// Counts the yields to the event loop that a report lets in.
class CountingScheduler : public VirtualScheduler {
public:
    void yield() override {
        ++yields;
        // Passes each yield on, so the scheduler behaves as before and only the count is added.
        VirtualScheduler::yield();
    }
    int yields = 0;
};

// Here the reports pass through a RoutedEdit built over the fixture's midi and clock, so they
// reach the edit buffers and the sent MIDI instead of a recording list.
class ZvkConRouting : public test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        Pref_Module::reset();
        routed = std::make_unique<test::RoutedEdit>(midi, clock);
    }
    void TearDown() override {
        // The RoutedEdit goes first, while the midi and clock it was built with still exist.
        routed.reset();
        Pref_Module::reset();
        ServicesFixture::TearDown();
    }
    // The parameter numbers of the NRPNs on the wire (controllers 99, 98, 6, 38), with their values.
    std::vector<std::array<int, 2>> sentNrpns() const {
        std::vector<std::array<int, 2>> out;
        const auto& s = midi.sent();
        // Each NRPN is four controller messages, with index 1 the controller and index 2 its
        // value. The parameter is the value sent on 99 times 128 plus the value on 98, so 207 goes
        // out as 1 and 79, and the value is rebuilt from 6 and 38 the same way. The loop stops
        // before a trailing group shorter than four, which the size check then fails.
        for (std::size_t i = 0; i + 3 < s.size(); i += 4) {
            EXPECT_EQ(s[i][1], 99);
            EXPECT_EQ(s[i + 1][1], 98);
            EXPECT_EQ(s[i + 2][1], 6);
            EXPECT_EQ(s[i + 3][1], 38);
            out.push_back({s[i][2] * 128 + s[i + 1][2], s[i + 2][2] * 128 + s[i + 3][2]});
        }
        EXPECT_EQ(s.size() % 4, 0u);
        return out;
    }
    static ZvkCon linearKnob(int index) {
        ZvkCon k;
        k.InitBounds(0, 0, 65, 64, true);
        k.InitParams(index, "Level", 0, 127, ZvkCon::kKnob, 15, 0, 8);
        // Value 10 is where every drag in these tests starts from.
        k.SetValue(10);
        return k;
    }

    std::unique_ptr<test::RoutedEdit> routed;
};

TEST_F(ZvkConRouting, ALayerBKnobDragLinkedToLayerAChangesBothLayersAndSendsBothUnlessBusy) {
    Pref_Module::Pref_Control[Pref_Module::kKnobDrag] = 1;
    Program_Module::SyncV[0] = true;
    for (bool busy : {false, true}) {
        SCOPED_TRACE(busy ? "busy" : "idle");
        midi.clearSent();
        // With GONOT set the edits still land in the buffer, but nothing goes out on the wire.
        Declarations::GONOT = busy;
        const int value = busy ? 50 : 40;
        ZvkCon k = linearKnob(7);
        ASSERT_TRUE(k.E_MouseDown(200, 30, 100, kLed20));
        // A press at y 100 and a drag up by value - 10 pixels land exactly on value: 40 when idle,
        // 50 when busy.
        k.E_MouseDrag(30, 100 - (value - 10));
        // Base 200 is layer B; with SyncV[0] set the same edit lands at index 7 and at 7 + 200.
        const Bytes& edit = *Declaration_Module::T4_PRGE[0].Data;
        EXPECT_EQ(edit[7], value);
        EXPECT_EQ(edit[207], value);
        if (busy) {
            EXPECT_TRUE(midi.sent().empty());
        } else {
            const auto nrpns = sentNrpns();
            ASSERT_EQ(nrpns.size(), 2u);
            EXPECT_EQ(nrpns[0][1], value);
            EXPECT_EQ(nrpns[1][1], value);
            EXPECT_EQ(nrpns[0][0], nrpns[1][0] + 200);  // layer B first, then A
        }
    }
    // Neither SetUp nor TearDown here resets GONOT, so it is cleared by hand.
    Declarations::GONOT = false;
}

TEST_F(ZvkConRouting, AComboKnobDragReportsEveryLinkedVoiceInOrderWithoutYielding) {
    CountingScheduler counting;
    services().scheduler = &counting;
    Program_Module::Doviz_Mode = Program_Module::kComboMode;
    Program_Module::SyncV = {true, false, true, true};
    Pref_Module::Pref_Control[Pref_Module::kKnobDrag] = 1;
    std::vector<int> numbers;
    // The route in place is copied and wrapped, so each number is recorded before the report goes
    // on.
    const ParameterRoute routing = parameterRoute;
    parameterRoute = [&](int part, int number, int value) {
        numbers.push_back(number);
        routing(part, number, value);
    };
    ZvkCon k = linearKnob(5);
    ASSERT_TRUE(k.E_MouseDown(768, 30, 100, kLed20));
    k.E_MouseDrag(30, 90);
    // Base 768 is voice 1, so index 5 gives 773; SyncV links voices 0, 2 and 3, giving 517, 1029
    // and 1285, and all four come in voice order although SyncV[1] itself is false.
    EXPECT_EQ(numbers, (std::vector<int>{517, 773, 1029, 1285}));
    EXPECT_EQ(counting.yields, 0);
    const Bytes& combo = *Declaration_Module::T4_CMBE.Data;
    // Ten pixels up from 10 gives 20 in each voice's block of 256 bytes.
    for (int voice = 0; voice < 4; ++voice) EXPECT_EQ(combo[5 + 256 * voice], 20) << voice;
    // Puts the fixture's clock back as scheduler before counting goes out of scope.
    services().scheduler = &clock;
}

TEST_F(ZvkConRouting, TimePerKnobDragThroughTheRoutingToTheWire) {
    Pref_Module::Pref_Control[Pref_Module::kKnobDrag] = 1;
    ZvkCon k = linearKnob(5);
    ASSERT_TRUE(k.E_MouseDown(0, 30, 100, kLed20));
    constexpr int kDrags = 1000;
    const auto start = std::chrono::steady_clock::now();
    // The drags alternate between one pixel above and one below the press, so the value flips
    // between 11 and 9 and every event sends one NRPN.
    for (int i = 0; i < kDrags; ++i) k.E_MouseDrag(30, 100 - (i % 2 == 0 ? 1 : -1));
    const auto took = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start);
    EXPECT_EQ(sentNrpns().size(), static_cast<std::size_t>(kDrags));
    // The time is printed for reading, not asserted.
    std::printf("knob drag to NRPN: %.2f us per event over %d drags\n", took.count() / kDrags, kDrags);
}

}  // namespace
}  // namespace vx
