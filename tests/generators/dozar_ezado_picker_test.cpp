// The DozarEzado group source picker's rules: labels, stepping by wheel and
// layer box, the source menu, refused sources and records without blocks.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "generators/dozar_ezado_picker.h"
#include "params/edit_state.h"
#include "support/intake_fixture.h"
#include "support/services_fixture.h"

namespace vx::test {
namespace {

using DozarEzado::GroupPrg;

// Checks the group source picker GroupPrg through a fixture that counts its Changed and reDraw
// callbacks. It covers labels and layer names for each bank, slot and layer, stepping by
// Increment, stepLayer and the wheel, the range checks in SelectItem, and names read from stored
// records. It also covers the five-bank source menu and its numeric tags. named builds a
// zero-filled record with one string at offset 184 and a second at a chosen offset, which is where
// the picker reads source and layer or voice names. Each test first moves the picker with put,
// which zeroes both counters so that only the step under test is counted.
Bytes named(std::size_t size, const std::string& first, std::size_t secondAt, const std::string& second) {
    Bytes b(size, 0);
    // Offset 184 holds the source name in both program and combo records, as the name test reads
    // back.
    std::copy(first.begin(), first.end(), b.begin() + 184);
    std::copy(second.begin(), second.end(), b.begin() + static_cast<std::ptrdiff_t>(secondAt));
    return b;
}

class PickerTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        resetIntakeState();
        // The two counters let the tests tell a user-level change (Changed) from a plain repaint
        // (reDraw).
        p.Changed = [this] { ++changed; };
        p.reDraw = [this] { ++redrawn; };
    }
    void TearDown() override {
        resetIntakeState();
        ServicesFixture::TearDown();
    }
    // The source is (bank, program slot, layer): banks 0-3 label as program banks A-D and bank 4
    // as the combo bank.
    std::tuple<long long, long long, long long> source() const { return {p.gBank, p.gProg, p.gLayer}; }
    void put(long long bank, long long slot, long long layer) {
        // Passing false selects without raising Changed, and zeroing both counters drops the
        // redraw it still causes.
        p.SelectItem(bank, slot, layer, false);
        changed = redrawn = 0;
    }

    GroupPrg p;
    int changed = 0;
    int redrawn = 0;
};

TEST_F(PickerTest, LabelsNameBankSlotAndLayer) {
    // Program banks label as letter:number with layer A or B. The combo bank (4) drops the letter
    // and names layers 1 to 4, so (4,127,3) gives "128 " and "4".
    const std::vector<std::tuple<long long, long long, long long, std::string, std::string>> cases{
        {0, 0, 0, "A:1 ", "A"},   {0, 11, 1, "A:12 ", "B"}, {3, 9, 0, "D:10 ", "A"},
        {4, 127, 3, "128 ", "4"}, {4, 11, 0, "12 ", "1"},
    };
    for (const auto& [bank, slot, layer, label, layerName] : cases) {
        ASSERT_TRUE(p.SelectItem(bank, slot, layer, false));
        EXPECT_EQ(p.get_BankProg(), label);
        EXPECT_EQ(p.get_LayerName(), layerName);
    }
    // Bank 7 is outside the five banks, so the label is empty.
    p.gBank = 7;  // only a direct write gets there
    EXPECT_EQ(p.get_BankProg(), "");
}

TEST_F(PickerTest, SteppingWalksTheBanksAndStopsAtBothEnds) {
    struct Case {
        std::tuple<long long, long long, long long> from;
        int step;  // +1/-1: Increment; 0: the layer step
        std::tuple<long long, long long, long long> to;
        bool moves;
    };
    // Increment crosses bank edges: slot 127 of A steps to slot 0 of B and keeps the layer.
    // Leaving the combo bank for bank D turns layer 2 or 3 into layer 0. The first and last
    // sources do not move. The layer step toggles 0/1 in program banks and cycles 0-3 in the combo
    // bank, with 3 wrapping to 0.
    const std::vector<Case> cases{
        {{0, 0, 0}, -1, {0, 0, 0}, false},  {{4, 127, 2}, +1, {4, 127, 2}, false}, {{0, 127, 1}, +1, {1, 0, 1}, true},
        {{3, 127, 0}, +1, {4, 0, 0}, true}, {{3, 127, 1}, +1, {4, 0, 1}, true},    {{4, 0, 2}, -1, {3, 127, 0}, true},
        {{4, 0, 3}, -1, {3, 127, 0}, true}, {{4, 0, 1}, -1, {3, 127, 1}, true},    {{2, 5, 0}, -1, {2, 4, 0}, true},
        {{1, 0, 0}, -1, {0, 127, 0}, true}, {{0, 3, 0}, 0, {0, 3, 1}, true},       {{0, 3, 1}, 0, {0, 3, 0}, true},
        {{4, 3, 0}, 0, {4, 3, 1}, true},    {{4, 3, 2}, 0, {4, 3, 3}, true},       {{4, 3, 3}, 0, {4, 3, 0}, true},
    };
    for (const Case& k : cases) {
        put(std::get<0>(k.from), std::get<1>(k.from), std::get<2>(k.from));
        if (k.step == 0)
            p.stepLayer();
        else
            p.Increment(k.step);
        EXPECT_EQ(source(), k.to);
        // Every real move raises Changed and reDraw exactly once, and a refused step raises
        // neither.
        EXPECT_EQ(changed, k.moves ? 1 : 0);
        EXPECT_EQ(redrawn, k.moves ? 1 : 0);
    }
}

