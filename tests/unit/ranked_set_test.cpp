// The ranked set against a sorted list of the same members, through long runs of random inserts
// and erasures, at capacities on both sides of a word (64 positions) and of a block (512).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "generators/ranked_set.h"

namespace {

// The list must be ascending and free of duplicates, because members[rank] stands for the member
// with exactly that many smaller ones. Ranks come from the caller's generator, so steps and checks
// share one sequence that starts from a fixed seed.
void ExpectSameMembers(const cRankedSet& set, const std::vector<std::uint32_t>& members,
                       std::uint32_t capacity, std::mt19937& rng) {
    ASSERT_EQ(set.Size(), members.size());
    ASSERT_EQ(set.Empty(), members.empty());
    // With no members, size() - 1 would wrap to a huge rank, and there is nothing to select.
    if (members.empty()) {
        return;
    }
    // Both ends and a few ranks between: the ends are where the picks mostly fall.
    std::vector<std::uint32_t> ranks{0, static_cast<std::uint32_t>(members.size() - 1)};
    std::uniform_int_distribution<std::uint32_t> anyRank(
        0, static_cast<std::uint32_t>(members.size() - 1));
    for (int i = 0; i < 4; ++i) {
        ranks.push_back(anyRank(rng));
    }
    for (const std::uint32_t rank : ranks) {
        ASSERT_EQ(set.Select(rank), members[rank])
            << "rank " << rank << " of " << members.size() << " at capacity " << capacity;
    }
}

TEST(RankedSetTest, SelectsTheMemberOfEachRankThroughInsertsAndErasures) {
    std::mt19937 rng(12345);
    // 4103 is 8 * 512 + 7 and 40000 is 78 * 512 + 64, so in both the last block is only partly
    // used.
    for (const std::uint32_t capacity : {1u, 2u, 63u, 64u, 65u, 511u, 512u, 513u, 4103u, 40000u}) {
        for (const bool full : {true, false}) {
            cRankedSet set;
            set.Reset(capacity, full);
            std::vector<std::uint32_t> members;
            if (full) {
                for (std::uint32_t p = 0; p < capacity; ++p) {
                    members.push_back(p);
                }
            }
            ExpectSameMembers(set, members, capacity, rng);
            std::uniform_int_distribution<std::uint32_t> anyPosition(0, capacity - 1);
            // Capacity 1 gets 4 steps and 513 gets 2052, while 40000 is held to 20000.
            const std::uint32_t steps = std::min<std::uint32_t>(4 * capacity, 20000);
            for (std::uint32_t step = 0; step < steps; ++step) {
                const std::uint32_t p = anyPosition(rng);
                // This finds either p itself or the place where p belongs, so one iterator serves
                // both the erase and the insert and the list stays sorted.
                const auto at = std::lower_bound(members.begin(), members.end(), p);
                const bool member = at != members.end() && *at == p;
                ASSERT_EQ(set.Contains(p), member) << p;
                // Each step flips the membership of p, so a full start empties and an empty start
                // fills, both drifting towards half full.
                if (member) {
                    set.Erase(p);
                    members.erase(at);
                } else {
                    set.Insert(p);
                    members.insert(at, p);
                }
                ExpectSameMembers(set, members, capacity, rng);
            }
        }
    }
}

TEST(RankedSetTest, AResetForgetsEverythingBefore) {
    cRankedSet set;
    set.Reset(1000, true);
    set.Erase(0);
    set.Erase(999);
    set.Reset(70, false);
    EXPECT_TRUE(set.Empty());
    set.Insert(69);
    set.Insert(3);
    EXPECT_EQ(set.Select(0), 3u);
    EXPECT_EQ(set.Select(1), 69u);
    // Growing again after the small, nearly empty set would show anything left over: every
    // position below 600 must be back, with its rank equal to itself.
    set.Reset(600, true);
    EXPECT_EQ(set.Size(), 600u);
    EXPECT_EQ(set.Select(0), 0u);
    EXPECT_EQ(set.Select(599), 599u);
    EXPECT_EQ(set.Select(512), 512u);
}

} // namespace
