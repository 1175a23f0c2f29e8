// Generation plus solve of the largest board maze-dump allows, 1000 x 1000 cells, for each
// generator. Peak memory is measured per process by bench/measure_large.sh.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "model/maze.h"
#include "model/random.h"

namespace {

constexpr std::uint32_t kSide = 1000;

const char* const kNames[cMaze::kAlgorithmCount] = {"Binary", "Subdivision", "DepthFirst", "Prim",
                                                    "Kruskal"};

void GenerateAndSolve(benchmark::State& state, int index) {
    cMaze maze;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        SeedRandomWith(seed++);
        maze.Resize(kSide + 1, kSide + 1);
        const bool built = maze.Generate(index);
        const int solved = maze.Solve(1, 1, kSide, kSide, nullptr);
        benchmark::DoNotOptimize(built);
        benchmark::DoNotOptimize(solved);
    }
}

const bool kRegistered = [] {
    for (int index = 0; index < cMaze::kAlgorithmCount; ++index) {
        const std::string name = std::string("GenerateAndSolve1000x1000/") + kNames[index];
        benchmark::RegisterBenchmark(name.c_str(), GenerateAndSolve, index)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace
