// The X-Y pad's preset list: the factory presets, the 100-byte record both
// ways, the current preset's slots, and the menus it shows.
#include "performance/pad_preset_class.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "params/parameter_module.h"
#include "support/services_fixture.h"

namespace vx {
namespace {

using Record = PadPresetClass::Record;

// Loads a factory preset's stored record from the source tree; a missing file gives an empty
// record, which the size check at its use catches.
Record golden(int preset) {
    const auto file = std::filesystem::path(VX_SOURCE_DIR) / "tests" / "performance" / "golden" /
                      ("pad_preset_" + std::to_string(preset) + ".bin");
    std::ifstream in(file, std::ios::binary);
    return Record(std::istreambuf_iterator<char>(in), {});
}

// A record of the given name bytes and slots in the lists' order.
Record recordOf(const std::string& name, std::int64_t xa, std::int64_t xb, std::int64_t ya, std::int64_t yb,
                std::size_t size = 100) {
    // Layout: bytes 0-59 hold the name, zero padded and cut at 60; XA, YA, XB and YB are
    // big-endian pairs at 60, 70, 80 and 90; every other byte is zero.
    Record r(size, 0);
    for (std::size_t i = 0; i < name.size() && i < 60; ++i) r[i] = static_cast<std::uint8_t>(name[i]);
    const auto put = [&](std::size_t at, std::int64_t v) {
        // A negative slot is stored as FF FF. For example, 15 becomes 00 0F and 10000 becomes 27
        // 10 (39 and 16).
        r[at] = static_cast<std::uint8_t>((v < 0 ? 0xFFFF : v) / 256);
        r[at + 1] = static_cast<std::uint8_t>((v < 0 ? 0xFFFF : v) % 256);
    };
    put(60, xa);
    put(70, ya);
    put(80, xb);
    put(90, yb);
    return r;
}

// Lets one assertion compare all four slots; the defaulted == compares the members in order.
struct Slots {
    std::int64_t xa, xb, ya, yb;
    bool operator==(const Slots&) const = default;
};
Slots slotsOf(const PadPresetClass& p) { return {p.get_Pad_XA(), p.get_Pad_XB(), p.get_Pad_YA(), p.get_Pad_YB()}; }

class PadPresets : public test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        Parameter_Module::ContructPar();
    }
};

TEST_F(PadPresets, AFreshListHoldsTheSixFactoryPresetsWithTheFirstCurrent) {
    PadPresetClass p;
    // Size returns the last index, not the count: five for six presets, and -1 once the list is
    // cleared.
    EXPECT_EQ(p.Size(), 5);
    EXPECT_EQ(p.PST_Factory_Size, 5);
    EXPECT_EQ(p.Cur_Pad, 0);
    EXPECT_EQ(p.get_Pad_Name(), "VCO 1-2 Shaping");
    // Gives an empty string because only user presets are written, and a fresh list has none.
    EXPECT_EQ(p.CollectXYPresets(), "");
    EXPECT_EQ(p.GPC.GenPar_Count(), 194);
    EXPECT_EQ(p.GPC.GenUsablePar_Count(), 171);
}

TEST_F(PadPresets, EachFactoryPresetCollectsToItsGoldenRecordByteForByte) {
    PadPresetClass p;
    for (int i = 0; i <= 5; ++i) {
        p.set_CurPad(i);
        const Record expected = golden(i);
        ASSERT_EQ(expected.size(), 100u) << "fixture " << i;
        EXPECT_EQ(p.Pad_Collect(), expected) << "preset " << i;
    }
}

TEST_F(PadPresets, SlotsLeadToTheirTableRowsDataIndex) {
    PadPresetClass p;
    // Slots hold table rows, and the Par_ getters turn a row into its data index. Most rows shown
    // map to their own number, but row 15 maps to 16 and row 64 maps to 56.
    EXPECT_EQ(p.Par_Pad_XA(), 2);
    EXPECT_EQ(p.Par_Pad_XB(), 16);  // row 15 "Mix"
    EXPECT_EQ(p.Par_Pad_YA(), 8);
    EXPECT_EQ(p.Par_Pad_YB(), 9);
    p.set_CurPad(1);
    EXPECT_EQ(p.Par_Pad_YB(), -1);
    p.set_CurPad(5);
    EXPECT_EQ(p.Par_Pad_XB(), 56);  // row 64 "LFO 3 Sync"
    // Rows 171 and 194 still map to parameters; 195 and anything beyond it map to -1.
    for (auto [row, index] : {std::pair<std::int64_t, std::int64_t>{171, 183}, {194, 199}, {195, -1}, {10000, -1}}) {
        p.set_Pad_XA(row);
        EXPECT_EQ(p.Par_Pad_XA(), index) << "row " << row;
    }
}

