/*
 * Generates mazes with algorithm 0 and checks that it only ever opens a way east or south. A small
 * board is driven by fixed draws and compared with exact wall flags. Boards of the largest size
 * are then walked backwards from the goal for 20 seeds, which shows that every cell has one route
 * there.
 */
#include <gtest/gtest.h>

#include <queue>
#include <vector>

#include "model/maze.h"
#include "model/random.h"
#include "unit/maze_checks.h"

namespace {

using maze_checks::Flags;

TEST(BinaryTest, WorkedExampleThreeByThree) {
    cMaze maze;
    ASSERT_EQ(maze.Resize(4, 4), 1);
    SeedRandomWith(1);
    cScriptedDraws script({0.7, 0.2, 0.5, 0.9});
    // Only the four cells outside the last column and last row can choose, hence four draws for
    // nine cells: 0.7 and 0.9 open east, 0.2 and 0.5 open south.
    ASSERT_TRUE(maze.Generate(0));
    EXPECT_EQ(Flags(maze), (std::vector<std::uint32_t>{14, 9, 13, 13, 6, 1, 6, 10, 3}));
    EXPECT_EQ(RandomDrawCount(), 4u);
    // Column 0 and row 0 are not touched.
    for (std::uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(maze.columns[0][i].flags, WALL_ALL);
        EXPECT_EQ(maze.columns[i][0].flags, WALL_ALL);
    }
}

TEST(BinaryTest, EveryRouteToTheGoalGoesOnlyEastAndSouth) {
    cMaze maze;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        ASSERT_EQ(maze.Resize(23, 11), 1);
        SeedRandomWith(seed);
        ASSERT_TRUE(maze.Generate(0));
        // Walk back from the goal: every cell must be entered from its east or south side.
        const std::uint32_t w = 22, h = 10;
        std::vector<bool> seen(23 * 11, false);
        std::queue<std::pair<std::uint32_t, std::uint32_t>> todo;
        todo.push({w, h});
        seen[w * 11 + h] = true;
        std::uint32_t reached = 0;
        while (!todo.empty()) {
            const auto [x, y] = todo.front();
            todo.pop();
            ++reached;
            const cCell& cell = maze.columns[x][y];
            // An open west wall means the neighbour got here by going east. Meeting a cell already
            // seen would mean a second route.
            if (!cell.HasWalls(WALL_WEST)) {
                ASSERT_FALSE(seen[(x - 1) * 11 + y]) << "seed " << seed;
                seen[(x - 1) * 11 + y] = true;
                todo.push({x - 1, y});
            }
            if (!cell.HasWalls(WALL_NORTH)) {
                ASSERT_FALSE(seen[x * 11 + y - 1]) << "seed " << seed;
                seen[x * 11 + y - 1] = true;
                todo.push({x, y - 1});
            }
        }
        EXPECT_EQ(reached, w * h) << "seed " << seed;
    }
}

} // namespace
