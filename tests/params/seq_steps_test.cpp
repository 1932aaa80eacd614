// Where every sequencer step lives: its index, its byte in the program or
// combo edit buffer, its limits, and that the step entry writes exactly that
// byte.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "params/declaration_module.h"
#include "params/declarations.h"
#include "params/edit_state.h"
#include "params/parameter_routing.h"
#include "params/program_module.h"
#include "params/seq_module.h"
#include "support/intake_fixture.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;
namespace SM = Seq_Module;

// Checks sequencer step addressing in Seq_Module. A step is picked by a block base (0 and 200 for
// the current part's two program layers; 512, 768, 1024 and 1280 for the four combo voices) and an
// index 0-63, and is numbered base + 120 + index. stepByte points at base + 120 + index in program
// buffer CUR_CHANNEL, or at base - 512 + 120 + index in the combo buffer. It gives null for any
// other base or index, or a buffer too short. The fixture zero-fills the buffers, and locate turns
// a pointer back into a buffer and byte; limits, track/step conversion and reset are also checked.
class SequencerSteps : public test::ResetStateFixture {
protected:
    void SetUp() override {
        ResetStateFixture::SetUp();
        Declarations::InitFlags();
        Declarations::LoadLabels();
        for (auto& p : DM::T4_PRGE) p.SetData(Bytes(400, 0));
        DM::T4_CMBE.SetData(Bytes(1024, 0));
    }

    // Which buffer (0-3 programs of the parts, 4 the combo) and byte a pointer is.
    static std::pair<int, long long> locate(const std::uint8_t* at) {
        // Compares the pointer with each buffer's address range, returning {-1, -1} when it lies
        // in none.
        for (int part = 0; part < 4; ++part) {
            const auto& d = *DM::T4_PRGE[static_cast<std::size_t>(part)].Data;
            if (at >= d.data() && at < d.data() + d.size()) return {part, at - d.data()};
        }
        const auto& c = *DM::T4_CMBE.Data;
        if (at >= c.data() && at < c.data() + c.size()) return {4, at - c.data()};
        return {-1, -1};
    }
};

TEST_F(SequencerSteps, EveryBlockMapsItsStepsToParameterNumbersAndBytes) {
    struct Case {
        int base, index, number, buffer, byte;
    } const cases[] = {
        {0, 0, 120, 0, 120},      {0, 15, 135, 0, 135},    {0, 16, 136, 0, 136},     {0, 63, 183, 0, 183},
        {200, 0, 320, 0, 320},    {200, 63, 383, 0, 383},  {512, 0, 632, 4, 120},    {512, 63, 695, 4, 183},
        {768, 0, 888, 4, 376},    {768, 16, 904, 4, 392},  {768, 63, 951, 4, 439},   {1024, 15, 1159, 4, 647},
        {1024, 63, 1207, 4, 695}, {1280, 0, 1400, 4, 888}, {1280, 63, 1463, 4, 951},
    };
    // Program steps must land in part 2's buffer, the one CUR_CHANNEL picks. For example, 768, 16
    // is number 904 at combo byte 768 - 512 + 120 + 16 = 392.
    Program_Module::CUR_CHANNEL = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.base << " step " << c.index);
        EXPECT_EQ(stepNumber(c.base, c.index), c.number);
        const std::uint8_t* at = SM::stepByte(c.base, c.index);
        ASSERT_NE(at, nullptr);
        // The program steps are the current part's.
        EXPECT_EQ(locate(at), std::make_pair(c.buffer == 0 ? 2 : 4, static_cast<long long>(c.byte)));
    }
    // The index is track * 16 + step, so track 2, step 5 is 37, and placeOf turns 37 back into
    // that pair.
    EXPECT_EQ(SM::stepIndex(3, 15), 63);
    EXPECT_EQ(SM::stepIndex(2, 5), 37);
    EXPECT_EQ(SM::placeOf(37), (SM::StepPlace{2, 5}));
    EXPECT_EQ(SM::placeOf(0), (SM::StepPlace{0, 0}));
}

TEST_F(SequencerSteps, UnknownBasesIndicesAndShortBlocksHaveNoStep) {
    for (auto [base, index] : {std::pair{300, 0}, {1536, 0}, {100, 3}, {-200, 3}, {0, -1}, {0, 64}, {1280, 64}}) {
        SCOPED_TRACE(testing::Message() << base << " step " << index);
        EXPECT_EQ(SM::stepByte(base, index), nullptr);
    }
    // Tracks outside 0-3 and steps outside 0-15 give -1.
    for (auto [track, step] : {std::pair{-1, 0}, {4, 0}, {0, -1}, {0, 16}}) EXPECT_EQ(SM::stepIndex(track, step), -1);
    // placeOf is empty outside 0-63.
    EXPECT_FALSE(SM::placeOf(-1));
    EXPECT_FALSE(SM::placeOf(64));

    // A buffer without a block, or one that ends before the byte.
    DM::T4_PRGE[0] = T4_Program{};
    EXPECT_EQ(SM::stepByte(0, 0), nullptr);
    DM::T4_PRGE[0].SetData(Bytes(330, 0));
    EXPECT_NE(SM::stepByte(200, 9), nullptr);   // byte 329
    EXPECT_EQ(SM::stepByte(200, 10), nullptr);  // byte 330
    DM::T4_CMBE.SetData(Bytes(440, 0));
    EXPECT_NE(SM::stepByte(768, 63), nullptr);  // byte 439
    EXPECT_EQ(SM::stepByte(1024, 0), nullptr);  // byte 632
    // With layer B's block shown, a step without a byte still neither redraws its slider nor sends
    // anything.
    Program_Module::Layer_ID = 200;
    Program_Module::SEQ_Parameter(200, 10, 5);
    EXPECT_EQ(SM::SEQ_PARM[10], 0);
    EXPECT_TRUE(midi.sent().empty());
}

