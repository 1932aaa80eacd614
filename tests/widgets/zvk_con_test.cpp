/*
 * Tests ZvkCon, a parameter control that is set up through Constructor, InitBounds and InitParams.
 * Afterwards it changes either through pushed values (SetValue) or through user changes
 * (Increment, A_ValueChanged), which are reported through the global parameterRoute callback.
 * Where a change is routed depends on the control's L_ID together with Program_Module's
 * CUR_CHANNEL and SyncV links, so each routing case resets them first. Tests that install
 * parameterRoute clear it afterwards, because the lambdas capture locals by reference.
 */
#include "widgets/parameter_control/zvk_con.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "params/program_module.h"

namespace vx {
namespace {

TEST(ZvkCon, SwitchesAreHeldToOffAndOnWhateverRangeTheyAreGiven) {
    for (int kind : {ZvkCon::kSwitch, ZvkCon::kCentredSwitch}) {
        ZvkCon c;
        // Although the range given is 0..127, both switch kinds come out as 0..1 starting at 0.
        c.InitParams(12, "Sync", 0, 127, kind, 10, 0, 10);
        EXPECT_EQ(c.Min, 0) << kind;
        EXPECT_EQ(c.Max, 1) << kind;
        EXPECT_EQ(c.Value, 0) << kind;
    }
}

TEST(ZvkCon, SetUpStartsAtMinWithNothingConfirmedAndKnobsKnowTheirSpan) {
    ZvkCon knob;
    knob.Constructor(2);
    knob.InitBounds(20, 58, 65, 64, true);
    knob.InitParams(101, "Tempo", 30, 250, ZvkCon::kKnob, 91, 0, 4);
    EXPECT_EQ(knob.VoiceX, 2);
    EXPECT_EQ(knob.Value, 30);
    // Set-up leaves mValue at the kNoConfirmedValue marker rather than at any real value.
    EXPECT_EQ(knob.mValue, ZvkCon::kNoConfirmedValue);
    // For a knob, Range is Max - Min: 250 - 30 = 220.
    EXPECT_FLOAT_EQ(knob.Range, 220.0f);
    EXPECT_EQ(knob.xIndex, 101);
    EXPECT_EQ(knob.Group, 4);

    ZvkCon field;
    field.InitParams(13, "Glide Mode", 0, 3, ZvkCon::kValueField, 11, 110, 10);
    EXPECT_EQ(field.Max, 3);
    EXPECT_FLOAT_EQ(field.Range, 0.0f);  // only knobs sweep a range
}

TEST(ZvkCon, BoundsSetBothTheHomeAndTheCurrentPosition) {
    ZvkCon c;
    c.InitBounds(20, 58, 65, 64, true);
    EXPECT_EQ(c.Left, 20);
    // InitBounds also stores mLeft and mTop as the home position that ChBounds offsets from.
    EXPECT_EQ(c.mLeft, 20);
    EXPECT_EQ(c.Top, 58);
    EXPECT_EQ(c.mTop, 58);
    EXPECT_EQ(c.width, 65);
    EXPECT_EQ(c.Height, 64);
    EXPECT_TRUE(c.Visible);
}

TEST(ZvkCon, AUserChangeReachesItsOwnLayerOrVoiceAndEveryLinkedOne) {
    struct Case {
        int base;
        std::array<bool, 4> links;
        std::vector<int> numbers;  // reported for xIndex 20, in order
    };
    // Each reported number is xIndex 20 plus a base. For example, L_ID 768 with links 0 and 3 set
    // reports 20+512, 20+768 and 20+1280. L_ID 1000 and L_ID 300 report nothing, even with every
    // link set.
    const Case cases[] = {
        {0, {false, false, false, false}, {20}},          {0, {true, false, false, false}, {20, 220}},
        {200, {false, false, false, false}, {220}},       {200, {true, false, false, false}, {220, 20}},
        {512, {false, false, false, false}, {532}},       {768, {true, false, false, true}, {532, 788, 1300}},
        {1280, {false, true, false, false}, {788, 1300}}, {1000, {true, true, true, true}, {}},
        {300, {false, false, false, false}, {}},
    };
    for (const Case& c : cases) {
        Program_Module::reset();
        Program_Module::CUR_CHANNEL = 0;
        Program_Module::SyncV = c.links;
        std::vector<int> got;
        // The route must receive part 0, from CUR_CHANNEL, and the value 77 unchanged, for every
        // number it is called with.
        parameterRoute = [&](int part, int number, int value) {
            EXPECT_EQ(part, 0);
            EXPECT_EQ(value, 77);
            got.push_back(number);
        };
        ZvkCon knob;
        knob.InitParams(20, "Frequency", 0, 164, ZvkCon::kKnob, 15, 0, 8);
        knob.L_ID = c.base;
        knob.A_ValueChanged(77);
        EXPECT_EQ(got, c.numbers) << c.base;
        // A_ValueChanged only reports the change; the control's own Value stays at its set-up
        // value.
        EXPECT_EQ(knob.Value, 0);
    }
    // Cleared because the lambda refers to got, which no longer exists once the loop ends.
    parameterRoute = nullptr;
    Program_Module::reset();
}

TEST(ZvkCon, PushedValuesAreShownUnclampedAndUserStepsStayInRangeAndOffTheConfirmedValue) {
    constexpr std::int64_t kHuge = std::numeric_limits<std::int64_t>::max();
    enum class Op { Set, Step };
    struct Case {
        const char* what;
        int kind, min, max;
        int value, confirmed;  // before the operation
        Op op;
        std::int64_t arg;
        int valueAfter, confirmedAfter;
        std::optional<int> reported;
    };
    // SetValue writes Value without clamping (255 on a 0..1 switch) and also sets mValue, except
    // for a negative value, which leaves mValue at 5; it reports nothing. Increment accepts a
    // result only if it is within min..max and differs from mValue. It then reports that result
    // and changes Value but not mValue. Steps of kHuge in either direction, and a step from 200 to
    // 199, which is still above 127, change nothing.
    const Case cases[] = {
        {"set within range", ZvkCon::kKnob, 0, 127, 0, -99, Op::Set, 64, 64, 64, {}},
        {"set min after set-up", ZvkCon::kKnob, 10, 20, 10, -99, Op::Set, 10, 10, 10, {}},
        {"set negative", ZvkCon::kKnob, 0, 127, 5, 5, Op::Set, -1, -1, 5, {}},
        {"set above max", ZvkCon::kSwitch, 0, 1, 0, 0, Op::Set, 255, 255, 255, {}},
        {"step up", ZvkCon::kKnob, 0, 127, 5, 5, Op::Step, 1, 6, 5, 6},
        {"step down", ZvkCon::kValueField, 0, 3, 2, 2, Op::Step, -1, 1, 2, 1},
        {"step at max", ZvkCon::kKnob, 0, 127, 127, 127, Op::Step, 1, 127, 127, {}},
        {"step at min", ZvkCon::kKnob, 0, 127, 0, 0, Op::Step, -1, 0, 0, {}},
        {"step onto confirmed", ZvkCon::kKnob, 0, 127, 5, 6, Op::Step, 1, 5, 6, {}},
        {"switch toggles on", ZvkCon::kCentredSwitch, 0, 1, 0, 0, Op::Step, 1, 1, 0, 1},
        {"step of any size past max", ZvkCon::kKnob, 0, 127, 5, 5, Op::Step, kHuge, 5, 5, {}},
        {"step of any size past min", ZvkCon::kKnob, 0, 127, 5, 5, Op::Step, -kHuge - 1, 5, 5, {}},
        {"step from outside the range", ZvkCon::kKnob, 0, 127, 200, 200, Op::Step, -1, 200, 200, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> reported;
        parameterRoute = [&](int, int, int value) { reported.push_back(value); };
        ZvkCon con;
        con.InitParams(20, "Frequency", c.min, c.max, c.kind, 15, 110, 8);
        con.Value = c.value;
        con.mValue = c.confirmed;
        if (c.op == Op::Set)
            con.SetValue(static_cast<int>(c.arg));
        else
            con.Increment(c.arg);
        EXPECT_EQ(con.Value, c.valueAfter);
        EXPECT_EQ(con.mValue, c.confirmedAfter);
        EXPECT_EQ(reported, c.reported ? std::vector<int>{*c.reported} : std::vector<int>{});
    }
    parameterRoute = nullptr;
}

TEST(ZvkCon, MovesAwayFromItsHomePositionAndBack) {
    ZvkCon c;
    c.InitBounds(20, 58, 65, 64, true);
    // The offsets are added to the home position: 20 + 1133 = 1153 and 58 + 164 = 222.
    c.ChBounds(1133, 164);
    EXPECT_EQ(c.Left, 1153);
    EXPECT_EQ(c.Top, 222);
    c.ChBounds(10, -8);  // offsets count from home, not from the last move
    EXPECT_EQ(c.Left, 30);
    EXPECT_EQ(c.Top, 50);
    // ChBoundsR returns to home, and the home values themselves stay unchanged.
    c.ChBoundsR();
    EXPECT_EQ(c.Left, 20);
    EXPECT_EQ(c.Top, 58);
    EXPECT_EQ(c.mLeft, 20);
    EXPECT_EQ(c.mTop, 58);
}

TEST(ZvkCon, WithNoRouteInstalledAChangeGoesNowhere) {
    // Even a default-constructed control with no route installed just drops the change.
    parameterRoute = nullptr;
    ZvkCon c;
    c.A_ValueChanged(5);  // must not fail
    EXPECT_EQ(c.Value, 0);
}

}  // namespace
}  // namespace vx
