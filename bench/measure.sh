#!/usr/bin/env bash
# Measures Wendlow against the plain C floor programs (bench/floor/), each in one interleaved
# series: on a private Xvfb start to mapped, start to the first complete picture, peak resident
# memory, idle CPU and the CPU per animated step (the program's and the X server's); then on a
# private weston (headless backend, pixman renderer) the start, the memory and the idle CPU
# against the Wayland floor. Prints the medians, the ratios Wendlow / floor and the budgets. A
# script to run by hand, not a test.
# usage: bench/measure.sh [RUNS] [IDLE_SECONDS] [ANIMATION_SECONDS]   (defaults: 10, 3, 6)
# MEASURE_DISPLAY=:N picks the Xvfb display number; by default the first free one is taken.
# MEASURE_ON=x11 or =wayland measures on one of them only; MEASURE_FLOOR_ONLY=1 the floors alone.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
idle=${2:-3}
span=${3:-6}
bash scripts/deps --test # Xvfb, xdotool, xwd, weston
build=build-measure
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DWENDLOW_TESTS=OFF -DWENDLOW_BENCH=ON \
  -DWENDLOW_SANITIZE=OFF >/dev/null
cmake --build "$build" -j6 --target wendlow floor-window floor-wayland frame-watch \
  wl-frame-watch >/dev/null
floor_only=()
[ "${MEASURE_FLOOR_ONLY:-0}" = 1 ] && floor_only=(--floor-only)
for on in ${MEASURE_ON:-x11 wayland}; do
  case $on in
  x11) floor=floor-window watch=watch/frame-watch ;;
  wayland) floor=floor-wayland watch=watch/wl-frame-watch ;;
  *) echo "MEASURE_ON: x11 or wayland" >&2 && exit 2 ;;
  esac
  python3 bench/measure.py --on "$on" "${floor_only[@]}" --wendlow "$build/ui/wendlow" \
    --floor "$build/bench/floor/$floor" --watch "$build/bench/$watch" --runs "$runs" \
    --idle "$idle" --span "$span" --display "${MEASURE_DISPLAY:-}"
done
