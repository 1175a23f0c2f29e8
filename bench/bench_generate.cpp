// Resize + Generate, the work behind one "Ok" of the Create Maze dialog, for each generator.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "model/maze.h"
#include "model/random.h"

namespace {

// Indexed by the number given to Generate, so the order must follow its numbering; too few names
// would leave null pointers, which std::string cannot take.
const char* const kNames[cMaze::kAlgorithmCount] = {"Binary", "Subdivision", "DepthFirst", "Prim",
                                                    "Kruskal"};

void GenerateMaze(benchmark::State& state, int index, std::uint32_t width, std::uint32_t height) {
    cMaze maze;
    SeedRandomWith(5489);
    for (auto _ : state) {
        // Cells count from 1, so the board is one larger each way: 22 x 10 cells need Resize(23,
        // 11), and the last cell is columns[22][10].
        maze.Resize(width + 1, height + 1);
        const bool built = maze.Generate(index);
        benchmark::DoNotOptimize(built);
        benchmark::DoNotOptimize(maze.columns[width][height].flags);
    }
    state.SetItemsProcessed(state.iterations());
}

// The initialiser runs the lambda for its side effect, registering one benchmark per generator and
// size.
const bool kRegistered = [] {
    const std::uint32_t sizes[][2] = {{3, 3}, {10, 5}, {22, 10}};
    for (int index = 0; index < cMaze::kAlgorithmCount; ++index) {
        for (const auto& size : sizes) {
            const std::string name = std::string("Generate/") + kNames[index] + "/" +
                                     std::to_string(size[0]) + "x" + std::to_string(size[1]);
            benchmark::RegisterBenchmark(name.c_str(), GenerateMaze, index, size[0], size[1])
                ->Unit(benchmark::kMicrosecond);
        }
    }
    return true;
}();

} // namespace
