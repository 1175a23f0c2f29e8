#include <gtest/gtest.h>

#include <vector>

#include "generators/algorithm_dfs.h"
#include "model/maze.h"
#include "model/random.h"
#include "unit/maze_checks.h"

namespace {

using maze_checks::Flags;
using maze_checks::FlagsWith;

cAlgorithmDFS& Dfs(cMaze& maze) {
    return static_cast<cAlgorithmDFS&>(*maze.algorithms[2]);
}

TEST(DfsTest, OneColumnStepsBackWithoutADraw) {
    // Start at (1, 2); the first direction draw sends the walk south (d = 0, 1) or north (2, 3);
    // then it stands in an end cell, steps back and carves the other way with one more draw.
    struct Case {
        double d;
        std::uint32_t endY;
    };
    for (const Case c : {Case{0.1, 1}, {0.3, 1}, {0.6, 3}, {0.8, 3}}) {
        cMaze maze;
        ASSERT_EQ(maze.Resize(2, 4), 1);
        SeedRandomWith(1);
        cScriptedDraws script({0.9, 0.5, c.d, 0.0});
        ASSERT_TRUE(maze.Generate(2));
        EXPECT_EQ(Flags(maze), (std::vector<std::uint32_t>{13, 5, 7})) << "d " << c.d;
        EXPECT_EQ(RandomDrawCount(), 4u);
        EXPECT_EQ(Dfs(maze).position.y, c.endY);
        ASSERT_EQ(Dfs(maze).trail.size(), 1u);
        EXPECT_EQ(Dfs(maze).trail.top().y, 2u);
    }
}

TEST(DfsTest, ClosedDirectionsFallBackClockwise) {
    // In a 2 x 2 maze the first carve from the start corner decides which of its walls opens:
    // nothing carves into the start later, and the walk never returns to it.
    struct Case {
        std::uint32_t x, y;
        double d;
        maze_checks::Passage first;
    };
    const maze_checks::Passage top{1, 1, 2, 1}, bottom{1, 2, 2, 2}, left{1, 1, 1, 2},
        right{2, 1, 2, 2};
    const std::vector<Case> cases = {
        // (1, 1): east and south open; d = 2, 3 fall on east.
        {1, 1, 0.1, top},
        {1, 1, 0.3, left},
        {1, 1, 0.6, top},
        {1, 1, 0.8, top},
        // (2, 2): west and north open; d = 0, 1 fall on west.
        {2, 2, 0.1, bottom},
        {2, 2, 0.3, bottom},
        {2, 2, 0.6, bottom},
        {2, 2, 0.8, right},
        // (2, 1): south and west open; d = 3 wraps round to south.
        {2, 1, 0.1, right},
        {2, 1, 0.3, right},
        {2, 1, 0.6, top},
        {2, 1, 0.8, right},
        // (1, 2): east and north open; d = 1, 2 fall on north.
        {1, 2, 0.1, bottom},
        {1, 2, 0.3, left},
        {1, 2, 0.6, left},
        {1, 2, 0.8, left},
    };
    for (const Case& c : cases) {
        cMaze maze;
        ASSERT_EQ(maze.Resize(3, 3), 1);
        SeedRandomWith(1);
        cScriptedDraws script({c.x == 1 ? 0.2 : 0.7, c.y == 1 ? 0.2 : 0.7, c.d, 0.5, 0.5});
        ASSERT_TRUE(maze.Generate(2));
        EXPECT_EQ(RandomDrawCount(), 5u);
        const cCell& start = maze.columns[c.x][c.y];
        const auto expected = FlagsWith(2, 2, {c.first});
        EXPECT_EQ(start.flags, expected[(c.y - 1) * 2 + (c.x - 1)])
            << "start (" << c.x << "," << c.y << ") d " << c.d;
        EXPECT_EQ(maze_checks::PerfectMazeProblem(maze), "");
    }
}

TEST(DfsTest, GeneratingTwiceWithoutResizeStopsInsteadOfReadingOldTrail) {
    cMaze maze;
    // The first run leaves a trail of positions far outside the smaller grid that follows.
    ASSERT_EQ(maze.Resize(23, 11), 1);
    SeedRandomWith(5);
    ASSERT_TRUE(maze.Generate(2));
    ASSERT_EQ(maze.Resize(4, 4), 1);
    ASSERT_TRUE(maze.Generate(2));
    const std::vector<std::uint32_t> before = Flags(maze);
    const std::size_t depth = Dfs(maze).trail.size();

    SeedRandomWith(5);
    EXPECT_EQ(maze.Generate(2), false);
    EXPECT_EQ(RandomDrawCount(), 2u);
    EXPECT_EQ(Flags(maze), before);
    EXPECT_EQ(Dfs(maze).trail.size(), depth);
}

} // namespace
