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

TEST(MazeTest, GeneratorsAreInTableOrder) {
    cMaze maze;
    EXPECT_NE(dynamic_cast<cAlgorithmBinary*>(maze.algorithms[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<cAlgorithmSubdivision*>(maze.algorithms[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<cAlgorithmDFS*>(maze.algorithms[2].get()), nullptr);
    EXPECT_NE(dynamic_cast<cAlgorithmPrim*>(maze.algorithms[3].get()), nullptr);
    EXPECT_NE(dynamic_cast<cAlgorithmKruskal*>(maze.algorithms[4].get()), nullptr);
}

TEST(MazeTest, ResizeBuildsAFreshGridAndBindsEveryGenerator) {
    cMaze maze;
    ASSERT_EQ(maze.Resize(23, 11), 1);
    EXPECT_EQ(maze.columnCount, 23u);
    EXPECT_EQ(maze.rowCount, 11u);
    EXPECT_TRUE(IsFresh(maze));
    for (const auto& algorithm : maze.algorithms) {
        EXPECT_EQ(algorithm->grid, &maze.columns);
        EXPECT_EQ(algorithm->columnCount, 23u);
        EXPECT_EQ(algorithm->rowCount, 11u);
    }

    // The same counts again still replace every cell: walls, marks and links are reset.
    ASSERT_TRUE(maze.Generate(4));
    maze.columns[1][1].MarkVisited();
    maze.columns[2][1].MarkDead();
    ASSERT_EQ(maze.Resize(23, 11), 1);
    EXPECT_TRUE(IsFresh(maze));

    ASSERT_EQ(maze.Resize(2, 2), 1);
    EXPECT_EQ(Flags(maze), std::vector<std::uint32_t>{WALL_ALL});
    EXPECT_EQ(maze.algorithms[3]->columnCount, 2u);
}

TEST(MazeTest, ResizeBelowTwoKeepsTheBoardAsItWas) {
    cMaze maze;
    ASSERT_EQ(maze.Resize(4, 3), 1);
    maze.columns[2][2].ClearWalls(WALL_EAST);
    const cCell* column = maze.columns[2].get();
    for (auto [columns, rows] : {std::pair{1u, 5u}, {5u, 1u}, {0u, 0u}, {1u, 1u}, {0u, 9u}}) {
        SCOPED_TRACE(std::to_string(columns) + "x" + std::to_string(rows));
        EXPECT_EQ(maze.Resize(columns, rows), 0);
        EXPECT_EQ(maze.columnCount, 4u);
        EXPECT_EQ(maze.rowCount, 3u);
        EXPECT_EQ(maze.columns[2].get(), column);
        EXPECT_EQ(maze.columns[2][2].flags, WALL_ALL & ~WALL_EAST);
        EXPECT_EQ(maze.algorithms[0]->columnCount, 4u);
    }
}

TEST(MazeTest, GenerateRefusesWithoutAGridOrWithABadIndexAndOnlyHidesTheMarker) {
    cMaze maze;
    auto refusesEverything = [&](const char* when) {
        SCOPED_TRACE(when);
        SeedRandomWith(1);
        for (int index : {0, 1, 2, 3, 4, -1, 5, INT_MAX, INT_MIN}) {
            maze.cursorX = 3;
            maze.cursorY = 4;
            EXPECT_FALSE(maze.Generate(index)) << "index " << index;
            EXPECT_EQ(maze.cursorX, 99);
            EXPECT_EQ(maze.cursorY, 99);
        }
        EXPECT_EQ(RandomDrawCount(), 0u);
    };
    refusesEverything("never resized");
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
    for (cAlgorithm* algorithm :
         std::initializer_list<cAlgorithm*>{&binary, &subdivision, &dfs, &prim, &kruskal}) {
        EXPECT_EQ(algorithm->Generate(), 0);
    }
    EXPECT_EQ(RandomDrawCount(), 0u);
}

} // namespace
