// The shared edit state: start values, record copies that never share bytes,
// accessors that refuse indexes outside the used ranges, parameter-number
// addressing and the declaration module's three utilities.
#include <gtest/gtest.h>

#include "base/factory_bank.h"
#include "editor/editx.h"
#include "params/declaration_module.h"
#include "params/declarations.h"
#include "params/edit_state.h"
#include "params/program_module.h"
#include "params/view_registry.h"
#include "support/factory_banks.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;

// Every test starts and ends from resetEditState. TearDown also resets _x_zevevurazu, so factory
// text injected by one test never reaches the next.
class EditState : public ::testing::Test {
protected:
    void SetUp() override { resetEditState(); }
    void TearDown() override {
        resetEditState();
        _x_zevevurazu::reset();
    }
};

// Sets scalars, flags, arrays, byte vectors and record blocks to non-default values. It then
// checks that resetEditState brings each back to zero, false, empty or an absent block, with no
// PEA or Mix objects.
TEST_F(EditState, AtLoadEverythingIsEmptyAndStartUpMakesTheEditBuffers) {
    // Dirty everything, then reset: the load values come back.
    Program_Module::Doviz_Mode = 49;
    Program_Module::Layer_ID = 768;
    Program_Module::SyncV[2] = true;
    Program_Module::Receive_ON = true;
    Declarations::GONOT = true;
    Declarations::Panel_Mode = 1;
    Declarations::VMixer_ON = true;
    Generator_Module::DozarEzado_ON = true;
    DM::Win_P_Lib = true;
    DM::TOP_P_KidsCount = 3;
    DM::TransPar[50] = 7;
    DM::COPY_Layer = Bytes(184, 1);
    DM::TOP_P_Kids[0].SetData(Bytes(400, 1));
    DM::T4_CMBE.SetData(Bytes(1024, 1));
    resetEditState();

    EXPECT_EQ(Program_Module::Doviz_Mode, 0);
    EXPECT_EQ(Program_Module::Layer_ID, 0);
    EXPECT_EQ(Program_Module::SyncV, (std::array<bool, 4>{}));
    EXPECT_FALSE(Program_Module::Receive_ON);
    EXPECT_FALSE(Declarations::GONOT);
    EXPECT_EQ(Declarations::Panel_Mode, 0);
    EXPECT_FALSE(Declarations::VMixer_ON);
    EXPECT_FALSE(Generator_Module::DozarEzado_ON);
    EXPECT_FALSE(DM::Win_P_Lib);
    EXPECT_EQ(DM::TOP_P_KidsCount, 0);
    EXPECT_EQ(DM::TransPar[50], 0);
    EXPECT_TRUE(DM::COPY_Layer.empty());
    EXPECT_FALSE(DM::TOP_P_Kids[0].Data);
    EXPECT_FALSE(DM::T4_CMBE.Data);  // the combo edit buffer is absent at load
    EXPECT_EQ(EditX::PEA(0), nullptr);
    EXPECT_EQ(VMixer::Mix(0), nullptr);

    // createEditState is called only after the factory text has been injected. It sets Doviz_Mode
    // to 48 and channel 0 and fills every program edit buffer.
    _x_zevevurazu::inject(test::makeFactoryText());
    createEditState();
    EXPECT_EQ(Program_Module::Doviz_Mode, 48);
    EXPECT_EQ(Program_Module::CUR_CHANNEL, 0);
    T4_Program init;
    init.INITIALIZE();
    for (auto& buffer : DM::T4_PRGE) {
        ASSERT_TRUE(buffer.Data);
        // Each buffer is compared by content with a freshly initialized program, and its name
        // reads as sixteen blanks.
        EXPECT_EQ(*buffer.Data, *init.Data);
        EXPECT_EQ(buffer.Name(), std::string(" ") + std::string(15, ' '));
    }
    // The edit buffers hold separate blocks, so writing into one buffer never changes another.
    EXPECT_NE(DM::T4_PRGE[0].Data, DM::T4_PRGE[1].Data);
    ASSERT_TRUE(DM::T4_CMBE.Data);
    EXPECT_EQ(DM::T4_CMBE.Data->size(), 1024u);
}

