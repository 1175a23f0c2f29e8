#!/usr/bin/env bash
# Measures how long the program takes to end when asked to during "Solve Visually" on the largest
# maze (22 x 10): the window manager's close request (openbox on a private Xvfb) and SIGTERM,
# each sent at a different moment inside the walk's 350 ms pauses. Prints every run, then the
# median and the worst; the budget is 0.5 s, with status 0 and no shared memory left behind.
# A script to run by hand, not a test.
# usage: bench/close_latency.sh [RUNS]     (default: 10 runs of each)
# With E2E_SCALE=2 the desktop asks for twice the resolution.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
bash scripts/deps --test
build=build-measure
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DWENDLOW_TESTS=OFF -DWENDLOW_BENCH=OFF \
  -DWENDLOW_SANITIZE=OFF >/dev/null
cmake --build "$build" -j6 --target wendlow >/dev/null
wendlow=$build/ui/wendlow
. tests/e2e/lib.sh
e2e_start_xvfb 1024x768x24
e2e_start_openbox

one_run() { # how: close | term; prints milliseconds
    local how=$1 main sent status
    e2e_start "$wendlow"
    main=$(e2e_wait_for_main)
    e2e_click "$main" 70 30
    e2e_wait_for_window "Create Maze" >/dev/null
    xdotool key Tab 2 2 Tab 1 0 Return
    e2e_wait_for_pixel "$main" 460 260 "0 0 0"
    e2e_click "$main" 310 30
    e2e_wait_for_pixel "$main" 30 70 "0 0 255"
    sleep "0.$((RANDOM % 350 + 100))" # a different moment of a pause each run
    sent=$(date +%s%N)
    if [ "$how" = close ]; then
        wmctrl -c Wendlow
    else
        kill -TERM "$E2E_PID"
    fi
    status=0
    wait "$E2E_PID" || status=$?
    local took=$((($(date +%s%N) - sent) / 1000000))
    # Segments are counted by the process that made them; none may outlive it.
    echo "$took $status $(ipcs -m -p | awk -v pid="$E2E_PID" '$3 == pid' | wc -l)"
}

for how in close term; do
    results=()
    for ((i = 0; i < runs; i++)); do
        read -r ms status segments <<<"$(one_run "$how")"
        [ "$status" -eq 0 ] || echo "run $i ($how): exit status $status"
        [ "$segments" -eq 0 ] || echo "run $i ($how): $segments shared-memory segments left"
        results+=("$ms")
    done
    sorted=$(printf '%s\n' "${results[@]}" | sort -n)
    echo "$how: ${results[*]} ms; median $(sed -n "$(((runs + 1) / 2))p" <<<"$sorted") ms," \
        "worst $(tail -n1 <<<"$sorted") ms (budget 500 ms)"
done
