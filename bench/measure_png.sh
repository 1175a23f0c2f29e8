#!/usr/bin/env bash
# maze-dump --png of the largest picture beside libpng alone writing the same pixels
# (bench/png_floor/); exits 1 over 1.5x the floor's time or size. A script to run by hand, not a
# test.
# usage: bench/measure_png.sh [RUNS] [GENERATOR]     (default: 5 runs, dfs)
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-measure
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DWENDLOW_TESTS=OFF -DWENDLOW_BENCH=ON \
  -DWENDLOW_SANITIZE=OFF >/dev/null
cmake --build "$build" -j6 --target maze-dump png-floor >/dev/null
exec python3 bench/measure_png.py "$build/tools/maze-dump" "$build/bench/png_floor/png-floor" \
  --runs "${1:-5}" --generator "${2:-dfs}"