// Assignment gives the copy its own block, so changing byte 20 and the name of T4_PRGE[0] leaves
// the source's 9s intact. The source's name is read from its block, which gives sixteen bytes of
// 9.
TEST_F(EditState, RecordCopiesOwnTheirBlock) {
    DM::T4_PROG[1][7].SetData(Bytes(400, 9));
    DM::T4_PRGE[0] = DM::T4_PROG[1][7];  // a whole-record copy into the edit buffer
    DM::T4_PRGE[0].Data->at(20) = 1;
    DM::T4_PRGE[0].SetName("Edited");
    EXPECT_EQ(DM::T4_PROG[1][7].Data->at(20), 9);
    EXPECT_EQ(DM::T4_PROG[1][7].Name(), std::string(16, 9));

    // Copy-constructing from a combo that has no block gives a copy without one, not an empty
    // block.
    T4_Combo copy(DM::T4_CMBE);  // a record without a block copies as one
    EXPECT_FALSE(copy.Data);
    DM::T4_CMBE.SetData(Bytes(1024, 2));
    T4_Combo slot;
    slot = DM::T4_CMBE;
    slot.Data->at(0) = 5;
    EXPECT_EQ(DM::T4_CMBE.Data->at(0), 2);
}

// Each accessor returns the stored record's address or null. Valid ranges: bank programs rows 0-3
// and slots 0-127, offspring programs row 4, edit programs 0-3, bank combos row 0, offspring
// combos row 1, keepers below their counts.
TEST_F(EditState, AccessorsRefuseIndexesOutsideTheUsedRanges) {
    DM::TOP_P_KidsCount = 2;
    DM::TOP_C_KidsCount = 1;
    EXPECT_EQ(DM::bankProgram(3, 127), &DM::T4_PROG[3][127]);
    EXPECT_EQ(DM::offspringProgram(127), &DM::T4_PROG[4][127]);
    EXPECT_EQ(DM::keeperProgram(1), &DM::TOP_P_Kids[1]);
    EXPECT_EQ(DM::bankCombo(0), &DM::T4_COMB[0][0]);
    EXPECT_EQ(DM::offspringCombo(5), &DM::T4_COMB[1][5]);
    EXPECT_EQ(DM::keeperCombo(0), &DM::TOP_C_Kids[0]);
    EXPECT_EQ(DM::editProgram(3), &DM::T4_PRGE[3]);

    EXPECT_EQ(DM::bankProgram(4, 0), nullptr);  // the offspring row is no bank
    EXPECT_EQ(DM::bankProgram(-1, 0), nullptr);
    EXPECT_EQ(DM::bankProgram(0, 128), nullptr);
    EXPECT_EQ(DM::bankProgram(0, -1), nullptr);
    EXPECT_EQ(DM::offspringProgram(128), nullptr);
    EXPECT_EQ(DM::keeperProgram(2), nullptr);
    EXPECT_EQ(DM::bankCombo(128), nullptr);
    EXPECT_EQ(DM::keeperCombo(1), nullptr);
    EXPECT_EQ(DM::editProgram(4), nullptr);
    // With a count of 5000, index 1000 still resolves and 1001 gives null, so the keeper index is
    // bounded by both the count and the store's size.
    DM::TOP_P_KidsCount = 5000;  // a count beyond the store never reaches past it
    EXPECT_EQ(DM::keeperProgram(1000), &DM::TOP_P_Kids[1000]);
    EXPECT_EQ(DM::keeperProgram(1001), nullptr);
}

