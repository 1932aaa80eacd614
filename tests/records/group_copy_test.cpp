// DozarEzado copies: whole layers or voices and single parameter groups, into
// program layers and combo voices, under the exclusion masks.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <set>
#include <vector>

#include "generators/generator_module.h"
#include "records/record_fixture.h"
#include "records/t4_combo.h"
#include "records/t4_program.h"

namespace vx {
namespace {

// Selects a program record or a combo record, for either end of a copy.
enum class Kind { Program, Combo };

// A program block holds two 200-byte layers (400 bytes), and a combo block holds four 256-byte
// voices (1024 bytes).
std::size_t blockSize(Kind k) { return k == Kind::Program ? 400 : 1024; }
std::size_t stride(Kind k) { return k == Kind::Program ? 200 : 256; }
long long layerCount(Kind k) { return k == Kind::Program ? 2 : 4; }

// One copy method: the record it runs on (target), the record it reads (source), and whether it
// copies a whole layer or voice or one parameter group.
struct Op {
    const char* name;
    Kind target;
    Kind source;
    bool whole;
};

// The eight rows cover every target and source pair for both whole and group copies.
const Op kOps[] = {
    {"Program.Fun_SetLayer", Kind::Program, Kind::Program, true},
    {"Program.Fun_SetVoice", Kind::Program, Kind::Combo, true},
    {"Program.Fun_SetPrgGroup", Kind::Program, Kind::Program, false},
    {"Program.Fun_SetCmbGroup", Kind::Program, Kind::Combo, false},
    {"Combo.Fun_SetLayer", Kind::Combo, Kind::Program, true},
    {"Combo.Fun_SetVoice", Kind::Combo, Kind::Combo, true},
    {"Combo.Fun_SetPrgGroup", Kind::Combo, Kind::Program, false},
    {"Combo.Fun_SetCmbGroup", Kind::Combo, Kind::Combo, false},
};

// An unknown name throws, so a mistyped case fails loudly instead of matching nothing.
const Op& op(const char* name) {
    for (const auto& o : kOps)
        if (std::string(o.name) == name) return o;
    throw std::logic_error(name);
}

// The group of each control offset, written out here so that a wrong table
// in the code shows.
int expectedGroup(int k) {
    struct Range {
        int first, last, group;
    };
    // Offsets 0 to 114 map to groups 1 to 16, except group 12, which has no range here.
    static const Range ranges[] = {{0, 19, 10},   {20, 31, 8},   {32, 41, 16},   {42, 61, 7},    {62, 70, 6},
                                   {71, 83, 9},   {84, 92, 5},   {93, 95, 15},   {96, 98, 11},   {99, 100, 1},
                                   {101, 102, 4}, {103, 104, 2}, {105, 106, 14}, {107, 110, 13}, {111, 114, 3}};
    for (const auto& r : ranges)
        if (k >= r.first && k <= r.last) return r.group;
    // Offsets 115 to 119 and from 120 upward fall outside every range and get group 0.
    return 0;
}

// Groups 1 to 16 select their own offsets. Group 17 selects groups 4, 12, 13 and 14, giving
// 101-102 and 105-110, and both 12 and 17 add steps 120-183. Groups 0 and 18 select nothing.
std::vector<int> expectedGroupOffsets(long long g) {
    std::vector<int> out;
    for (int k = 0; k <= 114; ++k) {
        const int kg = expectedGroup(k);
        if (g == 17 ? (kg == 4 || kg == 12 || kg == 13 || kg == 14) : (g >= 1 && g <= 16 && kg == g)) out.push_back(k);
    }
    if (g == 12 || g == 17)
        for (int k = 120; k <= 183; ++k) out.push_back(k);
    return out;
}

// A whole copy takes 0-98, 101-110 and 120-183, and skips 99-100 and 111-119.
std::vector<int> wholeOffsets() {
    std::vector<int> out;
    for (int k = 0; k <= 183; ++k)
        if (k <= 98 || (k >= 101 && k <= 110) || k >= 120) out.push_back(k);
    return out;
}

// Source bytes 0-127, target bytes 128-255: every copied byte shows.
Bytes sourceBlock(Kind k) {
    // Source bytes stay in 0-127 and target bytes in 128-255, so a copied byte never equals the
    // byte it replaced.
    Bytes b(blockSize(k));
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>((i * 7 + 3) % 128);
    return b;
}
Bytes targetBlock(Kind k) {
    Bytes b(blockSize(k));
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(128 + (i * 5 + 1) % 128);
    return b;
}

class GroupCopy : public test::RecordTest {
protected:
    // SetUp is also called inside the loops below to clear the masks and refill all four records
    // for each case.
    void SetUp() override {
        RecordTest::SetUp();
        Generator_Module::reset();
        progSource.SetData(sourceBlock(Kind::Program));
        comboSource.SetData(sourceBlock(Kind::Combo));
        progTarget.SetData(targetBlock(Kind::Program));
        comboTarget.SetData(targetBlock(Kind::Combo));
    }
    // Resetting the masks again keeps them from leaking into later tests.
    void TearDown() override {
        Generator_Module::reset();
        RecordTest::TearDown();
    }

