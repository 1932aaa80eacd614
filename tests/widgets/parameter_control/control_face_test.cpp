/*
 * These tests check the knob film frame for a value within a range, and the caption text a
 * parameter's caption code gives a value. Values outside the range, an empty span, NaN or infinite
 * ranges and extreme integers must all give a frame on the film or a plain number, never an
 * out-of-range read. The caption tests load the shared label tables first and reset every module
 * they touch afterwards.
 */
#include "widgets/parameter_control/control_face.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "params/declarations.h"
#include "params/module_val_caps.h"
#include "params/par_module.h"
#include "params/t4_module.h"
#include "performance/key_piano_module.h"
#include "widgets/parameter_control/zvk_con.h"

namespace vx {
namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

// Run under UBSan, this also proves that no float past an integer is converted.
TEST(KnobFrame, FollowsTheSweepAndStaysOnTheFilmForAnyValueOrRange) {
    struct Case {
        int min, max, value, frame;
    };
    // Frames run from 0 to 54. The cases walk a 0..5 range step by step, then pushed values past
    // either end and the full int range, which must land on the end frames, and last a zero span,
    // which always gives frame 0.
    const Case cases[] = {
        {0, 127, 0, 0},
        {0, 127, 1, 0},
        {0, 127, 64, 27},
        {0, 127, 126, 54},
        {0, 127, 127, 54},
        {0, 5, 0, 0},
        {0, 5, 1, 10},
        {0, 5, 2, 21},
        {0, 5, 3, 32},
        {0, 5, 4, 43},
        {0, 5, 5, 54},
        {30, 250, 30, 0},
        {30, 250, 250, 54},
        {0, 254, 127, 27},
        // pushed values outside the range show the end frames
        {0, 127, -1, 0},
        {0, 127, 128, 54},
        {0, 1, 255, 54},
        {0, 127, -99, 0},
        {0, 1, kIntMax, 54},
        {0, 1, kIntMin, 0},
        {0, 127, kIntMax, 54},
        {0, 127, kIntMin, 0},
        {kIntMin, kIntMax, kIntMax, 54},
        {kIntMin, kIntMax, kIntMin, 0},
        // no span at all
        {7, 7, 7, 0},
        {7, 7, 8, 0},
        {7, 7, kIntMin, 0},
        {7, 7, kIntMax, 0},
    };
    for (const Case& c : cases) {
        // The span is worked out in long long before turning it into a float, because kIntMax
        // minus kIntMin would overflow an int.
        const float range = static_cast<float>(static_cast<long long>(c.max) - c.min);
        EXPECT_EQ(knobFrameIndex(c.value, c.min, range), c.frame) << c.min << ".." << c.max << " at " << c.value;
    }
    // A range that is NaN, infinite, denormal or negative may give any frame as long as it stays
    // on the film; NaN in particular gives frame 0.
    for (float odd : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity(), 1e-40f, -127.0f}) {
        const int frame = knobFrameIndex(64, 0, odd);
        EXPECT_GE(frame, 0) << odd;
        EXPECT_LE(frame, kLastKnobFrame) << odd;
    }
    EXPECT_EQ(knobFrameIndex(64, 0, std::numeric_limits<float>::quiet_NaN()), 0);
}

class KnobCaptions : public ::testing::Test {
protected:
    // The caption tables come from loaded labels, and TearDown resets each module's shared state
    // so that no test sees another's.
    void SetUp() override { Declarations::LoadLabels(); }
    void TearDown() override {
        Par_Module::reset();
        T4_Module::reset();
        Declarations::reset();
        Key_Piano_Module::reset();
    }
};

