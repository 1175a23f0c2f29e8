#!/usr/bin/env bash
# Measures Wendlow against the plain C floor program (bench/floor/) on a private Xvfb, in one
# interleaved series: start to mapped, start to the first complete picture, peak resident memory,
# idle CPU and the CPU per animated step (the program's and the X server's). Prints the medians,
# the ratios Wendlow / floor and the budgets. A script to run by hand, not a test.
# usage: bench/measure.sh [RUNS] [IDLE_SECONDS] [ANIMATION_SECONDS]   (defaults: 10, 3, 6)
# MEASURE_DISPLAY=:N picks the Xvfb display number; by default the first free one is taken.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
idle=${2:-3}
span=${3:-6}
bash scripts/deps --test # Xvfb, xdotool, xwd
build=build-measure
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DWENDLOW_TESTS=OFF -DWENDLOW_BENCH=ON \
  -DWENDLOW_SANITIZE=OFF >/dev/null
cmake --build "$build" -j6 --target wendlow floor-window frame-watch >/dev/null
exec python3 bench/measure.py --wendlow "$build/ui/wendlow" \
  --floor "$build/bench/floor/floor-window" --watch "$build/bench/watch/frame-watch" \
  --runs "$runs" --idle "$idle" --span "$span" --display "${MEASURE_DISPLAY:-}"