    // Runs one operation on the fixture's target of its kind.
    void run(const Op& o, long long source, long long target, long long group = 0, bool filter = true) {
        // The generic lambda runs on either a T4_Program or a T4_Combo target.
        auto call = [&](auto& t) {
            if (o.whole && o.source == Kind::Program) t.Fun_SetLayer(source, target, progSource, filter);
            if (o.whole && o.source == Kind::Combo) t.Fun_SetVoice(source, target, comboSource, filter);
            if (!o.whole && o.source == Kind::Program) t.Fun_SetPrgGroup(source, target, group, progSource, filter);
            if (!o.whole && o.source == Kind::Combo) t.Fun_SetCmbGroup(source, target, group, comboSource, filter);
        };
        if (o.target == Kind::Program)
            call(progTarget);
        else
            call(comboTarget);
    }
    Bytes targetAfter(const Op& o) const {
        return o.target == Kind::Program ? progTarget.GetData() : comboTarget.GetData();
    }
    const std::array<bool, kFilterFlags>& flags(const Op& o) const {
        return o.target == Kind::Program ? progTarget.PM_FLT : comboTarget.PM_FLT;
    }
    void expectSourcesUnchanged() const {
        EXPECT_EQ(progSource.GetData(), sourceBlock(Kind::Program));
        EXPECT_EQ(comboSource.GetData(), sourceBlock(Kind::Combo));
    }

