/*
 * Checks the static control tables of the voice and sequencer panels. Each voice row must sit at
 * its own offset with a kind, range, size and group that fit, and each offset must map to its
 * parameter group. The tests also fix which caption code each row carries and how the sequencer
 * rows differ from the voice rows they copy. kSharers and kSpecialCodes list every row whose code
 * is not its own instrument number, and all other rows are compared against MapModule's PMAP.
 */
#include "params/param_control_table.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "sysex/map_module.h"

namespace vx {
namespace {

// Kinds 1 and 101 are both switches and are held to a range of 0 to 1.
bool isSwitchKind(int kind) { return kind == 1 || kind == 101; }

// Caption code -> the rows that borrow it from the first parameter with that
// caption list (43, 45, 71, 111 carry it as their own number).
const std::map<int, std::set<int>> kSharers{
    {38, {48, 53, 58}}, {40, {50, 55, 60, 62, 73, 76, 79, 82, 84, 86, 88, 90, 92, 107, 109}},
    {65, {74, 77, 80}}, {105, {112, 113, 114}},
    {111, {99}},
};

// Row -> its code, neither its own instrument number nor a shared list's.
const std::map<int, int> kSpecialCodes{
    {19, 36}, {40, 29}, {93, 96}, {94, 95}, {95, 40}, {100, 999}, {104, 101}, {106, 102}, {108, 401}, {110, 402},
};

TEST(ParamControlTable, VoicePanelRowsAreInOffsetOrderAndKeepTheControlRules) {
    for (int i = 0; i < kVoicePanelRowCount; ++i) {
        const ParamControlRow& r = kVoicePanelControls[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(r.index, i);
        // Only kinds 0, 1, 101 and 3 may appear; kind 0 needs room for a label and kind 3 a range
        // wider than a single value.
        EXPECT_TRUE(r.kind == 0 || r.kind == 1 || r.kind == 101 || r.kind == 3);
        if (isSwitchKind(r.kind)) {
            EXPECT_EQ(r.min, 0);
            EXPECT_EQ(r.max, 1);
        }
        if (r.kind == 0) {
            EXPECT_GT(r.labelWidth, 0);
        }
        if (r.kind == 3) {
            EXPECT_GT(r.max, r.min);
        }
        EXPECT_GE(r.group, 1);
        EXPECT_LE(r.group, 16);
        EXPECT_NE(r.group, 12);  // the sequencer steps have no control here
        EXPECT_GT(r.width, 0);
        EXPECT_GT(r.height, 0);
        // Rows 107 to 110 are the only hidden voice rows; the sequencer panel shows its copies of
        // them.
        EXPECT_EQ(r.visible, !(r.index >= 107 && r.index <= 110));
    }
}

TEST(ParamControlTable, EveryOffsetBelongsToItsParameterGroup) {
    struct Span {
        int first, last, group;
    };
    // The spans run without gaps from 0 to 114, so counting them against kVoicePanelRowCount also
    // fixes the table at 115 rows.
    const Span spans[] = {
        {0, 19, 10},   {20, 31, 8},   {32, 41, 16},   {42, 61, 7},    {62, 70, 6},
        {71, 83, 9},   {84, 92, 5},   {93, 95, 15},   {96, 98, 11},   {99, 100, 1},
        {101, 102, 4}, {103, 104, 2}, {105, 106, 14}, {107, 110, 13}, {111, 114, 3},
    };
    int covered = 0;
    for (const Span& s : spans) {
        for (int k = s.first; k <= s.last; ++k, ++covered) {
            EXPECT_EQ(kVoicePanelControls[k].group, s.group) << k;
            EXPECT_EQ(layerOffsetGroup(k), s.group) << k;
        }
    }
    EXPECT_EQ(covered, kVoicePanelRowCount);
    // layerOffsetGroup answers 0 both for negative offsets and for those past 114.
    for (int k : {-1, 115, 117, 120, 183, 1000}) EXPECT_EQ(layerOffsetGroup(k), 0) << k;
}

TEST(ParamControlTable, RowsSharingACaptionListCarryTheListsCode) {
    int count = 0;
    for (const auto& [code, rows] : kSharers) {
        for (int row : rows) {
            EXPECT_EQ(kVoicePanelControls[row].code, code) << row;
            ++count;
        }
    }
    // 25 is the sum of kSharers' sets (3 + 15 + 3 + 3 + 1), so this fails if the map is edited and
    // this count is not.
    EXPECT_EQ(count, 25);
}

TEST(ParamControlTable, RowsWithCodesOfTheirOwnKeepThem) {
    for (const auto& [row, code] : kSpecialCodes) EXPECT_EQ(kVoicePanelControls[row].code, code) << row;
    // Sequencer row 3 copies voice row 106 and keeps that row's special code 102.
    EXPECT_EQ(kSeqPanelControls[3].index, 106);
    EXPECT_EQ(kSeqPanelControls[3].code, 102);
}

TEST(ParamControlTable, EveryOtherRowIsCaptionedByItsOwnInstrumentNumber) {
    // PMAP is filled before the rows are compared and cleared by the reset at the end of the test.
    MapModule::MphMap();
    std::set<int> borrowed;
    for (const auto& [code, rows] : kSharers) borrowed.insert(rows.begin(), rows.end());
    for (const auto& [row, code] : kSpecialCodes) borrowed.insert(row);
    int own = 0;
    for (const ParamControlRow& r : kVoicePanelControls) {
        const bool ownNumber = r.code == MapModule::PMAP[r.index];
        EXPECT_EQ(ownNumber, !borrowed.count(r.index)) << r.index;
        own += ownNumber;
    }
    // The 115 rows, minus the 25 sharers and the 10 special rows, leave 80 that carry their own
    // number.
    EXPECT_EQ(own, 80);

    int seqOwn = 0;
    for (const ParamControlRow& r : kSeqPanelControls) {
        const bool ownNumber = r.code == MapModule::PMAP[r.index];
        EXPECT_EQ(ownNumber, r.index != 106) << r.index;
        seqOwn += ownNumber;
    }
    // Of the 8 sequencer rows, only the copy of 106 borrows a code.
    EXPECT_EQ(seqOwn, 7);
    MapModule::reset();
}

TEST(ParamControlTable, SequencerPanelDiffersFromTheVoicePanelOnlyWhereItMeansTo) {
    const int order[] = {101, 102, 105, 106, 107, 108, 109, 110};
    for (int n = 0; n < kSeqPanelRowCount; ++n) {
        const ParamControlRow& b = kSeqPanelControls[n];
        SCOPED_TRACE(b.index);
        ASSERT_EQ(b.index, order[n]);
        // Each sequencer row starts from the voice row it copies, with its own position. Rows 107
        // to 110 become visible "Destination" fields 115 wide, with codes 77 to 80 in place of the
        // voice rows' 40, 401, 40 and 402.
        ParamControlRow expected = kVoicePanelControls[b.index];
        expected.left = b.left;
        expected.top = b.top;
        expected.visible = true;
        if (b.index >= 107) {
            expected.caption = "Destination";
            expected.width = 115;
            expected.code = 77 + (b.index - 107);
        }
        // Row 102 gets a wider field and label on the sequencer panel.
        if (b.index == 102) {
            expected.width = 120;
            expected.labelWidth = 100;
        }
        EXPECT_EQ(b.caption, expected.caption);
        EXPECT_EQ(b.min, expected.min);
        EXPECT_EQ(b.max, expected.max);
        EXPECT_EQ(b.kind, expected.kind);
        EXPECT_EQ(b.code, expected.code);
        EXPECT_EQ(b.labelWidth, expected.labelWidth);
        EXPECT_EQ(b.group, expected.group);
        EXPECT_EQ(b.width, expected.width);
        EXPECT_EQ(b.height, expected.height);
        EXPECT_TRUE(b.visible);
    }
}

TEST(ParamControlTable, CaptionsKeepTheirExactText) {
    // The trailing space in "Repeat Mode " is part of the caption and must stay.
    EXPECT_EQ(kVoicePanelControls[70].caption, "Repeat Mode ");
    for (int row : {95, 96, 104}) EXPECT_EQ(kVoicePanelControls[row].caption, "") << row;
    // Split point and A/B mode keep their ranges; the panel shows them with widgets of its own.
    EXPECT_EQ(kVoicePanelControls[99].max, 2);
    EXPECT_EQ(kVoicePanelControls[100].max, 120);
}

}  // namespace
}  // namespace vx
