/*
 * Checks the Kruskal generator on three levels: the parent links that single unions leave, a 3 x 3
 * board whose picks are scripted, and larger boards built from seeds. The board tests run
 * Generate(4) and read the outcome back from the cells' flags, their parent links and the draw
 * count. The random stream is shared state, so it is seeded before each generation, and Resize has
 * to come first to give cells that are their own roots.
 */
#include <gtest/gtest.h>

#include <vector>

#include "generators/algorithm_kruskal.h"
#include "generators/union_find.h"
#include "model/maze.h"
#include "model/random.h"
#include "unit/maze_checks.h"

namespace {

using maze_checks::Flags;
using maze_checks::FlagsWith;

// The cast is unchecked: slot 4, the number the tests also pass to Generate, must hold the Kruskal
// generator.
cAlgorithmKruskal& Kruskal(cMaze& maze) {
    return static_cast<cAlgorithmKruskal&>(*maze.algorithms[4]);
}

TEST(KruskalTest, UnionHangsTheRootOfTheFirstUnderTheRootOfTheSecond) {
    cCell a, b, c, d;
    const cUnionFind uf;
    uf.Union(&a, &b);
    EXPECT_EQ(a.parent, &b);
    EXPECT_EQ(b.parent, &b);
    uf.Union(&c, &d);
    uf.Union(&d, &a); // roots d and b
    EXPECT_EQ(d.parent, &b);
    EXPECT_EQ(c.parent, &d); // no path compression
    // Find climbs from c over d to b and writes nothing back, so c still hangs under d afterwards.
    EXPECT_EQ(uf.Find(&c), &b);
    EXPECT_EQ(c.parent, &d);
}

TEST(KruskalTest, ThreeByThreeTakenFromOneEndFollowsTheListOrder) {
    // The list is (1,1,1) (1,1,0) (1,2,1) (1,2,0) (2,1,1) (2,1,0) (2,2,1) (2,2,0) (3,1,0)
    // (3,2,0) (1,3,1) (2,3,1); always taking the first or the last element walks it in order.
    struct Case {
        const char* name;
        // First draw of each pick: above one half takes the front of the list, otherwise the back.
        double u1;
        // Picks until the eighth passage opens, dropped edges included: 8 + 2 = 10 from the front,
        // 8 + 3 = 11 from the back.
        std::size_t iterations;
        std::vector<maze_checks::Passage> open;
        // What remains of the 12 edges: 12 - 10 = 2 or 12 - 11 = 1.
        std::vector<cEdge> left;
    };
    const std::vector<Case> cases = {
        // (2,1,0) and (3,1,0) join cells already connected and are dropped.
        {"front",
         0.75,
         10,
         {{1, 1, 2, 1},
          {1, 1, 1, 2},
          {1, 2, 2, 2},
          {1, 2, 1, 3},
          {2, 1, 3, 1},
          {2, 2, 3, 2},
          {2, 2, 2, 3},
          {3, 2, 3, 3}},
         {{1, 3, 1}, {2, 3, 1}}},
        // (2,2,1), (2,1,1) and (1,2,1) are dropped.
        {"back",
         0.25,
         11,
         {{2, 3, 3, 3},
          {1, 3, 2, 3},
          {3, 2, 3, 3},
          {3, 1, 3, 2},
          {2, 2, 2, 3},
          {2, 1, 2, 2},
          {1, 2, 1, 3},
          {1, 1, 1, 2}},
         {{1, 1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cMaze maze;
        ASSERT_EQ(maze.Resize(4, 4), 1);
        std::vector<double> draws;
        for (std::size_t i = 0; i < c.iterations; ++i) {
            draws.push_back(c.u1);
            // A second draw of 0.0 means no steps inward from the chosen end.
            draws.push_back(0.0);
        }
        SeedRandomWith(1);
        cScriptedDraws script(draws);
        ASSERT_TRUE(maze.Generate(4));
        EXPECT_EQ(Flags(maze), FlagsWith(3, 3, c.open));
        EXPECT_EQ(RandomDrawCount(), draws.size());
        EXPECT_EQ(Kruskal(maze).ListedEdges(), c.left);
    }
}

TEST(KruskalTest, AllPlayableCellsEndInOneTreeAndTheBorderCellsStayRoots) {
    cMaze maze;
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        // Without a Resize in each round the cells would still be connected from the round before,
        // and Generate would fail.
        ASSERT_EQ(maze.Resize(23, 11), 1);
        SeedRandomWith(seed);
        ASSERT_TRUE(maze.Generate(4));
        const cUnionFind uf;
        cCell* root = uf.Find(&maze.columns[1][1]);
        for (std::uint32_t x = 0; x < 23; ++x) {
            for (std::uint32_t y = 0; y < 11; ++y) {
                cCell* cell = &maze.columns[x][y];
                if (x == 0 || y == 0) {
                    EXPECT_EQ(cell->parent, cell);
                } else {
                    EXPECT_EQ(uf.Find(cell), root) << "(" << x << "," << y << ")";
                }
            }
        }
        EXPECT_EQ(RandomDrawCount() % 2, 0u);
    }
}

TEST(KruskalTest, GeneratingTwiceWithoutResizeStopsWhenTheListRunsOut) {
    cMaze maze;
    // 5 x 4 playable cells have 4 * 4 = 16 edges to the east and 5 * 3 = 15 to the south, the 31
    // counted below.
    ASSERT_EQ(maze.Resize(6, 5), 1);
    SeedRandomWith(9);
    ASSERT_TRUE(maze.Generate(4));
    const std::vector<std::uint32_t> before = Flags(maze);

    // Every cell is already connected: each of the 31 edges is dropped, then the list is empty
    // with walls still to open.
    SeedRandomWith(9);
    EXPECT_FALSE(maze.Generate(4));
    EXPECT_EQ(RandomDrawCount(), 2u * 31u);
    EXPECT_TRUE(Kruskal(maze).ListedEdges().empty());
    EXPECT_EQ(Flags(maze), before);
}

} // namespace