    T4_Program progSource, progTarget;
    T4_Combo comboSource, comboTarget;
};

// The target block expected after copying `offsets` of one layer.
Bytes expectedAfter(const Op& o, long long source, long long target, const std::vector<int>& offsets,
                    const std::set<int>& kept = {}) {
    Bytes expected = targetBlock(o.target);
    const Bytes src = sourceBlock(o.source);
    const std::size_t from = static_cast<std::size_t>(source) * stride(o.source);
    const std::size_t to = static_cast<std::size_t>(target) * stride(o.target);
    for (int k : offsets)
        if (!kept.count(k)) expected[to + k] = src[from + k];
    return expected;
}

// The byte ranges are written by hand, independent of the offset tables above.
TEST_F(GroupCopy, KnownCasesChangeExactlyTheirBytes) {
    struct Case {
        const char* op;
        long long source, target, group;
        std::vector<std::pair<int, int>> changed;  // target block ranges, inclusive
    };
    const Case cases[] = {
        // VCA from program layer B into voice 3.
        {"Combo.Fun_SetPrgGroup", 1, 2, 16, {{544, 553}}},
        // Sequencer: clock, sequencer settings and destinations, steps; the arpeggiator stays.
        {"Program.Fun_SetPrgGroup", 0, 1, 17, {{301, 302}, {305, 310}, {320, 383}}},
        {"Combo.Fun_SetCmbGroup", 3, 0, 17, {{101, 102}, {105, 110}, {120, 183}}},
        {"Program.Fun_SetCmbGroup", 2, 0, 12, {{120, 183}}},
        {"Combo.Fun_SetPrgGroup", 0, 3, 1, {{867, 868}}},
        {"Program.Fun_SetPrgGroup", 1, 0, 3, {{111, 114}}},
        {"Combo.Fun_SetCmbGroup", 1, 2, 3, {{623, 626}}},
        // A whole layer into voice 4 keeps split, mode, knobs, bytes 115-119 and the name.
        {"Combo.Fun_SetLayer", 0, 3, 0, {{768, 866}, {869, 878}, {888, 951}}},
        {"Combo.Fun_SetVoice", 1, 2, 0, {{512, 610}, {613, 622}, {632, 695}}},
        {"Program.Fun_SetLayer", 0, 1, 0, {{200, 298}, {301, 310}, {320, 383}}},
    };
    for (const auto& c : cases) {
        SetUp();
        const Op& o = op(c.op);
        run(o, c.source, c.target, c.group);
        const Bytes before = targetBlock(o.target);
        const Bytes src = sourceBlock(o.source);
        const Bytes after = targetAfter(o);
        // The shift maps a target byte back to its source byte. For program layer 1 into voice 2
        // the shift is 1 * 200 - 2 * 256 = -312, so byte 544 comes from source byte 232.
        const long long shift = c.source * static_cast<long long>(stride(o.source)) -
                                c.target * static_cast<long long>(stride(o.target));
        for (std::size_t i = 0; i < after.size(); ++i) {
            bool changed = false;
            for (const auto& [first, last] : c.changed) changed |= (int(i) >= first && int(i) <= last);
            EXPECT_EQ(after[i], changed ? src[i + shift] : before[i]) << c.op << " group " << c.group << " byte " << i;
        }
        // Byte 629 is offset 117 of voice 2, which no copy in this list should touch.
        if (o.target == Kind::Combo) {
            EXPECT_EQ(after[629], before[629]) << c.op;
        }
        expectSourcesUnchanged();
    }
}

// Runs every operation over every source and target pair. Group copies try codes 0 to 18, and
// whole copies run once.
TEST_F(GroupCopy, EveryOperationChangesExactlyTheOffsetsItSelects) {
    for (const Op& o : kOps)
        for (long long s = 0; s < layerCount(o.source); ++s)
            for (long long t = 0; t < layerCount(o.target); ++t)
                for (long long g = 0; g <= (o.whole ? 0 : 18); ++g) {
                    SetUp();
                    run(o, s, t, g);
                    const auto offsets = o.whole ? wholeOffsets() : expectedGroupOffsets(g);
                    ASSERT_EQ(targetAfter(o), expectedAfter(o, s, t, offsets))
                        << o.name << " source " << s << " target " << t << " group " << g;
                    expectSourcesUnchanged();
                }
}

// Each exclusion mask belongs to one target column. Offsets 30 (group 8) and 150 are kept only
// when the mask's column equals the target index. Program targets have only indices 0 and 1, so
// masks C and D never apply to them.
TEST_F(GroupCopy, AMaskEntryKeepsItsOffsetInItsOwnColumnOnly) {
    const int kept = 30;  // a low-pass filter byte
    Generator_Module::ExclusionMask* masks[] = {&Generator_Module::FLT_Exc_A, &Generator_Module::FLT_Exc_B,
                                                &Generator_Module::FLT_Exc_C, &Generator_Module::FLT_Exc_D};
    for (const Op& o : kOps)
        for (int column = 0; column < 4; ++column)
            for (long long t = 0; t < layerCount(o.target); ++t) {
                SetUp();
                (*masks[column])[kept] = true;
                (*masks[column])[150] = true;  // a sequencer step, for the copies that carry them
                run(o, 0, t, 8);
                const bool own = column == t;
                const auto offsets = o.whole ? wholeOffsets() : expectedGroupOffsets(8);
                const std::set<int> keptSet = own ? std::set<int>{kept, 150} : std::set<int>{};
                EXPECT_EQ(targetAfter(o), expectedAfter(o, 0, t, offsets, keptSet))
                    << o.name << " mask " << column << " target " << t;
                // PM_FLT takes the mask of the target's column, so flag 30 is set exactly when
                // that mask applies.
                EXPECT_EQ(flags(o)[kept], own) << o.name;
            }
}

// With the filter off, a full mask B still lets every selected byte through, and flags 0 to 199
// are cleared.
TEST_F(GroupCopy, FilterOffClearsTheFlagsAndIgnoresTheMasks) {
    for (const Op& o : kOps) {
        SetUp();
        Generator_Module::FLT_Exc_B.fill(true);
        run(o, 1, 1, 17, false);
        EXPECT_EQ(targetAfter(o), expectedAfter(o, 1, 1, o.whole ? wholeOffsets() : expectedGroupOffsets(17)))
            << o.name;
        for (int k = 0; k < 200; ++k) ASSERT_FALSE(flags(o)[k]) << o.name << " flag " << k;
    }
}

TEST_F(GroupCopy, LoadingTheFlags) {
    T4_Program p;
    Generator_Module::FLT_Exc_C[7] = true;
    Generator_Module::FLT_Exc_C[199] = true;
    Generator_Module::FLT_Exc_C[200] = true;

    // Column 2 loads FLT_Exc_C into flags 0 to 199 only. Flag 200 stays false even though the mask
    // sets it.
    p.set_PMfilters(2, true);
    for (int k = 0; k < 201; ++k) EXPECT_EQ(p.PM_FLT[k], k == 7 || k == 199) << k;

    // A column outside 0-3 leaves the flags as they were, filter on.
    for (long long column : {-1LL, 4LL, 5LL, LLONG_MAX}) {
        p.set_PMfilters(column, true);
        EXPECT_TRUE(p.PM_FLT[7]) << column;
        EXPECT_TRUE(p.PM_FLT[199]) << column;
    }
    // Filter off clears 0-199 whatever the column; 200 is never written.
    p.PM_FLT[200] = true;
    p.set_PMfilters(5, false);
    for (int k = 0; k < 200; ++k) EXPECT_FALSE(p.PM_FLT[k]) << k;
    EXPECT_TRUE(p.PM_FLT[200]);
}

// Voice index 5 lies outside 0 to 3, so the group copy changes no byte and leaves the earlier flag
// 12 in place.
TEST_F(GroupCopy, FilterOnWithAColumnOutsideTheMasksKeepsThePreviousFlags) {
    // A target column outside 0-3 copies nothing and keeps the flags.
    comboTarget.PM_FLT[12] = true;
    comboTarget.Fun_SetCmbGroup(0, 5, 10, comboSource, true);
    EXPECT_TRUE(comboTarget.PM_FLT[12]);
    EXPECT_EQ(comboTarget.GetData(), targetBlock(Kind::Combo));
}

// Negative indices, one past the last layer, the long long extremes and 2^40 all copy nothing and
// raise nothing.
TEST_F(GroupCopy, IndicesOutsideTheLayersCopyNothing) {
    struct Indices {
        long long source, target;
    };
    for (const Op& o : kOps) {
        const Indices bad[] = {{-1, 0},        {0, -1},        {layerCount(o.source), 0}, {0, layerCount(o.target)},
                               {LLONG_MAX, 0}, {0, LLONG_MIN}, {1LL << 40, 1LL << 40}};
        for (const auto& i : bad) {
            SetUp();
            run(o, i.source, i.target, 17);
            EXPECT_EQ(targetAfter(o), targetBlock(o.target)) << o.name << " " << i.source << "/" << i.target;
            expectSourcesUnchanged();
        }
    }
}

// Group 17 reads up to offset 183, so a block that ends at offset 150 of the layer involved makes
// the copy throw OutOfBlockError before any byte is written.
TEST_F(GroupCopy, ShortOrMissingBlocksRaiseBeforeAnyByteChanges) {
    for (const Op& o : kOps) {
        const long long last = layerCount(o.source) - 1;
        const long long lastTarget = layerCount(o.target) - 1;
        // A source block that ends inside the last layer read.
        SetUp();
        Bytes shortSource = sourceBlock(o.source);
        // For a program source, last is 1, so the block shrinks to 200 + 150 = 350 bytes.
        shortSource.resize(static_cast<std::size_t>(last) * stride(o.source) + 150);
        (o.source == Kind::Program ? progSource.Data : comboSource.Data) = std::make_shared<Bytes>(shortSource);
        EXPECT_THROW(run(o, last, 0, 17), OutOfBlockError) << o.name;
        EXPECT_EQ(targetAfter(o), targetBlock(o.target)) << o.name;

        // A target block that ends inside the target layer.
        SetUp();
        Bytes shortTarget = targetBlock(o.target);
        shortTarget.resize(static_cast<std::size_t>(lastTarget) * stride(o.target) + 150);
        (o.target == Kind::Program ? progTarget.Data : comboTarget.Data) = std::make_shared<Bytes>(shortTarget);
        EXPECT_THROW(run(o, 0, lastTarget, 17), OutOfBlockError) << o.name;
        EXPECT_EQ(targetAfter(o), shortTarget) << o.name;
        expectSourcesUnchanged();

        // No source block: the defined error, with the flags loaded first.
        SetUp();
        (o.source == Kind::Program ? progSource.Data : comboSource.Data).reset();
        Generator_Module::FLT_Exc_A[3] = true;
        // MissingObjectError comes after the flags were loaded, so flag 3 from mask A (target
        // column 0) is already set.
        EXPECT_THROW(run(o, 0, 0, 10), MissingObjectError) << o.name;
        EXPECT_TRUE(flags(o)[3]) << o.name;
        EXPECT_EQ(targetAfter(o), targetBlock(o.target)) << o.name;
        // Nothing to read, nothing raised: a group code that selects nothing.
        if (!o.whole) {
            // Group 18 selects no offset, so the missing source is never read and nothing is
            // thrown.
            EXPECT_NO_THROW(run(o, 0, 0, 18)) << o.name;
        }
    }
    // A whole copy from a voice outside 0-3 stops before reading the source.
    comboSource.Data.reset();
    EXPECT_NO_THROW(progTarget.Fun_SetVoice(4, 0, comboSource, true));
    EXPECT_NO_THROW(comboTarget.Fun_SetVoice(4, 0, comboSource, true));
    EXPECT_EQ(comboTarget.GetData(), targetBlock(Kind::Combo));
}

// Group 10 (offsets 0-19) copies layer A into layer B. The whole copy of B back into A then
// restores A's 0-19, and A's byte 20 takes B's original byte 220, which group 10 left alone.
TEST_F(GroupCopy, CopiesBetweenTheLayersOfOneRecord) {
    progTarget.Fun_SetPrgGroup(0, 1, 10, progTarget, true);
    progTarget.Fun_SetLayer(1, 0, progTarget, true);
    const Bytes before = targetBlock(Kind::Program);
    const Bytes after = progTarget.GetData();
    for (int k = 0; k <= 19; ++k) {
        EXPECT_EQ(after[200 + k], before[k]) << k;
        EXPECT_EQ(after[k], before[k]) << k;  // the round trip brings layer A's own bytes back
    }
    EXPECT_EQ(after[20], before[220]);
}

}  // namespace
}  // namespace vx
