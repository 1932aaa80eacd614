// The keeper stores behind both genetics pages: 1001 records each, a keep
// past that refused with nothing changed.
#include "params/top_offspring.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "params/declaration_module.h"
#include "params/edit_state.h"
#include "support/intake_fixture.h"
#include "support/record_blocks.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;

// Keepers gives each record type its keep function, its counter in Declaration_Module, its lookup
// and the kind number its notices carry. This lets one typed test cover both stores.
template <class Record>
struct Keepers;

template <>
struct Keepers<T4_Program> {
    static bool add(const T4_Program& r) { return SndMutCont::AddToTopOf_P(r); }
    static int& count() { return DM::TOP_P_KidsCount; }
    static const T4_Program* at(long long i) { return DM::keeperProgram(i); }
    static constexpr int kKind = 0;
};

template <>
struct Keepers<T4_Combo> {
    static bool add(const T4_Combo& r) { return SndMutCont::AddToTopOf_C(r); }
    static int& count() { return DM::TOP_C_KidsCount; }
    static const T4_Combo* at(long long i) { return DM::keeperCombo(i); }
    static constexpr int kKind = 1;
};

template <class Record>
class KeeperStore : public test::ResetStateFixture {};

using Kinds = ::testing::Types<T4_Program, T4_Combo>;
TYPED_TEST_SUITE(KeeperStore, Kinds);

// Builds a zeroed block of the record's size whose first two bytes hold n split into 7-bit halves,
// so each kept record can be told apart. For n = 1000, b[0] is 104 and b[1] is 7.
Bytes blockOf(std::size_t size, int n) {
    Bytes b(size, 0);
    b[0] = static_cast<std::uint8_t>(n & 0x7F);
    b[1] = static_cast<std::uint8_t>(n >> 7);
    return b;
}

TYPED_TEST(KeeperStore, Holds1001RecordsAndRefusesTheNextWithNothingChanged) {
    using K = Keepers<TypeParam>;
    constexpr std::size_t kSize = TypeParam::kBlockSize;
    for (int n = 0; n < 1001; ++n) ASSERT_TRUE(K::add(test::withBlock<TypeParam>(blockOf(kSize, n)))) << n;
    EXPECT_EQ(K::count(), 1001);
    ASSERT_NE(K::at(1000), nullptr);
    EXPECT_EQ(*K::at(1000)->Data, blockOf(kSize, 1000)) << "the 1001st keep";
    // Index 128 checks that records past a 128-slot bank are still stored and found.
    EXPECT_EQ(*K::at(128)->Data, blockOf(kSize, 128)) << "past a bank's 128 slots";
    // Index 1001 is one past the last kept record, so the lookup gives null.
    EXPECT_EQ(K::at(1001), nullptr);
    // The notice count is taken once the store is full, so the check can show that the refused
    // keep adds none.
    const std::size_t told = this->noticesOf(SndMutCont::kTopTopic).size();

    EXPECT_FALSE(K::add(test::withBlock<TypeParam>(blockOf(kSize, 5000))));
    EXPECT_EQ(K::count(), 1001);
    EXPECT_EQ(*K::at(1000)->Data, blockOf(kSize, 1000));
    EXPECT_EQ(this->noticesOf(SndMutCont::kTopTopic).size(), told) << "a refused keep tells nobody";
    // The newest notice therefore still comes from the 1001st keep, carrying the kind and the
    // count it reached.
    const Notice last = this->noticesOf(SndMutCont::kTopTopic).back();
    EXPECT_EQ(last.index, K::kKind);
    EXPECT_EQ(last.value, 1001);
    // A short record is skipped even when full, as when there is room.
    EXPECT_TRUE(K::add(test::withBlock<TypeParam>(Bytes(10, 0))));
    // The 10-byte record is shorter than kBlockSize, so add reports true while the count stays the
    // same.
    EXPECT_EQ(K::count(), 1001);
}

}  // namespace
}  // namespace vx
