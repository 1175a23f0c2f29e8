#!/usr/bin/env bash
# Measures Wendlow against a bare Xlib + fontconfig + FreeType window (bench/floor/) on a private
# Xvfb: start-up to the first painted window, peak resident memory, CPU while idle; medians of
# several runs and the ratios Wendlow / floor. Budgets: start-up and memory within 1.5x of the
# floor, no CPU at all while idle. A script to run by hand, not a test.
# usage: bench/measure.sh [RUNS] [IDLE_SECONDS]     (defaults: 5 runs, 10 s idle)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
idle=${2:-10}
bash scripts/deps --test # Xvfb and xwd
build=build-measure
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DWENDLOW_TESTS=OFF -DWENDLOW_BENCH=ON \
  -DWENDLOW_SANITIZE=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target wendlow floor-window >/dev/null
exec python3 bench/measure.py --wendlow "$build/ui/wendlow" \
  --floor "$build/bench/floor/floor-window" --runs "$runs" --idle "$idle"
