// Which key a point of the two keyboards hits, and what the picker keyboard
// remembers of the key it located last.
#include <gtest/gtest.h>

#include <cstdint>

#include "performance/grand_piano_keys.h"
#include "performance/key_picker.h"

namespace vx {
namespace {

TEST(PianoKeys, EachPointHitsTheKeyOfItsZoneWithBlackKeysOnlyAboveRow63) {
    struct Row {
        std::int64_t x, y, key;
    };
    // Each octave spans 126 pixels and 12 keys, so 252 starts key 24. Rows 62 and below can hit
    // black keys, while row 63 hits only the white key beneath.
    const Row rows[] = {
        {252 + 10, 62, 25},  // C sharp's zone starts a pixel left of its edge
        {252 + 10, 63, 24},
        {252 + 9, 0, 24},
        {252 + 21, 0, 25},
        {252 + 22, 0, 26},
        {125, 80, 11},
        {126, 80, 12},
        {125, 0, 11},
        {32, 0, 3},
        {42, 62, 3},
        {43, 62, 4},
        {31, 62, 2},
        {108, 30, 10},
        {104, 30, 10},
        {114, 30, 10},
        {115, 30, 11},
        {0, 95, 0},
        {126 * 10 + 72, 80, 127},
        {126 * 10 + 84, 0, 128},
    };
    GrandPianoKeys keys;
    for (const Row& r : rows) EXPECT_EQ(keys.PianoZone(r.x, r.y), r.key) << r.x << "," << r.y;
    // Rows 63-95 hold only white keys.
    for (std::int64_t x = 0; x < 126 * 11; ++x)
        for (std::int64_t y : {63, 95})
            EXPECT_FALSE(GrandPianoKeys::isBlack(keys.PianoZone(x, y) % 12)) << x << "," << y;
    // The geometry continues past key 127. Key 155 is index 11 of octave 12, starting at 126 * 12
    // + 108.
    EXPECT_EQ(keys.kLeft[155], 126 * 12 + 108);
    EXPECT_EQ(keys.kIndex[155], 11);
}

TEST(PianoKeys, APressOutsideTheRowsOrTheWidthOrContextualIsNotAccepted) {
    struct Row {
        std::int64_t x, y;
        bool contextual;
        bool accepted;
        std::int64_t enter;
    };
    // Each row is x, y, contextual, accepted and enter, and x is checked against the width 738. x
    // = 737 is inside and enters key 69, while 738 is outside. A y outside 0 to 95, or a
    // contextual press, is refused with enter -1.
    const Row rows[] = {
        {5, 80, false, true, 0},     {5, 96, false, false, -1},  {5, -1, false, false, -1}, {737, 80, false, true, 69},
        {738, 80, false, false, -1}, {-1, 80, false, false, -1}, {5, 80, true, false, -1},
    };
    for (const Row& r : rows) {
        GrandPianoKeys keys;
        const auto p = keys.press(r.x, r.y, 738, r.contextual);
        EXPECT_EQ(p.accepted, r.accepted) << r.x << "," << r.y;
        EXPECT_EQ(p.enter, r.enter) << r.x << "," << r.y;
    }
    // Keys beyond 127 exist in the geometry but are never entered.
    GrandPianoKeys keys;
    // x = 1345 lies past key 127's zone (key 128 starts at 126 * 10 + 84), so the press is refused
    // even within a width of 2000.
    EXPECT_FALSE(keys.press(126 * 10 + 85, 30, 2000, false).accepted);
}

TEST(PianoKeys, KeysOutsideZeroTo127AreNeverShownDownOrUp) {
    GrandPianoKeys keys;
    ASSERT_TRUE(keys.keyDown(60));
    // keyDown and keyUp both refuse keys outside 0 to 127 and leave LastN and KON as key 60 set
    // them.
    for (std::int64_t key : {128, -6, 130, -1}) {
        EXPECT_FALSE(keys.keyDown(key));
        EXPECT_FALSE(keys.keyUp(key));
    }
    EXPECT_EQ(keys.LastN, 60);
    EXPECT_TRUE(keys.KON[60]);
    EXPECT_FALSE(keys.KON[128]);
}

TEST(PickerKeys, EachPointHitsTheKeyTestedFirstAtSharedEdges) {
    struct Row {
        std::int64_t x, y, key, curX, curK;
    };
    const std::int64_t o = 63 * 4;  // octave 4 starts at key 48
    // The picker's octave is 63 pixels wide, with white keys 9 apart. curX and curK are the left
    // edge and the index the picker records for the key it found. At x = o + 9, the edge shared by
    // keys 48 and 50, key 48 wins because it is tested first.
    const Row rows[] = {
        {o + 9, 40, 48, o + 0, 0},
        {o + 18, 40, 50, o + 9, 2},
        {o + 27, 40, 52, o + 18, 3},
        {o + 36, 40, 53, o + 27, 0},
        {o + 45, 40, 55, o + 36, 2},
        {o + 54, 40, 57, o + 45, 2},
        {o + 6, 28, 49, o + 6, 1},
        {o + 6, 29, 48, o + 0, 0},
        {o + 14, 10, 50, o + 9, 2},
        {o + 59, 10, 59, o + 54, 3},
        {o + 62, 10, 59, o + 54, 3},
        {o + 58, 10, 58, o + 51, 1},
        {0, 0, 0, 0, 0},
        {675, 40, 127, 666, 2},
        {676, 40, 129, 675, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.x << "," << r.y);
        KeyPicker keys;
        EXPECT_EQ(keys.PianoZone(r.x, r.y), r.key);
        EXPECT_EQ(keys.CurX, r.curX);
        EXPECT_EQ(keys.CurK, r.curK);
    }
    KeyPicker keys;
    keys.PianoZone(40, 40);
    // Off the keyboard the picker answers -1 and keeps CurX from the last located key: 36, from x
    // = 40.
    for (std::int64_t x : {-1, 677}) {
        EXPECT_EQ(keys.PianoZone(x, 10), -1);
        EXPECT_EQ(keys.CurX, 36) << "nothing located";
    }
    // x = 676 locates key 129, so press refuses it without marking KON. x = 675 then presses key
    // 127 and sets Value.
    EXPECT_EQ(keys.press(676, 40), -1);
    EXPECT_FALSE(keys.KON[127]);
    EXPECT_EQ(keys.press(675, 40), 127);
    EXPECT_TRUE(keys.KON[127]);
    EXPECT_EQ(keys.Value, 127);
}

TEST(PickerKeys, SetValueLocatesANewKeyAndIgnoresTheHeldOneAndKeysOffTheKeyboard) {
    KeyPicker keys;
    keys.SetValue(61);
    EXPECT_EQ(keys.Value, 61);
    // Octave 5 starts at 63 * 5 = 315, and key 61's black key sits 6 pixels further.
    EXPECT_EQ(keys.CurX, 315 + 6);
    EXPECT_EQ(keys.CurK, 1);
    keys.PianoZone(0, 40);  // the pointer moved over key 0
    keys.SetValue(61);
    EXPECT_EQ(keys.CurX, 0) << "the held value locates nothing";
    // Values outside 0 to 127 leave both Value and CurX unchanged.
    for (std::int64_t v : {-5, 128, -1}) {
        keys.SetValue(v);
        EXPECT_EQ(keys.Value, 61) << v;
        EXPECT_EQ(keys.CurX, 0) << v;
    }
}

}  // namespace
}  // namespace vx