TEST_F(PickerTest, TheWheelStepsTheSlotOrInTheLayerBoxTheLayer) {
    struct Case {
        long long msX;
        std::int64_t dy;
        std::tuple<long long, long long, long long> to;
    };
    // At x 0 or 162, a positive dy steps the slot up, a negative dy steps it down, and zero does
    // nothing. At x 170, which is inside the layer box, either direction steps the layer from 0 to
    // 1. mouseWheel returns true even when nothing moves.
    const std::vector<Case> cases{
        {0, +120, {4, 6, 0}},   {0, -120, {4, 4, 0}},   {0, 0, {4, 5, 0}},
        {170, +120, {4, 5, 1}}, {170, -120, {4, 5, 1}}, {162, +1, {4, 6, 0}},
    };
    for (const Case& k : cases) {
        put(4, 5, 0);
        p.msX = k.msX;
        EXPECT_TRUE(p.mouseWheel(k.dy, 200));
        EXPECT_EQ(source(), k.to) << k.msX << " " << k.dy;
    }
}

TEST_F(PickerTest, SelectItemFollowsWithoutChangedAndRefusesWhatNoBankHolds) {
    put(1, 2, 1);
    // With false the picker follows the host quietly and only redraws.
    EXPECT_TRUE(p.SelectItem(4, 9, 3, false));
    EXPECT_EQ(source(), std::make_tuple(4LL, 9LL, 3LL));
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(redrawn, 1);
    EXPECT_TRUE(p.SelectItem(2, 9, 3, true));  // a voice above 2 becomes layer A
    EXPECT_EQ(source(), std::make_tuple(2LL, 9LL, 0LL));
    // Selecting the same source again with true still counts as a change, so changed reaches 2.
    EXPECT_TRUE(p.SelectItem(2, 9, 0, true));  // the same source raises again
    EXPECT_EQ(changed, 2);
    put(1, 2, 1);
    // Each case is one step out of range: bank outside 0-4, slot outside 0-127, layer 4 on the
    // combo bank, or a negative layer. None moves the source or calls back.
    for (auto [bank, slot, layer] : std::vector<std::tuple<long long, long long, long long>>{
             {-1, 0, 0}, {5, 0, 0}, {0, -1, 0}, {0, 128, 0}, {4, 0, 4}, {0, 0, -1}}) {
        EXPECT_FALSE(p.SelectItem(bank, slot, layer, true));
        EXPECT_EQ(source(), std::make_tuple(1LL, 2LL, 1LL));
    }
    EXPECT_EQ(changed + redrawn, 0);
}

TEST_F(PickerTest, NamesComeFromTheBanksAndAreEmptyWithoutABlock) {
    // The program record is 400 bytes, with its name at 184 and the second layer's name at 384.
    // The combo record is 1024 bytes, with the fourth voice's name at 3*256+184 = 952.
    Declaration_Module::bankProgram(1, 3)->SetData(named(400, "Warm Pad        ", 384, "Layer Two       "));
    Declaration_Module::bankCombo(7)->SetData(named(1024, "Big Stack       ", 3 * 256 + 184, "Voice Four      "));
    Declaration_Module::bankProgram(2, 0)->SetData(Bytes(100, 0x41));  // too short for its name
    put(1, 3, 1);
    EXPECT_EQ(p.sourceName(), "Warm Pad        ");
    EXPECT_EQ(p.layerName(), "Layer Two       ");
    put(4, 7, 3);
    EXPECT_EQ(p.sourceName(), "Big Stack       ");
    EXPECT_EQ(p.layerName(), "Voice Four      ");
    put(2, 0, 0);
    EXPECT_EQ(p.sourceName(), "");
    // Bank D slot 3 was never given data, so both names come back empty.
    put(3, 3, 0);  // no block at all
    EXPECT_EQ(p.sourceName(), "");
    EXPECT_EQ(p.layerName(), "");
}

