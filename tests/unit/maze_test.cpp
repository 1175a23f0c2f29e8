/*
 * Checks the maze class together with its five generators: exact boards for a fixed seed, sizes
 * down to a single cell, and the calls that must be refused. The tests follow the order the class
 * needs: Resize builds the grid, SeedRandomWith fixes the draws and sets their count to zero, and
 * Generate opens walls. The random source is shared, so a test that compares boards or draw counts
 * seeds it first.
 */
#include <gtest/gtest.h>

#include <climits>

#include "generators/algorithm.h"
#include "generators/algorithm_binary.h"
#include "generators/algorithm_dfs.h"
#include "generators/algorithm_kruskal.h"
#include "generators/algorithm_prim.h"
#include "generators/algorithm_subdivision.h"
#include "model/maze.h"
#include "model/random.h"
#include "unit/maze_checks.h"

namespace {

using maze_checks::Flags;

// Fresh means flags of exactly WALL_ALL, with no mark bit beside them, and a parent link to the
// cell itself. The scan starts at 0, so the border column and row are held to this too.
bool IsFresh(const cMaze& maze) {
    for (std::uint32_t x = 0; x < maze.columnCount; ++x) {
        for (std::uint32_t y = 0; y < maze.rowCount; ++y) {
            const cCell& cell = maze.columns[x][y];
            if (cell.flags != WALL_ALL || cell.parent != &cell) {
                return false;
            }
        }
    }
    return true;
}

TEST(MazeTest, EachIndexBuildsTheMazeOfItsAlgorithm) {
    // Seed 7, 4 x 3, by binary tree, subdivision, depth-first, Prim and Kruskal: the boards and
    // draw counts of the independent model in tests/reference/maze_reference.py.
    const struct {
        int index;
        std::vector<std::uint32_t> flags;
        // For 4 x 3 cells, binary tree draws 3 * 2 = 6, depth-first 12 + 1 = 13 and Prim 3 * 12 -
        // 1 = 35. Kruskal draws two per edge examined, so 26 means 13 of the 17 inner walls were
        // looked at to open 11.
        std::uint64_t draws;
    } cases[] = {
        {0, {13, 14, 9, 13, 5, 13, 6, 1, 6, 2, 10, 3}, 6},
        {1, {13, 14, 8, 11, 4, 8, 3, 13, 7, 6, 10, 3}, 12},
        {2, {14, 9, 12, 9, 13, 5, 5, 5, 6, 2, 3, 7}, 13},
        {3, {13, 13, 13, 13, 5, 5, 6, 1, 6, 2, 10, 3}, 35},
        {4, {12, 10, 9, 13, 4, 11, 7, 5, 6, 10, 10, 3}, 26},
    };
    cMaze maze;
    for (const auto& c : cases) {
        SCOPED_TRACE("index " + std::to_string(c.index));
        // Index 0 on each axis is the border, so counts of 5 and 4 give 4 x 3 cells.
        ASSERT_EQ(maze.Resize(5, 4), 1);
        SeedRandomWith(7);
        ASSERT_TRUE(maze.Generate(c.index));
        EXPECT_EQ(Flags(maze), c.flags);
        EXPECT_EQ(RandomDrawCount(), c.draws);
    }
}

TEST(MazeTest, ResizeBuildsAFreshGridEveryGeneratorFillsToTheNewSize) {
    cMaze maze;
    ASSERT_EQ(maze.Resize(23, 11), 1);
    EXPECT_EQ(maze.columnCount, 23u);
    EXPECT_EQ(maze.rowCount, 11u);
    EXPECT_TRUE(IsFresh(maze));
    for (int index = 0; index < cMaze::kAlgorithmCount; ++index) {
        ASSERT_EQ(maze.Resize(23, 11), 1);
        SeedRandomWith(3);
        ASSERT_TRUE(maze.Generate(index));
        EXPECT_EQ(maze_checks::PerfectMazeProblem(maze), "") << "index " << index;
    }

    // The same counts again still replace every cell: walls, marks and links are reset.
    ASSERT_EQ(maze.Resize(23, 11), 1);
    ASSERT_TRUE(maze.Generate(4));
    maze.columns[1][1].MarkVisited();
    maze.columns[2][1].MarkDead();
    ASSERT_EQ(maze.Resize(23, 11), 1);
    EXPECT_TRUE(IsFresh(maze));

    // Shrunk to one cell, each generator keeps to it: the cell stays closed, and only the two
    // that pick a start cell draw, twice.
    for (int index = 0; index < cMaze::kAlgorithmCount; ++index) {
        ASSERT_EQ(maze.Resize(2, 2), 1);
        EXPECT_EQ(Flags(maze), std::vector<std::uint32_t>{WALL_ALL});
        SeedRandomWith(7);
        ASSERT_TRUE(maze.Generate(index));
        EXPECT_EQ(Flags(maze), std::vector<std::uint32_t>{WALL_ALL}) << "index " << index;
        // The formulas for one cell: depth-first 1 + 1 = 2, Prim 3 - 1 = 2.
        EXPECT_EQ(RandomDrawCount(), index == 2 || index == 3 ? 2u : 0u) << "index " << index;
        // Growing again makes the next generator meet the one-cell board straight after a larger
        // one.
        ASSERT_EQ(maze.Resize(23, 11), 1);
    }
}

TEST(MazeTest, ResizeBelowTwoKeepsTheBoardAsItWas) {
    cMaze maze;
    ASSERT_EQ(maze.Resize(4, 3), 1);
    // The opened wall and the column's address tell the old board from a rebuilt one, even one of
    // the same size.
    maze.columns[2][2].ClearWalls(WALL_EAST);
    const cCell* column = maze.columns[2].get();
    for (auto [columns, rows] : {std::pair{1u, 5u}, {5u, 1u}, {0u, 0u}, {1u, 1u}, {0u, 9u}}) {
        SCOPED_TRACE(std::to_string(columns) + "x" + std::to_string(rows));
        EXPECT_EQ(maze.Resize(columns, rows), 0);
        EXPECT_EQ(maze.columnCount, 4u);
        EXPECT_EQ(maze.rowCount, 3u);
        EXPECT_EQ(maze.columns[2].get(), column);
        EXPECT_EQ(maze.columns[2][2].flags, WALL_ALL & ~WALL_EAST);
    }
    // The generators still build the 3 x 2 board the refused sizes left alone.
    cMaze fresh;
    ASSERT_EQ(fresh.Resize(4, 3), 1);
    SeedRandomWith(11);
    ASSERT_TRUE(fresh.Generate(0));
    // Drops the wall opened above, so both mazes start from equal grids and the refused call is
    // the one difference.
    ASSERT_EQ(maze.Resize(4, 3), 1);
    ASSERT_EQ(maze.Resize(1, 9), 0);
    SeedRandomWith(11);
    ASSERT_TRUE(maze.Generate(0));
    EXPECT_EQ(Flags(maze), Flags(fresh));
}

TEST(MazeTest, GenerateRefusesWithoutAGridOrWithABadIndexAndOnlyHidesTheMarker) {
    cMaze maze;
    auto refusesEverything = [&](const char* when) {
        SCOPED_TRACE(when);
        SeedRandomWith(1);
        for (int index : {0, 1, 2, 3, 4, -1, 5, INT_MAX, INT_MIN}) {
            // Values other than 99, so that the checks below show this very call moved the marker.
            maze.cursorX = 3;
            maze.cursorY = 4;
            EXPECT_FALSE(maze.Generate(index)) << "index " << index;
            EXPECT_EQ(maze.cursorX, 99);
            EXPECT_EQ(maze.cursorY, 99);
        }
        EXPECT_EQ(RandomDrawCount(), 0u);
    };
    refusesEverything("never resized");
    // Resizing first is what sets this apart from the case before: the generators have been given
    // a grid, which is then taken away.
    ASSERT_EQ(maze.Resize(5, 5), 1);
    ASSERT_EQ(maze.FreeGrid(), 1);
    EXPECT_EQ(maze.columnCount, 0u);
    EXPECT_EQ(maze.rowCount, 0u);
    EXPECT_EQ(maze.columns, nullptr);
    // The generators still hold the old counts; the missing grid alone must stop them.
    refusesEverything("grid freed");

    ASSERT_EQ(maze.Resize(5, 5), 1);
    SeedRandomWith(1);
    for (int index : {-1, 5, INT_MAX}) {
        EXPECT_FALSE(maze.Generate(index));
    }
    EXPECT_TRUE(IsFresh(maze));
    EXPECT_EQ(RandomDrawCount(), 0u);
    EXPECT_TRUE(maze.Generate(0));
    EXPECT_EQ(maze.cursorX, 99);
}

TEST(MazeTest, UnboundGeneratorsRefuseWithoutDrawing) {
    cAlgorithmBinary binary;
    cAlgorithmSubdivision subdivision;
    cAlgorithmDFS dfs;
    cAlgorithmPrim prim;
    cAlgorithmKruskal kruskal;
    SeedRandomWith(1);
    // The list type is spelled out because the five pointers have different types and none could
    // be deduced.
    for (cAlgorithm* algorithm :
         std::initializer_list<cAlgorithm*>{&binary, &subdivision, &dfs, &prim, &kruskal}) {
        EXPECT_EQ(algorithm->Generate(), 0);
    }
    EXPECT_EQ(RandomDrawCount(), 0u);
}

} // namespace
