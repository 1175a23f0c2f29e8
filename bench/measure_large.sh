#!/usr/bin/env bash
# Time and peak memory of maze-dump generating and solving 1000 x 1000 mazes with each generator,
# printing the numbers as text (the default). A script to run by hand, not a test; the in-process
# times are in build/bench/bench_large.
# usage: bench/measure_large.sh [RUNS]     (default: 5 runs)
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-measure
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DWENDLOW_TESTS=OFF -DWENDLOW_BENCH=ON \
  -DWENDLOW_SANITIZE=OFF >/dev/null
cmake --build "$build" -j6 --target maze-dump >/dev/null
exec python3 bench/measure_large.py "$build/tools/maze-dump" --runs "${1:-5}"