TEST_F(PadPresets, ReadingARecordTakesItsNameAndSlotsAndRefusesShortBlocks) {
    struct Case {
        const char* what;
        Record block;
        bool added;
        std::string name;
        Slots slots;
    };
    // Bytes 100-149 are filled with their own index so that any reading past the record would
    // change the result.
    Record garbageTail = recordOf("Tail", 1, 2, 3, 4, 150);
    for (std::size_t i = 100; i < 150; ++i) garbageTail[i] = static_cast<std::uint8_t>(i);
    // The name bytes are 'A', 0, 'B' and then padding zeros; the expected name keeps the inner
    // zero and drops only the trailing ones.
    Record zeroInside = recordOf("", 1, 2, 3, 4);
    zeroInside[0] = 'A';
    zeroInside[2] = 'B';
    // When read, 10000 is kept, while 10001 becomes -1, the same as FF FF.
    Record highSlots = recordOf("High", 10000, 10001, -1, 0);
    const std::string name75(75, 'n');
    Record shortBlock = recordOf("Short", 1, 2, 3, 4);
    shortBlock.resize(99);
    // A block under 100 bytes is refused and the current preset stays 2. Any longer block is
    // appended as index 6, which becomes current.
    const Case cases[] = {
        {"99 bytes", shortBlock, false, "", {}},
        {"exactly 100", recordOf("Whole", 1, 2, 3, 4), true, "Whole", {1, 2, 3, 4}},
        {"150 with garbage", garbageTail, true, "Tail", {1, 2, 3, 4}},
        {"all-zero name", recordOf("", 5, 6, 7, 8), true, "", {5, 6, 7, 8}},
        {"75-byte name", recordOf(name75, 1, 1, 1, 1), true, std::string(60, 'n'), {1, 1, 1, 1}},
        {"zero inside the name", zeroInside, true, std::string("A\0B", 3), {1, 2, 3, 4}},
        {"10000, 10001, FF FF", highSlots, true, "High", {10000, -1, -1, 0}},
        {"rows past the usable ones", recordOf("Far", 171, 194, 195, 172), true, "Far", {171, 194, 195, 172}},
    };
    for (const Case& c : cases) {
        PadPresetClass p;
        p.set_CurPad(2);
        p.Pad_Add(c.block);
        if (!c.added) {
            EXPECT_EQ(p.Size(), 5) << c.what;
            EXPECT_EQ(p.Cur_Pad, 2) << c.what;
            continue;
        }
        EXPECT_EQ(p.Size(), 6) << c.what;
        EXPECT_EQ(p.Cur_Pad, 6) << c.what;
        EXPECT_EQ(p.get_Pad_Name(), c.name) << c.what;
        EXPECT_EQ(slotsOf(p), c.slots) << c.what;
    }
    PadPresetClass p;
    p.Pad_Add(recordOf("Far", 171, 194, 195, 172));
    EXPECT_EQ(p.Par_Pad_XA(), 183);
    EXPECT_EQ(p.Par_Pad_XB(), 199);
    EXPECT_EQ(p.Par_Pad_YA(), -1);  // past the table
    // Row 172 goes to data index 96, while row 195 has no parameter.
    EXPECT_EQ(p.Par_Pad_YB(), 96);
}

// Name bytes that are not valid text, and a zero inside the name, are kept on reading and written
// back unchanged.
TEST_F(PadPresets, NameBytesThatAreNotTextTravelUnchanged) {
    PadPresetClass p;
    std::string name = "\x01\xC3\x28\xFF\x7F";
    name += '\0';
    name += "\xE9z";
    p.Pad_Add(recordOf(name, 1, 2, 3, 4));
    EXPECT_EQ(p.get_Pad_Name(), name);
    EXPECT_EQ(p.Pad_Collect(), recordOf(name, 1, 2, 3, 4));
}

