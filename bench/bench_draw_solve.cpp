// One full redraw of the largest fully marked maze into a window of the headless backend, and
// one solve of the largest maze.
#include <benchmark/benchmark.h>

#include <vector>

#include "model/maze.h"
#include "model/random.h"
#include "ui/platform/testing/scripted.h"
#include "ui/platform_api.h"

namespace {

LRESULT CALLBACK PlainProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    return DefWindowProcA(w, m, wp, lp);
}

HWND MakeWindow() {
    wl::testing::UseScriptedBackend(800, 600);
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = PlainProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNFACE + 1));
    wc.lpszClassName = "DrawBench";
    RegisterClassExA(&wc);
    return CreateWindowExA(0, "DrawBench", "Draw", WS_CAPTION | WS_SYSMENU, 0, 0, 485, 300, nullptr,
                           nullptr, nullptr, nullptr);
}

void BM_DrawLargestMarkedMaze(benchmark::State& state) {
    HWND window = MakeWindow();
    cMaze maze;
    SeedRandomWith(1);
    maze.Resize(23, 11);
    maze.Generate(2);
    // Every cell carries a dot, the worst case for the renderer.
    for (std::uint32_t x = 1; x < 23; ++x) {
        for (std::uint32_t y = 1; y < 11; ++y) {
            maze.columns[x][y].flags |= (x + y) % 3 ? MARK_VISITED : MARK_VISITED | MARK_DEAD;
        }
    }
    maze.cursorX = 22;
    maze.cursorY = 10;
    for (auto _ : state) {
        benchmark::DoNotOptimize(maze.Draw(window, POINT{20, 60}, 20));
    }
    wl::testing::ResetLayer();
}
BENCHMARK(BM_DrawLargestMarkedMaze)->Unit(benchmark::kMicrosecond);

void BM_SolveLargestMaze(benchmark::State& state) {
    const int algorithm = static_cast<int>(state.range(0));
    cMaze maze;
    SeedRandomWith(7);
    maze.Resize(23, 11);
    maze.Generate(algorithm);
    std::vector<std::uint32_t> fresh;
    for (std::uint32_t x = 0; x < 23; ++x) {
        for (std::uint32_t y = 0; y < 11; ++y) {
            fresh.push_back(maze.columns[x][y].flags);
        }
    }
    for (auto _ : state) {
        // Putting the unmarked flags back costs a few dozen nanoseconds; it stays in the timing
        // because pausing the clock would cost more than that.
        std::size_t i = 0;
        for (std::uint32_t x = 0; x < 23; ++x) {
            for (std::uint32_t y = 0; y < 11; ++y) {
                maze.columns[x][y].flags = fresh[i++];
            }
        }
        benchmark::DoNotOptimize(maze.Solve(1, 1, 22, 10, nullptr));
    }
}
BENCHMARK(BM_SolveLargestMaze)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

} // namespace
