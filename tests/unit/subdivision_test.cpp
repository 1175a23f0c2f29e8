/*
 * Checks the maze that Generate(1) builds, first against walls known in advance and then by its
 * general properties. Scripted draws stand in for the random source where a test needs a fixed
 * result, and the draw count since seeding shows how many were used. The last test uses seeded
 * draws and runs the generator twice on one board.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/maze.h"
#include "model/random.h"
#include "unit/maze_checks.h"

namespace {

using maze_checks::Flags;

TEST(SubdivisionTest, WorkedExampleThreeByThree) {
    cMaze maze;
    ASSERT_EQ(maze.Resize(4, 4), 1);
    SeedRandomWith(1);
    // The gap draws of both divisions are forced, so any values do.
    cScriptedDraws script({0.2, 0.7, 0.6, 0.9, 0.9, 0.9, 0.5, 0.5, 0.1, 0.3, 0.8, 0.6});
    ASSERT_TRUE(maze.Generate(1));
    // Row by row, each number is a sum of walls: 1 east, 2 south, 4 west, 8 north. The first
    // cell's 12 is west and north, so it is open to the east and south.
    EXPECT_EQ(Flags(maze), (std::vector<std::uint32_t>{12, 10, 9, 5, 14, 3, 6, 10, 11}));
    EXPECT_EQ(RandomDrawCount(), 12u);
    EXPECT_EQ(script.Remaining(), 0u);

    // Outside the maze only the border pass writes.
    const std::uint32_t column0[] = {0, 8, 0, 2};
    const std::uint32_t row0[] = {0, 4, 0, 1};
    for (std::uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(maze.columns[0][i].flags, column0[i]) << "(0," << i << ")";
        EXPECT_EQ(maze.columns[i][0].flags, row0[i]) << "(" << i << ",0)";
    }
}

TEST(SubdivisionTest, TheThirdDrawDecidesWhichPassageOfATwoByTwoStaysClosed) {
    // k = 0 ... 3 leaves closed the left, lower, right and upper segment in turn.
    const std::vector<maze_checks::Passage> all = {
        {1, 1, 2, 1}, {1, 2, 2, 2}, {1, 1, 1, 2}, {2, 1, 2, 2}};
    // Indexes into the list above: k = 0 closes entry 2, the passage from (1,1) to (1,2) on the
    // left.
    const std::size_t closedByK[] = {2, 1, 3, 0};
    for (std::uint32_t k = 0; k < 4; ++k) {
        cMaze maze;
        ASSERT_EQ(maze.Resize(3, 3), 1);
        // The third value is 0.1, 0.35, 0.6 or 0.85, well inside the k-th quarter of the range
        // from 0 to 1, so rounding cannot move it to a neighbouring choice.
        cScriptedDraws script({0.99, 0.99, k / 4.0 + 0.1, 0.99, 0.99, 0.99});
        SeedRandomWith(1);
        ASSERT_TRUE(maze.Generate(1));
        std::vector<maze_checks::Passage> open;
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (i != closedByK[k]) {
                open.push_back(all[i]);
            }
        }
        EXPECT_EQ(Flags(maze), maze_checks::FlagsWith(2, 2, open)) << "k " << k;
        EXPECT_EQ(RandomDrawCount(), 6u);
    }
}

TEST(SubdivisionTest, RegeneratingWithoutResizeBuildsAPerfectMazeAndKeepsMarks) {
    cMaze maze;
    ASSERT_EQ(maze.Resize(11, 8), 1);
    SeedRandomWith(3);
    ASSERT_TRUE(maze.Generate(1));
    maze.columns[4][5].MarkVisited();
    maze.columns[4][5].MarkDead();
    // The second run has to rebuild walls that are already carved, yet leave the mark bits in the
    // same flags alone.
    ASSERT_TRUE(maze.Generate(1));
    EXPECT_EQ(maze_checks::PerfectMazeProblem(maze), "");
    EXPECT_EQ(maze.columns[4][5].MarkState(), CellMark::DeadEnd);
}

} // namespace
