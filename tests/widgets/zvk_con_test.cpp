#include "widgets/parameter_control/zvk_con.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "params/program_module.h"

namespace vx {
namespace {

TEST(ZvkCon, SwitchesAreHeldToOffAndOnWhateverRangeTheyAreGiven) {
    for (int kind : {ZvkCon::kSwitch, ZvkCon::kCentredSwitch}) {
        ZvkCon c;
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
    EXPECT_EQ(knob.mValue, ZvkCon::kNoConfirmedValue);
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
    const Case cases[] = {
        {0, {false, false, false, false}, {20}},
        {0, {true, false, false, false}, {20, 220}},
        {200, {false, false, false, false}, {220}},
        {200, {true, false, false, false}, {220, 20}},
        {512, {false, false, false, false}, {532}},
        {768, {true, false, false, true}, {532, 788, 1300}},
        {1280, {false, true, false, false}, {788, 1300}},
        {1000, {true, true, true, true}, {}},
        {300, {false, false, false, false}, {}},
    };
    for (const Case& c : cases) {
        Program_Module::reset();
        Program_Module::CUR_CHANNEL = 0;
        Program_Module::SyncV = c.links;
        std::vector<int> got;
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
        EXPECT_EQ(knob.Value, 0);
    }
    parameterRoute = nullptr;
    Program_Module::reset();
}

TEST(ZvkCon, WithNoRouteInstalledAChangeGoesNowhere) {
    parameterRoute = nullptr;
    ZvkCon c;
    c.A_ValueChanged(5);  // must not fail
    EXPECT_EQ(c.Value, 0);
}

}  // namespace
}  // namespace vx
