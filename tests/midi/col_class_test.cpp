/*
 * Checks ColClass as a bounded first-in first-out queue of three-field entries. Add appends and
 * returns false once the queue is full, and Remove drops the front entry. entry(i) reads by
 * position from the oldest and throws std::out_of_range outside 0 to Count()-1.
 */
#include "midi/col_class.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace vx {
namespace {

using Entry = ColClass::Entry;

// Reads the queue oldest first through entry(), so its whole contents can be compared as one
// vector.
std::vector<Entry> contents(const ColClass& q) {
    std::vector<Entry> out;
    for (std::int64_t i = 0; i < q.Count(); ++i) out.push_back(q.entry(i));
    return out;
}

TEST(ColClass, RemoveDropsTheOldestAndKeepsTheOrder) {
    ColClass q;
    q.Remove();  // empty: nothing happens
    EXPECT_EQ(q.Count(), 0);
    ASSERT_TRUE(q.Add(10, 64, 0));
    ASSERT_TRUE(q.Add(11, 65, 0));
    ASSERT_TRUE(q.Add(12, 66, 1));
    q.Remove();
    EXPECT_EQ(contents(q), (std::vector<Entry>{{11, 65, 0}, {12, 66, 1}}));
    EXPECT_THROW(q.entry(2), std::out_of_range);
    EXPECT_THROW(q.entry(-1), std::out_of_range);
}

TEST(ColClass, AFullQueueRefusesTheNextChangeAndStaysIntact) {
    ColClass q;
    // Fills exactly to kCapacity, keeping B below 16384 and C below 16, so the refused Add below
    // meets a full queue of valid entries.
    for (std::int64_t i = 0; i < ColClass::kCapacity; ++i) ASSERT_TRUE(q.Add(i, i * 3 % 16384, i % 16));
    ASSERT_EQ(q.Count(), 2001);
    auto before = contents(q);
    EXPECT_FALSE(q.Add(9999, 1, 1));
    EXPECT_EQ(contents(q), before);

    q.Remove();
    ASSERT_EQ(q.Count(), 2000);
    for (std::int64_t i = 0; i < q.Count(); ++i) ASSERT_EQ(q.entry(i), before[static_cast<std::size_t>(i + 1)]);
    EXPECT_TRUE(q.Add(7, 7, 7));  // room again
}

TEST(ColClass, DrainingAppliesChangesOldestFirstAndEmptiesTheQueue) {
    ColClass q;
    std::vector<Entry> sent = {{5, 64, 0}, {314, 0, 2}, {5, 65, 0}, {1124, 16383, 15}};
    for (auto& e : sent) ASSERT_TRUE(q.Add(e.A, e.B, e.C));
    std::vector<Entry> applied;
    while (q.Count() >= 1) {
        applied.push_back(q.entry(0));
        if (applied.size() == 2) {
            ASSERT_TRUE(q.Add(6, 1, 0));
        }  // arrives while draining
        q.Remove();
    }
    sent.push_back({6, 1, 0});
    EXPECT_EQ(applied, sent);
    EXPECT_EQ(q.Count(), 0);
}

}  // namespace
}  // namespace vx
