#include "widgets/parameter_control/zvk_con.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace vx