TEST_F(KnobCaptions, EachCaptionCodeShowsItsOwnKindOfText) {
    using Module_ValCaps::PARAM_LAB;
    struct Case {
        std::int64_t param, value;
        std::string text;
    };
    // The parameter number picks the caption code. For example, 1 shows the value minus 50, 20 the
    // value minus 127, 91 adds " bpm", 0 names notes with 36 as C3, 118 names notes with 0 as C-2,
    // and 2, 7, 42 and 150 take their text from the label table.
    const Case cases[] = {
        {1, 50, "0"},       {1, 0, "-50"},           {6, 100, "50"},
        {20, 254, "127"},   {20, 0, "-127"},         {89, 127, "0"},
        {58, 1, "-126"},    {91, 120, "120 bpm"},    {91, 30, "30 bpm"},
        {0, 0, "C0"},       {0, 36, "C3"},           {5, 1, "C#0"},
        {200, 120, "C10"},  {505, 131, "B10"},       {118, 60, "C3"},
        {118, 0, "C-2"},    {2, 4, PARAM_LAB(2, 4)}, {7, 0, PARAM_LAB(2, 0)},
        {37, 151, "32 st"}, {52, 166, "1/16 st"},    {42, 10, PARAM_LAB(37, 10)},
        {120, 126, "REST"}, {183, 127, "RESET"},     {150, 5, PARAM_LAB(120, 5)},
        {15, 77, "77"},     {184, 3, "3"},           {-1, -4, "-4"},
    };
    for (const Case& c : cases) EXPECT_EQ(knobValueCaption(c.param, c.value), c.text) << c.param << " at " << c.value;
}

// A corrupt dump can push any value; a note beyond the named ones (or below
// them) shows as the number instead of reading past the note list.
TEST_F(KnobCaptions, NotesOutsideTheNamedOnesShowAsTheNumber) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    struct Case {
        std::int64_t param, value;
        std::string text;
    };
    // Notes beyond the named range or below it fall back to the decimal number, even at the int64
    // limits, instead of indexing past the note list.
    const Case cases[] = {
        {0, 500, "500"},
        {0, 132, "132"},  // 156 onwards is named by nobody
        {0, 166, "166"},
        {0, 167, "167"},  // inside the list's storage, past its names, and past its end
        {0, -25, "-25"},
        {118, -1, "-1"},
        {118, 191, "191"},
        {200, kMax, std::to_string(kMax)},
        {505, kMin, std::to_string(kMin)},
        {1, kMin, std::to_string(kMin)},
    };
    for (const Case& c : cases) EXPECT_EQ(knobValueCaption(c.param, c.value), c.text) << c.param << " at " << c.value;
}

TEST_F(KnobCaptions, TheStartUpControlsCaptionTheirValues) {
    // Building the start-up parameters creates the controls that Par_Module::control returns by
    // index.
    T4_Module::InitializeParameters();
    auto shown = [](int index, int value) {
        ZvkCon& c = *Par_Module::control(Par_Module::ZVKPAR, 0, index);
        c.SetValue(value);
        return valueCaption(c);
    };
    auto named = [](int index) { return Par_Module::control(Par_Module::ZVKPAR, 0, index)->Caption; };
    // Each ASSERT on a control's name pins the index to the control before its value caption is
    // checked.
    ASSERT_EQ(named(0), "Osc 1 Freq");
    EXPECT_EQ(shown(0, 0), Key_Piano_Module::KeyListCol[24]);
    ASSERT_EQ(named(1), "Fine");
    EXPECT_EQ(shown(1, 50), "0");
    ASSERT_EQ(named(25), "Env Amount");
    EXPECT_EQ(shown(25, 127), "0");
    EXPECT_EQ(shown(25, 0), "-127");
    ASSERT_EQ(named(101), "Tempo");
    EXPECT_EQ(shown(101, 120), "120 bpm");
    ASSERT_EQ(named(13), "Glide Mode");  // a value field shows its caption code's text
    EXPECT_EQ(shown(13, 0), "Fixed Rate");
    // Value 9 lies past Glide Mode's labels and shows an empty caption.
    EXPECT_EQ(shown(13, 9), "");
    ZvkCon& sw = *Par_Module::control(Par_Module::ZVKPAR, 0, 12);
    ASSERT_TRUE(sw.isSwitch());
    sw.SetValue(1);
    EXPECT_EQ(valueCaption(sw), "");  // switches draw no value text
}

}  // namespace
}  // namespace vx