TEST_F(SequencerSteps, NoTwoStepsShareAByteAndTheStepEntryWritesExactlyThatByte) {
    std::set<const std::uint8_t*> seen;
    // Program steps land in part 1's buffer in this test.
    Program_Module::CUR_CHANNEL = 1;
    Declarations::GONOT = true;  // nothing on the wire
    for (int base : {0, 200, 512, 768, 1024, 1280}) {
        const bool combo = base >= 512;
        const int first = combo ? base - 512 : base;  // the block's first byte
        for (int k = 0; k < 64; ++k) {
            SCOPED_TRACE(testing::Message() << base << " step " << k);
            std::uint8_t* at = SM::stepByte(base, k);
            ASSERT_NE(at, nullptr);
            const auto [buffer, byte] = locate(at);
            EXPECT_EQ(buffer, combo ? 4 : 1);
            EXPECT_GE(byte, first + 120);
            EXPECT_LE(byte, first + 183);
            // insert fails on a pointer seen before, so two steps sharing a byte fail here.
            EXPECT_TRUE(seen.insert(at).second);

            const Bytes program = *DM::T4_PRGE[1].Data;
            const Bytes comboBlock = *DM::T4_CMBE.Data;
            Program_Module::SEQ_Parameter(base, k, 77);
            EXPECT_EQ(*at, 77);
            // Nothing else moved.
            Bytes expectedProgram = program, expectedCombo = comboBlock;
            (combo ? expectedCombo : expectedProgram)[static_cast<std::size_t>(byte)] = 77;
            // Only the step's byte may differ. It is then set back to 0 so the next step's
            // snapshot starts from zeros.
            EXPECT_EQ(*DM::T4_PRGE[1].Data, expectedProgram);
            EXPECT_EQ(*DM::T4_CMBE.Data, expectedCombo);
            *at = 0;
        }
    }
    // Six blocks of 64 steps, each on its own byte.
    EXPECT_EQ(seen.size(), 6u * 64u);
}

TEST_F(SequencerSteps, TrackOneAllowsTheRestMarkerAndTheOthersStopAtReset) {
    struct Case {
        int index;
        SM::StepLimits limits;
    } const cases[] = {{0, {0, 127}}, {15, {0, 127}}, {16, {0, 126}}, {63, {0, 126}}};
    // Steps 0-15, track 1, take 0-127; every later step stops at 126.
    for (const auto& c : cases) EXPECT_EQ(SM::stepLimits(c.index), c.limits) << c.index;
    EXPECT_FALSE(SM::stepLimits(64));
    EXPECT_FALSE(SM::stepLimits(-1));

    struct Limit {
        int index;
        long long value;
        int limited;
    } const limits[] = {{0, 200, 127},  {0, 127, 127},  {0, -3, 0},  {0, 64, 64},
                        {20, 200, 126}, {20, 127, 126}, {20, -3, 0}, {20, 126, 126}};
    // limitStep clamps into those limits: 200 becomes 127 or 126 and -3 becomes 0. An index
    // outside 0-63 gives no value.
    for (const auto& l : limits) EXPECT_EQ(SM::limitStep(l.index, l.value), l.limited) << l.index << " " << l.value;
    EXPECT_FALSE(SM::limitStep(64, 5));
    EXPECT_FALSE(SM::limitStep(-1, 5));
}

TEST_F(SequencerSteps, ResetBringsTheSharedStateBackToItsStart) {
    SM::SEQ_PARM.fill(9);
    SM::SEQ_COL.emplace(2, Bytes(82, 1));
    SM::SeqFunSeq = 3;
    SM::SeqFunFrom = 2;
    SM::SeqFunTo = 14;
    SM::SeqFunUndo.emplace(1, Bytes(17, 0));
    // reset empties the slider values, the optional column and undo buffers, and the function
    // settings.
    SM::reset();
    EXPECT_EQ(SM::SEQ_PARM, (std::array<int, 64>{}));
    EXPECT_FALSE(SM::SEQ_COL);
    EXPECT_EQ(SM::SeqFunSeq, 0);
    EXPECT_EQ(SM::SeqFunFrom, 0);
    EXPECT_EQ(SM::SeqFunTo, 0);
    EXPECT_FALSE(SM::SeqFunUndo);
}

}  // namespace
}  // namespace vx