TEST_F(PickerTest, TheMenuOffersEveryStoredSourceAndSelectsTheChoice) {
    // Sixteen bytes holding an ampersand, an embedded zero byte and a byte above 127. The explicit
    // length keeps the zero from ending the string.
    const std::string odd("R&B\0Lead\xE9       ", 16);
    Declaration_Module::bankProgram(1, 0)->SetData(named(400, odd, 384, ""));
    Declaration_Module::bankCombo(127)->SetData(named(1024, "Last Combo      ", 384, ""));
    // A 50-byte block is too short to hold a name, so its menu item shows only its number.
    Declaration_Module::bankProgram(3, 127)->SetData(Bytes(50, 1));

    // An answer of -1 picks nothing: mouseDown asks for the menu once and the source stays put.
    dialogs.answerMenu(-1);
    p.mouseDown(20, 200);
    EXPECT_EQ(changed, 0);
    ASSERT_EQ(dialogs.asked().size(), 1u);
    const MenuItem& tree = dialogs.asked()[0].tree;
    // There are five bank submenus of 128 items each. The submenus themselves carry no tag, so
    // only items can be chosen.
    ASSERT_EQ(tree.children.size(), 5u);
    const std::vector<std::string> captions{"Program Bank A ", "Program Bank B ", "Program Bank C ", "Program Bank D ",
                                            "Combo Bank "};
    for (std::size_t b = 0; b < 5; ++b) {
        EXPECT_EQ(tree.children[b].text, captions[b]);
        EXPECT_EQ(tree.children[b].children.size(), 128u);
        EXPECT_FALSE(tree.children[b].tag.has_value());
    }
    const auto item = [&](std::size_t b, std::size_t i) { return tree.children[b].children[i]; };
    // An item reads bank letter, slot counted from 1, two spaces, then the stored name. Its tag is
    // (bank+1)*1000 + slot, so D128 is 4*1000+127 = 4127. Combo items drop the letter.
    EXPECT_EQ(item(0, 0).text, "A1  ");
    EXPECT_EQ(item(0, 0).tag, 1000);
    EXPECT_EQ(item(1, 0).text, "B1  " + odd);  // "&" and the zero byte whole
    EXPECT_EQ(item(1, 0).tag, 2000);
    EXPECT_EQ(item(3, 127).text, "D128  ");
    EXPECT_EQ(item(3, 127).tag, 4127);
    EXPECT_EQ(item(4, 0).text, "1  ");
    EXPECT_EQ(item(4, 0).tag, 5000);
    EXPECT_EQ(item(4, 127).text, "128  Last Combo      ");
    EXPECT_EQ(item(4, 127).tag, 5127);

    struct Case {
        std::int64_t tag;
        long long layer;
        std::tuple<long long, long long, long long> to;
    };
    // Choosing from a program bank keeps layer 0 or 1, but choosing from bank D while on combo
    // layer 3 drops the layer to 0. Choosing the current source (5127 from 4,127,3) still raises
    // Changed once.
    const std::vector<Case> cases{
        {1000, 1, {0, 0, 1}}, {2127, 0, {1, 127, 0}}, {4127, 3, {3, 127, 0}},
        {5000, 1, {4, 0, 1}}, {5127, 3, {4, 127, 3}}, {5127, 3, {4, 127, 3}},
    };
    for (const Case& k : cases) {
        if (k.layer == 3)
            put(4, 127, 3);
        else
            put(0, 5, k.layer);
        dialogs.answerMenu(k.tag);
        p.PopUp_gMenu();
        EXPECT_EQ(source(), k.to) << k.tag;
        EXPECT_EQ(changed, 1) << k.tag;
    }
    // Tags are refused when below 1000, when the thousands digit is 6, or when the slot is past
    // 127, as in 1128 and 4999.
    for (std::int64_t tag : {-1, 999, 1128, 6000, 4999}) EXPECT_FALSE(GroupPrg::decodeTag(tag)) << tag;
}

TEST_F(PickerTest, BuildingTheMenuTakes) {
    const auto start = std::chrono::steady_clock::now();
    constexpr int kRuns = 20;
    std::size_t items = 0;
    // Each build yields 5*128 = 640 choosable items. Only the count is checked; the printed time
    // per build is information only.
    for (int i = 0; i < kRuns; ++i) items += GroupPrg::sourceMenu().valueItems().size();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(items, 640u * kRuns);
    std::printf("[ figure ] building the 640-item source menu tree: %.2f ms\n", ms / kRuns);
}

}  // namespace
}  // namespace vx::test