// Program numbers 0-399 fall in two 200-wide blocks based at 0 and 200, with the byte equal to n.
// Combo numbers 512-1535 fall in 256-wide blocks with the byte equal to n - 512; for example, 870
// gives base 768, offset 102, byte 358.
TEST_F(EditState, ParameterNumbersAddressTheirBlockAndByte) {
    struct Row {
        long long n;
        bool valid;
        int base, offset;
        bool combo;
        std::size_t byte;
    };
    const Row rows[] = {
        {0, true, 0, 0, false, 0},          {99, true, 0, 99, false, 99},        {199, true, 0, 199, false, 199},
        {200, true, 200, 0, false, 200},    {337, true, 200, 137, false, 337},   {399, true, 200, 199, false, 399},
        {512, true, 512, 0, true, 0},       {629, true, 512, 117, true, 117},    {870, true, 768, 102, true, 358},
        {1279, true, 1024, 255, true, 767}, {1535, true, 1280, 255, true, 1023}, {-1, false, 0, 0, false, 0},
        {400, false, 0, 0, false, 0},       {511, false, 0, 0, false, 0},        {1536, false, 0, 0, false, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.n);
        auto a = addressOf(r.n);
        ASSERT_EQ(a.has_value(), r.valid);
        if (!a) continue;
        EXPECT_EQ(a->base, r.base);
        EXPECT_EQ(a->offset, r.offset);
        EXPECT_EQ(a->combo, r.combo);
        EXPECT_EQ(a->byte, r.byte);
    }
    // A sequencer step's number is base + 120 + step for steps 0 to 63, so 200 + 120 + 17 = 337.
    // Step 64, step -1 or a base such as 100 that starts no block gives nullopt.
    EXPECT_EQ(stepNumber(200, 17), 337);
    EXPECT_EQ(stepNumber(0, 0), 120);
    EXPECT_EQ(stepNumber(1280, 63), 1463);
    EXPECT_EQ(stepNumber(200, 64), std::nullopt);
    EXPECT_EQ(stepNumber(0, -1), std::nullopt);
    EXPECT_EQ(stepNumber(100, 3), std::nullopt);
}

// The minimum is tested first, and a value that passes it is then held to the maximum. With min 10
// above max 3, 5 comes back as 10 and 12 comes back as 3.
TEST(DeclarationUtilities, AssertSizeClampsMinFirst) {
    struct {
        long long value, min, max, expected;
    } const rows[] = {{5, 10, 3, 10}, {12, 10, 3, 3}, {-5, -1, 8, -1}, {4, 0, 8, 4}, {9, 0, 8, 8}, {0, 0, 0, 0}};
    for (const auto& r : rows) EXPECT_EQ(DM::AssertSize(r.value, r.min, r.max), r.expected) << r.value;
}

// Length counts bytes, not characters. The text is cut after that many bytes, even inside a
// two-byte UTF-8 character, and padded with spaces; a length of zero or below gives an empty
// string.
TEST(DeclarationUtilities, AssertStringCountsBytesAndPadsWithBlanks) {
    struct {
        std::string text;
        long long length;
        std::string expected;
    } const rows[] = {
        {"", 3, "   "},
        {"ab", 5, "ab   "},
        {"abcde", 3, "abc"},
        {"abc", 3, "abc"},
        {"\xC3\xA9t\xC3\xA9", 2, "\xC3\xA9"},       // two bytes: one character
        {"\xC3\xA9t\xC3\xA9", 4, "\xC3\xA9t\xC3"},  // cut inside a character
        {"abc", 0, ""},
        {"abc", -2, ""},
    };
    for (const auto& r : rows) EXPECT_EQ(DM::AssertString(r.text, r.length), r.expected) << r.text << "/" << r.length;
}

// Each offset is half the spare space, truncated, so 1001 - 500 = 501 gives 250 and the odd pixel
// falls on the right. An offset that would go below 0 is held at 0, so 800 - 1000 gives -100 and
// then 0.
TEST(DeclarationUtilities, CenterPlacementTruncatesThenClampsIntoTheScreen) {
    struct {
        int availW, availH, w, h, left, top;
    } const rows[] = {
        {1001, 801, 500, 400, 250, 200},  // odd margin: the spare pixel falls right and bottom
        {1000, 800, 500, 400, 250, 200},
        {800, 600, 1000, 700, 0, 0},  // larger than the screen lands at 0
        {800, 600, 801, 100, 0, 250},
    };
    for (const auto& r : rows) {
        auto p = DM::CenterPlacement(r.availW, r.availH, r.w, r.h);
        EXPECT_EQ(p.left, r.left) << r.w;
        EXPECT_EQ(p.top, r.top) << r.h;
    }
}

}  // namespace
}  // namespace vx
