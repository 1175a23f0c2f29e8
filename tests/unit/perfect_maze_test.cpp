#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "model/maze.h"
#include "model/random.h"
#include "unit/maze_checks.h"

namespace {

// What a generator's run on W x H cells must draw: an exact count, or a check of a count that
// varies from run to run.
struct Generator {
    const char* name;
    int index;
    std::function<bool(std::uint32_t w, std::uint32_t h, std::uint64_t draws)> drawsOk;
};

// Names the generator in failure messages.
void PrintTo(const Generator& generator, std::ostream* out) {
    *out << generator.name;
}

bool Exactly(std::uint64_t draws, std::uint64_t expected) {
    return draws == expected;
}

const Generator kGenerators[] = {
    {"Binary", 0, [](auto w, auto h, auto n) { return Exactly(n, (w - 1) * (h - 1)); }},
    // Six per division; nothing when one side is a single cell.
    {"Subdivision", 1,
     [](auto w, auto h, auto n) { return (w == 1 || h == 1) ? n == 0 : n > 0 && n % 6 == 0; }},
    {"DepthFirst", 2, [](auto w, auto h, auto n) { return Exactly(n, w * h + 1); }},
    {"Prim", 3, [](auto w, auto h, auto n) { return Exactly(n, 3 * w * h - 1); }},
    // Two per examined edge: at least one edge per opened wall, at most every inner wall; a
    // single row or column opens every wall it lists.
    {"Kruskal", 4,
     [](auto w, auto h, auto n) {
         const std::uint64_t opened = w * h - 1;
         if (w == 1 || h == 1) {
             return n == 2 * opened;
         }
         return n % 2 == 0 && n >= 2 * opened && n <= 2 * (2 * w * h - w - h);
     }},
};

class PerfectMazeTest : public ::testing::TestWithParam<Generator> {};

TEST_P(PerfectMazeTest, EverySizeOverManySeeds) {
    const Generator& generator = GetParam();
    cMaze maze;
    for (std::uint32_t w = 1; w <= 22; ++w) {
        for (std::uint32_t h = 1; h <= 10; ++h) {
            for (std::uint32_t seed = 0; seed < 12; ++seed) {
                const std::uint32_t fullSeed = seed * 7919u + w * 131u + h;
                ASSERT_EQ(maze.Resize(w + 1, h + 1), 1);
                SeedRandomWith(fullSeed);
                ASSERT_TRUE(maze.Generate(generator.index));
                const std::string where = std::to_string(w) + "x" + std::to_string(h) + " seed " +
                                          std::to_string(fullSeed);
                ASSERT_EQ(maze_checks::PerfectMazeProblem(maze), "") << where;
                ASSERT_TRUE(generator.drawsOk(w, h, RandomDrawCount()))
                    << where << ": " << RandomDrawCount() << " draws";
                for (std::uint32_t x = 1; x <= w; ++x) {
                    for (std::uint32_t y = 1; y <= h; ++y) {
                        ASSERT_EQ(maze.columns[x][y].flags & ~WALL_ALL, 0u) << where;
                    }
                }
            }
        }
    }
}

// Whatever a run leaves in the generator's members, the next run after a Resize behaves the same.
TEST_P(PerfectMazeTest, RunsAfterTheirOwnResizeDoNotDependOnEarlierRuns) {
    const Generator& generator = GetParam();
    auto run = [&](std::uint32_t seed) {
        ASSERT_EQ(theMaze.Resize(6, 5), 1);
        SeedRandomWith(seed);
        ASSERT_TRUE(theMaze.Generate(generator.index));
    };
    cMaze& maze = theMaze;
    run(77);
    const std::vector<std::uint32_t> first = maze_checks::Flags(maze);
    const std::uint64_t firstDraws = RandomDrawCount();
    ASSERT_EQ(maze.Resize(23, 11), 1);
    SeedRandomWith(3);
    ASSERT_TRUE(maze.Generate(generator.index));
    ASSERT_EQ(maze.Resize(3, 2), 1);
    ASSERT_TRUE(maze.Generate(generator.index));
    run(77);
    EXPECT_EQ(maze_checks::Flags(maze), first);
    EXPECT_EQ(RandomDrawCount(), firstDraws);
}

INSTANTIATE_TEST_SUITE_P(AllGenerators, PerfectMazeTest, ::testing::ValuesIn(kGenerators),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
