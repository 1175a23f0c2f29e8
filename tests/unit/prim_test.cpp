#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "generators/algorithm_prim.h"
#include "model/maze.h"
#include "model/random.h"
#include "unit/maze_checks.h"

namespace {

using maze_checks::Flags;
using maze_checks::FlagsWith;

cAlgorithmPrim& Prim(cMaze& maze) {
    return static_cast<cAlgorithmPrim&>(*maze.algorithms[3]);
}

void ExpectEmptyBetweenRuns(cMaze& maze) {
    EXPECT_TRUE(Prim(maze).place.empty());
    EXPECT_TRUE(Prim(maze).frontier.Empty());
    EXPECT_EQ(Prim(maze).position, nullptr);
}

TEST(PrimTest, ScriptedRunsFollowTheSetOrderAndTheClockwiseFallback) {
    struct Case {
        const char* name;
        std::uint32_t columns, rows;
        std::vector<double> draws;
        std::vector<std::uint32_t> flags;
    };
    const std::vector<Case> cases = {
        // 2 x 2: first cell (1,1) from the front of {(1,1) (1,2) (2,1) (2,2)}; then (2,1) from
        // the back of {(1,2) (2,1)}, joined west; then (2,2), joined north; last (1,2), whose
        // joined neighbours are east and north: d = 2 (west) falls on north, not east.
        {"2x2",
         3,
         3,
         {0.75, 0.0, 0.25, 0.0, 0.1, 0.25, 0.0, 0.1, 0.75, 0.0, 0.6},
         FlagsWith(2, 2, {{1, 1, 2, 1}, {2, 1, 2, 2}, {1, 1, 1, 2}})},
        // 1 x 3: first cell (1,3) from the back; (1,2) is joined only to the south, so a drawn
        // north (whose cell is still in the frontier) wraps round past east to south.
        {"1x3",
         2,
         4,
         {0.25, 0.0, 0.5, 0.5, 0.8, 0.5, 0.5, 0.8},
         FlagsWith(1, 3, {{1, 1, 1, 2}, {1, 2, 1, 3}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cMaze maze;
        ASSERT_EQ(maze.Resize(c.columns, c.rows), 1);
        SeedRandomWith(1);
        cScriptedDraws script(c.draws);
        ASSERT_TRUE(maze.Generate(3));
        EXPECT_EQ(Flags(maze), c.flags);
        EXPECT_EQ(RandomDrawCount(), c.draws.size());
        EXPECT_EQ(script.Remaining(), 0u);
        ExpectEmptyBetweenRuns(maze);
    }
}

TEST(PrimTest, TwoCellsAreAlwaysJoinedInFiveDraws) {
    for (double first : {0.75, 0.5, 0.25}) {
        for (double d : {0.0, 0.3, 0.6, 0.9}) {
            cMaze maze;
            ASSERT_EQ(maze.Resize(3, 2), 1);
            SeedRandomWith(1);
            cScriptedDraws script({first, 0.5, 0.5, 0.5, d});
            ASSERT_TRUE(maze.Generate(3));
            EXPECT_EQ(Flags(maze), FlagsWith(2, 1, {{1, 1, 2, 1}})) << first << " " << d;
            EXPECT_EQ(RandomDrawCount(), 5u);
            ExpectEmptyBetweenRuns(maze);
        }
    }
}

TEST(PrimTest, BoardsOfMoreThanSixtyFourRowsAreBuiltToo) {
    cMaze maze;
    for (const auto& [columns, rows] : {std::pair{3u, 65u}, std::pair{4u, 300u}}) {
        ASSERT_EQ(maze.Resize(columns, rows), 1);
        SeedRandomWith(1);
        ASSERT_TRUE(maze.Generate(3));
        EXPECT_EQ(maze_checks::PerfectMazeProblem(maze), "");
        EXPECT_EQ(RandomDrawCount(), 3u * (columns - 1) * (rows - 1) - 1);
    }
}

} // namespace
