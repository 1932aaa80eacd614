/*
 * Checks the value captions PARAM_LAB returns for a caption code and a value. It covers the text
 * at each end of every list, an empty string just past a list, the number itself for codes with no
 * list, and a string for values far out of range. The fixture loads the labels before each test
 * and resets Declarations and Key_Piano_Module afterwards, so no test sees captions or keyboard
 * state left by another.
 */
#include "params/module_val_caps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "params/declarations.h"
#include "params/param_control_table.h"
#include "performance/key_piano_module.h"

namespace vx {
namespace {

using Module_ValCaps::PARAM_LAB;

class ValueCaptions : public ::testing::Test {
protected:
    void SetUp() override { Declarations::LoadLabels(); }
    void TearDown() override {
        Declarations::reset();
        Key_Piano_Module::reset();
    }
};

TEST_F(ValueCaptions, EachListAtItsEdges) {
    struct Case {
        std::int64_t code, value;
        const char* text;
    };
    // Each list is probed at its first and last entry and one past it. Code 2 switches from names
    // to pulse widths at 4, numbered as the value minus 4, so 11 gives "PW 07". Code 37 shows
    // numbers up to 150 and semitone fractions from 151 to 166. Code 105 is blank from 111 to 119,
    // between its destinations and the sequencer steps. Code 111 names notes from -24 (C-2) to 127
    // (G10). Codes 999, 0 and 91, and code 120 below 126, show the number itself.
    const Case cases[] = {
        {2, 0, "OFF"},
        {2, 3, "SAW/TRI"},
        {2, 4, "PW 00"},
        {2, 11, "PW 07"},
        {2, 103, "PW 99"},
        {11, 0, "Fixed Rate"},
        {11, 3, "Fixed Time Auto"},
        {11, 4, ""},
        {11, -1, ""},
        {37, -3, "-3"},
        {37, 150, "150"},
        {37, 151, "32 st"},
        {37, 158, "1.5 st"},
        {37, 166, "1/16 st"},
        {37, 167, ""},
        {38, 0, "Triangle"},
        {38, 3, "Pulse (square)"},
        {38, 4, "Random"},
        {38, 5, ""},
        {40, 0, "Off"},
        {40, 47, "Feedback Gain"},
        {40, 48, ""},
        {77, 48, ""},
        {79, 47, "Feedback Gain"},
        {79, 48, ""},
        {78, 47, "Feedback Gain"},
        {78, 48, "Seq 1 Slew"},
        {78, 49, ""},
        {401, 48, "Seq 1 Slew"},
        {80, 48, "Seq 3 Slew"},
        {402, 47, "Feedback Gain"},
        {402, 48, "Seq 3 Slew"},
        {65, 0, "Off"},
        {65, 22, "Peak Hold"},
        {65, 23, ""},
        {92, 0, "Half Note"},
        {92, 3, "8th N 1/2S"},
        {92, 12, "64th N T"},
        {92, 13, ""},
        {93, 0, "Range   0"},
        {93, 12, "Range   12"},
        {93, 13, ""},
        {93, -1, ""},
        {94, 0, "Normal"},
        {94, 5, "Feedback Vol"},
        {94, 6, ""},
        {95, 0, "Low Note "},
        {95, 2, "High Note "},
        {95, 5, "Last Note Hit RT"},
        {95, 6, ""},
        {96, 0, "1 voice"},
        {96, 4, "All detune 3"},
        {96, 5, ""},
        {97, 0, "Up"},
        {97, 14, "3 Oct Random"},
        {97, 15, ""},
        {105, 0, "OSC1 FREQ"},
        {105, 45, "LFO 1 Mod  Destin"},
        {105, 84, "Mod Wheel  Destin"},
        {105, 86, "Pressure  Destin"},
        {105, 88, "Breath  Destin"},
        {105, 90, "Velocity Destin"},
        {105, 92, "Foot Cntr Destin"},
        {105, 110, "Sequence 4 Destin"},
        {105, 111, ""},
        {105, 119, ""},
        {105, 120, "Seq 1 Step 1"},
        {105, 135, "Seq 1 Step 16"},
        {105, 136, "Seq 2 Step 1"},
        {105, 183, "Seq 4 Step 16"},
        {105, 184, "Name Character 1"},
        {105, 199, "Name Character 16"},
        {105, 200, ""},
        {105, -1, ""},
        {111, 0, "C0"},
        {111, 36, "C3"},
        {111, 127, "G10"},
        {111, -24, "C-2"},
        {111, -25, ""},
        {111, 167, ""},
        {113, 0, "NORMAL"},
        {113, 1, "TOGGLE"},
        {113, 2, ""},
        {119, 0, "8 Voice"},
        {119, 2, "Split"},
        {119, 3, ""},
        {120, 125, "125"},
        {120, 126, "REST"},
        {120, 127, "RESET"},
        {120, -4, "-4"},
        {999, 5, "5"},
        {0, -3, "-3"},
        {91, 120, "120"},
    };
    // The streamed code and value name the failing case.
    for (const Case& c : cases) EXPECT_EQ(PARAM_LAB(c.code, c.value), c.text) << c.code << ":" << c.value;
}

TEST_F(ValueCaptions, ValueMenusSeeOnlyTheValuesThatExist) {
    struct Case {
        std::int64_t code;
        int entries;
    };
    // Counting non-empty captions over 0 to 50 gives each list's length, because these lists have
    // no gaps and end before 50; code 999 has no list, so all 51 values show as numbers.
    const Case cases[] = {{38, 5}, {97, 15}, {40, 48}, {65, 23}, {96, 5}, {999, 51}};
    for (const Case& c : cases) {
        int shown = 0;
        for (int v = 0; v <= 50; ++v) shown += !PARAM_LAB(c.code, v).empty();
        EXPECT_EQ(shown, c.entries) << c.code;
    }
}

TEST_F(ValueCaptions, ValueFieldsOfThePanelShowNothingForAValueTheirListLacks) {
    // Rows 93 and 94 take their caption codes from the panel table: the unison modes end at 4, and
    // the second row's list has nothing from 6 to 47.
    const ParamControlRow& unisonMode = kVoicePanelControls[93];
    const ParamControlRow& unisonAssign = kVoicePanelControls[94];
    EXPECT_EQ(PARAM_LAB(unisonMode.code, 4), "All detune 3");
    EXPECT_EQ(PARAM_LAB(unisonMode.code, 5), "");
    for (int v = 6; v <= 47; ++v) EXPECT_EQ(PARAM_LAB(unisonAssign.code, v), "") << v;
    EXPECT_EQ(PARAM_LAB(kVoicePanelControls[100].code, 7), "7");  // A/B mode: a plain number
}

TEST_F(ValueCaptions, AnyCodeAndValueAnswersText) {
    const std::int64_t extremes[] = {std::numeric_limits<std::int64_t>::min(), -1000, 1000,
                                     std::numeric_limits<std::int64_t>::max()};
    const std::int64_t codes[] = {0,  2,  11, 37, 38,  40,  65,  77,  78,  79,  80,  92,  93,
                                  94, 95, 96, 97, 105, 111, 113, 119, 120, 401, 402, 999, -7};
    // Only code 111 has its result compared here; for every other code the loop requires only that
    // the call returns a string for the int64 extremes and for ±1000.
    for (std::int64_t code : codes) {
        for (std::int64_t v : extremes) {
            const std::string text = PARAM_LAB(code, v);
            if (code == 111) {
                EXPECT_EQ(text, "") << v;
            }
        }
    }
    // rfind at position 0 tests for a prefix, so code 2 with the most negative value must give
    // pulse-width text with a minus sign.
    EXPECT_EQ(PARAM_LAB(2, std::numeric_limits<std::int64_t>::min()).rfind("PW -", 0), 0u);
}

}  // namespace
}  // namespace vx