TEST_F(PadPresets, AnyRecordAddedThenCollectedComesBackTheSame) {
    // The fixed seed makes the 500 cases the same on every run with a given standard library.
    std::mt19937 random(20261214);
    std::uniform_int_distribution<int> length(1, 60), byte(0, 255), row(-1, 10000);
    PadPresetClass p;
    for (int n = 0; n < 500; ++n) {
        std::string name(static_cast<std::size_t>(length(random)), ' ');
        for (char& c : name) c = static_cast<char>(byte(random));
        // A trailing zero can't be told apart from padding and would be dropped when read, so it
        // is replaced to keep the round trip exact.
        if (name.back() == '\0') name.back() = 'x';
        const Record r = recordOf(name, row(random), row(random), row(random), row(random));
        p.Pad_Add(r);
        ASSERT_EQ(p.Pad_Collect(), r) << "case " << n;
    }
}

// Each add makes the new preset current: after two adds the last index and the current preset are
// both 7.
TEST_F(PadPresets, TheListGrowsOnlyByAddingAndKeepsSlotEditsPerPreset) {
    PadPresetClass p;
    p.Pad_Add(recordOf("First", 1, 2, 3, 4));
    p.Pad_Add(recordOf("Second", 5, 6, 7, 8));
    EXPECT_EQ(p.Size(), 7);
    EXPECT_EQ(p.Cur_Pad, 7);
    EXPECT_EQ(p.get_Pad_Name(), "Second");

    // Collecting never adds a copy.
    p.Pad_Collect();
    p.Pad_Collect();
    EXPECT_EQ(p.Size(), 7);
    EXPECT_EQ(p.Cur_Pad, 7);

    // A factory preset keeps its edit across a switch away and back.
    p.set_CurPad(0);
    p.set_Pad_YB(-1);
    p.set_Pad_XA(100);
    p.set_CurPad(3);
    p.set_CurPad(0);
    // In Slots order (xa, xb, ya, yb): XA was edited to 100, XB keeps preset 0's row 15, YA is 8,
    // and YB was edited to -1.
    EXPECT_EQ(slotsOf(p), (Slots{100, 15, 8, -1}));

    // A slot value no record can hold is stored as empty, never cut to a byte pair.
    p.set_Pad_XB(70000);
    p.set_Pad_YA(-5);
    const Record r = p.Pad_Collect();
    // Offsets 80 and 70 are XB and YA. Both 70000 and -5 are written as FF FF.
    EXPECT_EQ(r[80], 0xFF);
    EXPECT_EQ(r[81], 0xFF);
    EXPECT_EQ(r[70], 0xFF);
    EXPECT_EQ(r[71], 0xFF);
}

TEST_F(PadPresets, IndexesOutsideTheListChangeNothing) {
    PadPresetClass p;
    p.Pad_Add(recordOf("User", 1, 2, 3, 4));
    p.set_CurPad(2);
    // With six user and factory presets the last index is 6, so 7, 9, -1 and INT64_MAX are all
    // outside it; set_CurPad and Pad_Apply both ignore them.
    for (std::int64_t bad : {std::int64_t{9}, std::int64_t{7}, std::int64_t{-1}, INT64_MAX}) {
        p.set_CurPad(bad);
        EXPECT_EQ(p.Cur_Pad, 2);
        p.Pad_Apply(recordOf("Over", 9, 9, 9, 9), bad);
    }
    EXPECT_EQ(p.Size(), 6);
    // The loop runs up to and including Size, because Size is the last valid index.
    for (std::int64_t i = 0; i <= p.Size(); ++i) EXPECT_NE(p.PST_Name[static_cast<std::size_t>(i)], "Over");

    // Apply overwrites an existing preset in place and keeps the current one.
    p.Pad_Apply(recordOf("Over", 9, 10, 11, 12), 6);
    // A 99-byte block is refused, so preset 5 keeps its factory name.
    p.Pad_Apply(Record(99, 1), 5);
    EXPECT_EQ(p.Cur_Pad, 2);
    EXPECT_EQ(p.PST_Name[6], "Over");
    EXPECT_EQ(p.PST_XB[6], 10);
    EXPECT_EQ(p.PST_Name[5], "LFO 3 + 4");

    // An emptied list answers nothing and takes no writes.
    p.PST_Clear();
    EXPECT_EQ(p.Size(), -1);
    EXPECT_EQ(p.get_Pad_Name(), "");
    p.set_Pad_XA(3);
    EXPECT_EQ(slotsOf(p), (Slots{-1, -1, -1, -1}));
    EXPECT_EQ(p.Par_Pad_XA(), -1);
    EXPECT_EQ(p.Pad_Collect(), recordOf("", -1, -1, -1, -1));
    EXPECT_EQ(p.CollectXYPresets(), "");
}

