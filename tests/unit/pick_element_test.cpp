#include <gtest/gtest.h>

#include <iterator>
#include <list>
#include <set>
#include <vector>

#include "generators/pick_element.h"
#include "model/random.h"

// Named at namespace scope so that the test names read <ListOfInt> and <SetOfInt> in every build,
// not the standard library's own spelling of its types.
struct ListOfInt : std::list<int> {};
struct SetOfInt : std::set<int> {};

namespace {

constexpr double kFront = 0.75;
constexpr double kBack = 0.25;

template <typename Container> Container Numbered(std::uint32_t count) {
    Container container;
    for (std::uint32_t i = 0; i < count; ++i) {
        container.insert(container.end(), static_cast<int>(i));
    }
    return container;
}

// The index picked from a container of `count` elements with the given two draws; checks that
// exactly those two draws were made and the container was left alone.
template <typename Container> std::ptrdiff_t PickIndex(std::uint32_t count, double u1, double u2) {
    const Container container = Numbered<Container>(count);
    typename Container::const_iterator picked;
    SeedRandomWith(1);
    cScriptedDraws script({u1, u2});
    PickElement(container, picked);
    EXPECT_EQ(RandomDrawCount(), 2u);
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(container, Numbered<Container>(count));
    return std::distance(container.begin(), picked);
}

// How often each index is picked over both ends and every k = trunc(s * u2), out of 2s.
template <typename Container> std::vector<int> Tally(std::uint32_t count) {
    std::vector<int> hits(count, 0);
    for (double u1 : {kFront, kBack}) {
        for (std::uint32_t k = 0; k < count; ++k) {
            const double u2 = (k + 0.5) / count;
            ++hits[static_cast<std::size_t>(PickIndex<Container>(count, u1, u2))];
        }
    }
    return hits;
}

// For s >= 4: 2/s at each end, 0 for the middle element or pair, 1/(2s) beside an odd middle,
// 1/s elsewhere; as counts out of 2s.
std::vector<int> GeneralRule(std::uint32_t count) {
    std::vector<int> hits(count, 2);
    hits.front() = hits.back() = 4;
    if (count % 2 == 1) {
        const std::uint32_t middle = count / 2;
        hits[middle] = 0;
        hits[middle - 1] = hits[middle + 1] = 1;
    } else {
        hits[count / 2 - 1] = hits[count / 2] = 0;
    }
    return hits;
}

template <typename Container> class PickElementTest : public ::testing::Test {};
using Containers = ::testing::Types<ListOfInt, SetOfInt>;
TYPED_TEST_SUITE(PickElementTest, Containers);

TYPED_TEST(PickElementTest, WeightsBySizeOverEveryDraw) {
    // Counts out of 2s for s = 1 ... 8.
    const std::vector<std::vector<int>> small = {
        {2},
        {2, 2},
        {3, 0, 3},
        {4, 0, 0, 4},
        {4, 1, 0, 1, 4},
        {4, 2, 0, 0, 2, 4},
        {4, 2, 1, 0, 1, 2, 4},
        {4, 2, 2, 0, 0, 2, 2, 4},
    };
    for (std::uint32_t s = 1; s <= small.size(); ++s) {
        EXPECT_EQ(Tally<TypeParam>(s), small[s - 1]) << "size " << s;
    }
    for (std::uint32_t s = 9; s <= 40; ++s) {
        EXPECT_EQ(Tally<TypeParam>(s), GeneralRule(s)) << "size " << s;
    }
}

TYPED_TEST(PickElementTest, NamedDraws) {
    struct Case {
        std::uint32_t size;
        double u1, u2;
        std::ptrdiff_t index;
    };
    const std::vector<Case> cases = {
        {1, kBack, 0.99, 0},     {2, kFront, 0.99, 0},      {2, kBack, 0.0, 1},
        {2, 0.5, 0.0, 1},        {10, kFront, 0.875, 3},    {10, kBack, 0.875, 6},
        {10, 0.5, 0.875, 6},     {10, kFront, 0.375, 0},    {10, kBack, 0.375, 9},
        {10, 0.5000001, 0.0, 0}, {408, kFront, 0.999, 202}, {408, kBack, 0.999, 205},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PickIndex<TypeParam>(c.size, c.u1, c.u2), c.index)
            << "size " << c.size << " u1 " << c.u1 << " u2 " << c.u2;
    }
}

TYPED_TEST(PickElementTest, EmptyContainerGivesTheEndWithoutDrawing) {
    const TypeParam empty;
    typename TypeParam::const_iterator picked;
    SeedRandomWith(1);
    PickElement(empty, picked);
    EXPECT_EQ(picked, empty.end());
    EXPECT_EQ(RandomDrawCount(), 0u);
}

// The rank is where the walk ends, for every size up to past a power of two and draws at and
// around every boundary of k = trunc(s * u2).
TEST(PickRankTest, NamesTheElementTheWalkReaches) {
    for (std::uint32_t count = 1; count <= 70; ++count) {
        for (double u1 : {kFront, 0.5, kBack}) {
            for (std::uint32_t k = 0; k < count; ++k) {
                for (double u2 : {static_cast<double>(k) / count, (k + 0.5) / count}) {
                    const std::ptrdiff_t walked = PickIndex<std::list<int>>(count, u1, u2);
                    SeedRandomWith(1);
                    cScriptedDraws script({u1, u2});
                    EXPECT_EQ(PickRank(count), walked) << count << " " << u1 << " " << u2;
                    EXPECT_EQ(RandomDrawCount(), 2u);
                }
            }
        }
    }
}

} // namespace
