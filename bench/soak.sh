#!/usr/bin/env bash
# The long monkey run: tests/e2e/monkey.sh with 20000 actions (the test command runs 1500).
# A script to run by hand, not a test. Each run takes a new driver seed unless MONKEY_SEED is
# given; the seed is printed, so a failing run can be replayed.
# usage: bench/soak.sh [ACTIONS] [--sanitize]    (default 20000; --sanitize: ASan + UBSan build)
set -euo pipefail
cd "$(dirname "$0")/.."
actions=20000
build=build-soak
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DWENDLOW_SANITIZE=OFF)
for arg in "$@"; do
    case $arg in
    --sanitize)
        build=build-soak-sanitize
        options=(-DCMAKE_BUILD_TYPE=Debug -DWENDLOW_SANITIZE=ON)
        ;;
    *) actions=$arg ;;
    esac
done
bash scripts/deps --test # Xvfb and xdotool
cmake -S . -B "$build" "${options[@]}" -DWENDLOW_TESTS=OFF -DWENDLOW_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target wendlow >/dev/null
export MONKEY_SEED=${MONKEY_SEED:-$(date +%s)}
exec bash tests/e2e/monkey.sh "$build/ui/wendlow" "$actions"
