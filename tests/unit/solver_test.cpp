/*
 * Checks the marks that Solve leaves on small carved mazes, run without a window. The fixture
 * carves the same 3 x 3 maze before each of its tests, which compare the return value and the
 * marks written as text. Marks stay on the board between solves, so a second or third solve starts
 * from what the earlier ones left.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "model/maze.h"
#include "unit/maze_checks.h"

namespace {

using maze_checks::Carve;

// One digit per cell with a slash between rows: 0 unmarked, 1 route, 3 dead end. In "133/100/111"
// the top row has (1,1) on the route and (2,1) and (3,1) dead.
std::string Marks(const cMaze& maze) {
    return maze_checks::MarkStates(maze);
}

std::string Walls(const cMaze& maze) {
    std::string out;
    for (std::uint32_t x = 0; x < maze.columnCount; ++x) {
        for (std::uint32_t y = 0; y < maze.rowCount; ++y) {
            // The mask drops the mark bits, so the text differs after a solve only if a wall
            // changed. Column 0 and row 0 are included.
            out += std::to_string(maze.columns[x][y].flags & WALL_ALL) + ",";
        }
    }
    return out;
}

class SolverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Index 0 is the border, so four columns and rows give 3 x 3 playable cells.
        ASSERT_EQ(maze.Resize(4, 4), 1);
        Carve(maze, maze_checks::SolverExamplePassages());
        // 99 lies outside the grid, so a marker moved to a cell would show.
        maze.cursorX = 99;
        maze.cursorY = 99;
    }
    cMaze maze;
};

TEST_F(SolverTest, FirstSolveMarksRouteAndDeadEnds) {
    const std::string walls = Walls(maze);
    EXPECT_EQ(maze.Solve(1, 1, 3, 3, nullptr), 1);
    // Route (1,1) (1,2) (1,3) (2,3) (3,3); (2,1) (3,1) dead; (2,2) never entered.
    EXPECT_EQ(Marks(maze), "133/100/111");
    EXPECT_EQ(Walls(maze), walls) << "the solver never changes a wall";
    EXPECT_EQ(maze.cursorX, 99) << "no window: the marker stays";
    EXPECT_EQ(maze.cursorY, 99);
}

TEST_F(SolverTest, SecondSolveLeavesOnlyTheGoalOnTheRoute) {
    ASSERT_EQ(maze.Solve(1, 1, 3, 3, nullptr), 1);
    EXPECT_EQ(maze.Solve(1, 1, 3, 3, nullptr), 1);
    // The cells of the first route before the goal are now dead, and so is (2,2); only (3,2) is
    // still unmarked.
    EXPECT_EQ(Marks(maze), "333/330/331");
}

TEST_F(SolverTest, ThirdSolveFindsNoWayBackAndStops) {
    ASSERT_EQ(maze.Solve(1, 1, 3, 3, nullptr), 1);
    ASSERT_EQ(maze.Solve(1, 1, 3, 3, nullptr), 1);
    // Every open neighbour of the start is dead and nothing is stacked: the goal is not reached.
    EXPECT_EQ(maze.Solve(1, 1, 3, 3, nullptr), 0);
    EXPECT_EQ(Marks(maze), "333/330/331");
}

TEST_F(SolverTest, StartOnGoalOnlyMarksIt) {
    EXPECT_EQ(maze.Solve(2, 2, 2, 2, nullptr), 1);
    EXPECT_EQ(Marks(maze), "000/010/000");
}

TEST(SolverRefusal, NoGridOrTooSmall) {
    cMaze empty;
    EXPECT_EQ(empty.Solve(1, 1, 1, 1, nullptr), 0);
    cMaze maze;
    ASSERT_EQ(maze.Resize(3, 3), 1);
    maze.FreeGrid();
    EXPECT_EQ(maze.Solve(1, 1, 2, 2, nullptr), 0);
}

TEST(SolverEdges, StartCellIgnoresOpenOuterWallBits) {
    // A 2 x 1 maze whose start cell has its west and north bits open: the edge tests keep the
    // walker inside, and column 0 / row 0 are never entered.
    cMaze maze;
    ASSERT_EQ(maze.Resize(3, 2), 1);
    Carve(maze, {{1, 1, 2, 1}});
    maze.columns[1][1].ClearWalls(WALL_WEST | WALL_NORTH);
    EXPECT_EQ(maze.Solve(1, 1, 2, 1, nullptr), 1);
    EXPECT_EQ(Marks(maze), "11");
    EXPECT_EQ(maze.columns[0][1].MarkState(), CellMark::Unmarked);
    EXPECT_EQ(maze.columns[1][0].MarkState(), CellMark::Unmarked);
}

} // namespace
