/*
 * Checks the tables that LoadLabels fills at start-up: note names, controller names, parameter
 * descriptions and groups, step and name-character limits, and the captions of global values. Each
 * test resets the three modules before and after, so every test sees exactly one fresh fill. Exact
 * entries are checked at anchor indexes, and patterns over whole ranges. Counts of non-empty
 * entries catch anything written outside those anchors, and entryAt reads past a table's ends. The
 * last test checks that a second fill leaves every table unchanged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "params/declaration_module.h"
#include "params/declarations.h"
#include "params/table_lookup.h"
#include "performance/key_piano_module.h"

namespace vx {
namespace {

using Declaration_Module::CCCol;
using Declaration_Module::MAIN_DESC;
using Declaration_Module::SndGroup;
using Declaration_Module::SndLab;
using Declaration_Module::sp_max;
using Declaration_Module::sp_min;
using Declarations::KeyListSeq;
using Key_Piano_Module::KeyListCol;

class StartUpTables : public ::testing::Test {
protected:
    void SetUp() override {
        restore();
        Declarations::LoadLabels();
    }
    void TearDown() override { restore(); }
    static void restore() {
        Declarations::reset();
        Declaration_Module::reset();
        Key_Piano_Module::reset();
    }
};

template <class Table>
int filled(const Table& t) {
    return static_cast<int>(std::count_if(t.begin(), t.end(), [](const std::string& s) { return !s.empty(); }));
}

TEST_F(StartUpTables, NoteNamesMatchTheirAnchors) {
    struct Case {
        const char* table;
        int index;
        const char* name;
    };
    // The seq table gives two entries per semitone, the second marked "+", so index 24 is C1 and
    // 120 is C5. The col table gives one entry per semitone from C-2, so 60 is C3 and 144 is C10.
    const Case cases[] = {
        {"seq", 0, "C0"},    {"seq", 1, "C0+"},   {"seq", 2, "C#0"},   {"seq", 3, "C#0+"},  {"seq", 23, "B0+"},
        {"seq", 24, "C1"},   {"seq", 120, "C5"},  {"seq", 125, "D5+"}, {"seq", 126, "D#5"}, {"seq", 127, "D#5+"},
        {"col", 0, "C-2"},   {"col", 11, "B-2"},  {"col", 12, "C-1"},  {"col", 24, "C0"},   {"col", 60, "C3"},
        {"col", 69, "A3"},   {"col", 127, "G8"},  {"col", 142, "A#9"}, {"col", 143, "B9"},  {"col", 144, "C10"},
        {"col", 151, "G10"}, {"col", 155, "B10"},
    };
    for (const Case& c : cases) {
        const std::string& got = std::string(c.table) == "seq" ? KeyListSeq[c.index] : KeyListCol[c.index];
        EXPECT_EQ(got, c.name) << c.table << " " << c.index;
    }
    // The col entries past B10 stay empty up to index 190.
    for (int k = 156; k <= 190; ++k) EXPECT_EQ(KeyListCol[k], "") << k;
    // A note-valued parameter reads its name at value + 24.
    EXPECT_EQ(entryAt(KeyListCol, 0 + 24), "C0");
    // Value 127 + 24 = 151 reads G10. Index 191, index -1 and sequence index 128 all read as empty
    // through entryAt.
    EXPECT_EQ(entryAt(KeyListCol, 127 + 24), "G10");
    EXPECT_EQ(entryAt(KeyListCol, 191), "");
    EXPECT_EQ(entryAt(KeyListCol, -1), "");
    EXPECT_EQ(entryAt(KeyListSeq, 128), "");
}

// Walks names one semitone apart: sharps only, no blank or lower case, and the
// octave rises by one exactly where the pitch wraps round to C.
void expectChromatic(const std::string* names, int count, int firstOctave) {
    // The expected name for index i is pitches[i % 12] followed by firstOctave + i / 12. For
    // example, i = 13 with firstOctave -2 gives "C#-1".
    static const std::string pitches[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    for (int i = 0; i < count; ++i) {
        const std::string& n = names[i];
        SCOPED_TRACE(n);
        EXPECT_EQ(n.find_first_of(" abcdefghijklmnopqrstuvwxyz"), std::string::npos);
        const std::string pitch = pitches[i % 12];
        // ASSERT stops checking this name when the pitch prefix is wrong, before the octave suffix
        // is compared.
        ASSERT_EQ(n.compare(0, pitch.size(), pitch), 0);
        EXPECT_EQ(n.substr(pitch.size()), std::to_string(firstOctave + i / 12));
    }
}

TEST_F(StartUpTables, NoteNamesFollowTheChromaticScale) {
    // The 156 col names span 13 octaves, from C-2 up to B10.
    expectChromatic(KeyListCol.data(), 156, -2);
    std::string steps[64];
    // Each even index holds a plain note and the odd index after it repeats that note with "+".
    // The even entries alone form a 64-note chromatic run starting at C0.
    for (int v = 0; v < 128; v += 2) {
        steps[v / 2] = KeyListSeq[v];
        EXPECT_EQ(KeyListSeq[v + 1], KeyListSeq[v] + "+") << v;
    }
    expectChromatic(steps, 64, 0);
}

// Each of the 128 controllers has text: either a name, or "CC# " followed by the number padded to
// at least two digits, so 9 gives "CC# 09" and 127 gives "CC# 127".
TEST_F(StartUpTables, ControllersAreNamedOrNumberedWithTwoDigitsAtLeast) {
    struct Case {
        int cc;
        const char* name;
    };
    const Case cases[] = {{0, "Bank Change"}, {3, "Early DX7 Aft"}, {9, "CC# 09"},       {12, "CC# 12"},
                          {32, "BankSelLSB"}, {63, "CC# 63"},       {64, "Sustain Ped"}, {66, "Sustenuto P"},
                          {68, "CC# 68"},     {99, "CC# 99"},       {127, "CC# 127"}};
    for (const Case& c : cases) EXPECT_EQ(CCCol[c.cc], c.name) << c.cc;
    EXPECT_EQ(filled(CCCol), 128);
}

TEST_F(StartUpTables, ParameterDescriptionsKeepTheirExactText) {
    for (int i : {115, 116, 118, 119, 200}) EXPECT_EQ(SndLab[i], "") << i;
    struct Case {
        int index;
        const char* text;
    };
    const Case cases[] = {
        {45, "LFO 1 Mod  Destin"}, {50, "LFO 2 Mod  Destin"},  {55, "LFO 3 Mod  Destin"}, {60, "LFO 4 Mod  Destin"},
        {84, "Mod Wheel  Destin"}, {86, "Pressure  Destin"},   {88, "Breath  Destin"},    {90, "Velocity Destin"},
        {70, "Repeat Mode"},       {0, "OSC1 FREQ"},           {114, "Knob 4"},           {117, "Category"},
        {120, "Seq 1 Step 1"},     {135, "Seq 1 Step 16"},     {136, "Seq 2 Step 1"},     {183, "Seq 4 Step 16"},
        {184, "Name Character 1"}, {199, "Name Character 16"},
    };
    for (const Case& c : cases) EXPECT_EQ(SndLab[c.index], c.text) << c.index;
    // The 196 descriptions are 0-114, Category at 117, 64 sequencer steps at 120-183 and 16 name
    // characters at 184-199.
    EXPECT_EQ(filled(SndLab), 115 + 1 + 64 + 16);
    EXPECT_EQ(SndGroup[0], "OSC 1-2");
    EXPECT_EQ(SndGroup[13], "ARP  / SEQ");
    EXPECT_EQ(SndGroup[20], "PROGRAM NAME");
    EXPECT_EQ(filled(SndGroup), 21);
}

// Over indexes 0-400, steps 120-135 range from 0 to 127, steps 136-183 from 0 to 126, and name
// characters 184-199 from 32 to 127. Every other index is 0 to 0.
TEST_F(StartUpTables, StepAndNameCharacterLimits) {
    for (int i = 0; i <= 400; ++i) {
        int lo = 0, hi = 0;
        if (i >= 120 && i <= 135) hi = 127;
        if (i >= 136 && i <= 183) hi = 126;
        if (i >= 184 && i <= 199) {
            lo = 32;
            hi = 127;
        }
        EXPECT_EQ(sp_min[i], lo) << i;
        EXPECT_EQ(sp_max[i], hi) << i;
    }
    EXPECT_EQ(entryAt(sp_max, 401), 0);
    EXPECT_EQ(entryAt(sp_min, -1), 0);
}

TEST_F(StartUpTables, GlobalValueCaptions) {
    struct Case {
        int row, value;
        const char* text;
    };
    // MAIN_DESC[row][value] is the caption for a global value. Row 10, for example, steps by 3 dB,
    // so value 8 reads "24 dB" and value 9 has no caption.
    const Case cases[] = {
        {0, 0, "001"},       {0, 127, "128"}, {0, 128, ""},       {16, 9, "010"},    {2, 0, "0"},
        {2, 100, "100"},     {3, 0, "-36"},   {3, 72, "36"},      {4, 19, ""},       {4, 20, "20 BPM"},
        {4, 250, "250 BPM"}, {4, 251, ""},    {10, 0, "0 dB"},    {10, 8, "24 dB"},  {10, 9, ""},
        {11, 0, "-50"},      {11, 100, "50"}, {14, 0, "ALL CHN"}, {14, 1, "1 Chn."}, {14, 16, "16 Chn."},
        {1, 0, ""},          {20, 0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(MAIN_DESC[c.row][c.value], c.text) << c.row << "," << c.value;
    int total = 0;
    for (const auto& row : MAIN_DESC) total += filled(row);
    // Each term is the span of one captioned row, for example 231 for 20 to 250 BPM, 73 for -36 to
    // 36 and 9 for 0 to 24 dB.
    EXPECT_EQ(total, 128 + 101 + 73 + 231 + 9 + 101 + 17 + 128);
}

// Copies all eight tables, fills them a second time and compares. Any appending or shifting of
// entries on a repeated LoadLabels would show up as a difference.
TEST_F(StartUpTables, ASecondFillChangesNothing) {
    const auto cc = CCCol;
    const auto lab = SndLab;
    const auto groups = SndGroup;
    const auto lo = sp_min;
    const auto hi = sp_max;
    const auto desc = MAIN_DESC;
    const auto seq = KeyListSeq;
    const auto col = KeyListCol;
    Declarations::LoadLabels();
    EXPECT_EQ(CCCol, cc);
    EXPECT_EQ(SndLab, lab);
    EXPECT_EQ(SndGroup, groups);
    EXPECT_EQ(sp_min, lo);
    EXPECT_EQ(sp_max, hi);
    EXPECT_EQ(MAIN_DESC, desc);
    EXPECT_EQ(KeyListSeq, seq);
    EXPECT_EQ(KeyListCol, col);
}

}  // namespace
}  // namespace vx