// Each user preset is written as 300 characters: the name padded with spaces to 100, then XA, XB,
// YA and YB as four digits each, then spaces. For example, 2, 15, 8, -1 becomes "0002" "0015"
// "0008" "-0001", where -1 takes five characters.
TEST_F(PadPresets, CollectXYPresetsWritesEachUserPresetAs300Bytes) {
    PadPresetClass p;
    p.Pad_Add(recordOf("Alpha", 2, 15, 8, -1));
    p.Pad_Add(recordOf("Beta", 171, 0, 12, 3));
    const std::string text = p.CollectXYPresets();
    ASSERT_EQ(text.size(), 600u);
    EXPECT_EQ(text.substr(0, 100), "Alpha" + std::string(95, ' '));
    EXPECT_EQ(text.substr(100, 17), "000200150008-0001");
    EXPECT_EQ(text.substr(117, 183), std::string(183, ' '));
    EXPECT_EQ(text.substr(300, 100), "Beta" + std::string(96, ' '));
    EXPECT_EQ(text.substr(400, 16), "0171000000120003");
}

TEST_F(PadPresets, SelectPresetOffersTheNamesInIndexOrder) {
    PadPresetClass p;
    dialogs.answerMenu(3);
    // The menu answer is returned as the chosen preset's index.
    EXPECT_EQ(p.Select_Preset(0, 0), 3);
    ASSERT_EQ(dialogs.asked().size(), 1u);
    const MenuItem& tree = dialogs.asked()[0].tree;
    ASSERT_EQ(tree.children.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(tree.children[i].text, p.PST_Name[i]);
        EXPECT_EQ(tree.children[i].tag, static_cast<std::int64_t>(i));
        EXPECT_TRUE(tree.children[i].children.empty());
    }

    p.Pad_Add(recordOf("First", 1, 2, 3, 4));
    p.Pad_Add(recordOf("Second", 1, 2, 3, 4));
    dialogs.dismissMenu();
    // A dismissed menu returns -1, and the list shown has grown to eight presets, with each tag
    // equal to its index.
    EXPECT_EQ(p.Select_Preset(0, 0), -1);
    const MenuItem& grown = dialogs.asked()[1].tree;
    ASSERT_EQ(grown.children.size(), 8u);
    EXPECT_EQ(grown.children[6].text, "First");
    EXPECT_EQ(grown.children[7].text, "Second");
    EXPECT_EQ(grown.children[7].tag, 7);
}

TEST_F(PadPresets, TheParameterMenuOffersNoneThenEighteenSectionsOfRows) {
    GeneratParClass table;
    dialogs.answerMenu(15);
    EXPECT_EQ(table.Pad_Pop(0, 0), 15);  // the row of "Mix", not its data index
    const MenuItem& tree = dialogs.asked()[0].tree;
    // The menu has "NONE" (tag -1) and then 18 section headings; their rows add up to 105 choices,
    // 0-104.
    ASSERT_EQ(tree.children.size(), 19u);
    EXPECT_EQ(tree.children[0].text, "NONE");
    EXPECT_EQ(tree.children[0].tag, -1);
    EXPECT_EQ(tree.children[1].text, "OSCILLATOR 1");
    EXPECT_EQ(tree.children[17].text, "CLOCK");
    EXPECT_EQ(tree.children[18].text, "UNISON");
    std::vector<std::int64_t> offered;
    for (const MenuItem* item : tree.valueItems()) offered.push_back(*item->tag);
    EXPECT_EQ(offered.size(), 106u);  // "NONE" and rows 0-104
    EXPECT_EQ(tree.children[3].children[3].text, "Mix");

    dialogs.answerMenu(-1);
    EXPECT_EQ(table.Pad_Pop(0, 0), -1);
    dialogs.dismissMenu();
    // Dismissing gives kNoChoice, which is kept separate from -1, the tag for choosing "NONE".
    EXPECT_EQ(table.Pad_Pop(0, 0), GeneratParClass::kNoChoice);
}

}  // namespace
}  // namespace vx
