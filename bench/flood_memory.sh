#!/usr/bin/env bash
# Measures what floods from another client cost the program in memory while an animated solve
# keeps it from taking input (5 x 5, a few seconds): for each kind of flood, the resident size
# after a first walk (the idle figure) and the peak during and after a second walk with the
# flood. The budget is 1 MB above the idle figure; buttons, which are never dropped, are sent a
# few hundred at a time (each costs about 250 bytes while it waits). Without and with a window
# manager (openbox on a private Xvfb).
# A script to run by hand, not a test; exits 1 when a flood went over the budget.
# usage: bench/flood_memory.sh [ROUNDS [DESKTOP KINDS]]
#        (default: 200000 rounds of each flood; DESKTOP bare or openbox and KINDS for one run)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-200000}
bash scripts/deps --test
build=build-flood
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DWENDLOW_BENCH=OFF -DWENDLOW_SANITIZE=OFF \
  >/dev/null
cmake --build "$build" -j6 --target wendlow wendlow_event_flood >/dev/null
wendlow=$build/ui/wendlow
flood=$build/tests/e2e/peers/wendlow_event_flood
. tests/e2e/lib.sh
E2E_TIMEOUT=60
budget=1024
over=0

one_run() { # DESKTOP KINDS COUNT; prints "idle peak"
    local desktop=$1 kinds=$2 count=$3 main dialog idle
    # Runs in a subshell: what it starts it stops itself.
    trap 'for pid in "${E2E_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done' EXIT
    # A server of its own each time: a flood of property changes swamps the manager too.
    e2e_start_xvfb 1024x768x24
    if [ "$desktop" = openbox ]; then
        e2e_start_openbox
    fi
    e2e_start "$wendlow"
    main=$(e2e_wait_for_main)
    e2e_generate "$main" 0 3 3
    e2e_click "$main" 310 30
    e2e_click "$main" 70 30 # waits for the end of the walk
    dialog=$(e2e_wait_for_window "Create Maze")
    xdotool key alt+F4
    e2e_poll "the dialog to close" e2e_gone "$dialog"
    idle=$(awk '/VmRSS/{print $2}' "/proc/$E2E_PID/status")
    echo 5 >"/proc/$E2E_PID/clear_refs" # the peak starts again from here
    e2e_generate "$main" 0 5 5
    e2e_click "$main" 310 30
    e2e_wait_for_pixel "$main" 30 70 "0 0 255"
    "$flood" "$main" "$count" "$kinds" 400 200
    e2e_click "$main" 70 30
    dialog=$(e2e_wait_for_window "Create Maze")
    echo "$idle $(awk '/VmHWM/{print $2}' "/proc/$E2E_PID/status")"
    xdotool key alt+F4
    e2e_poll "the dialog to close" e2e_gone "$dialog"
}

# Under openbox no property flood: the manager reads every change on the windows it manages and
# falls behind, and the click it holds for its click-to-focus grab never reaches the program.
for desktop in ${2:-bare openbox}; do
    kinds="m k e c p mkecp b"
    [ "$desktop" = openbox ] && kinds="m k e c mkec b"
    kinds=${3:-$kinds}
    for flood_kind in $kinds; do
        count=$rounds
        [ "$flood_kind" = b ] && count=500
        if ! read -r idle peak < <(one_run "$desktop" "$flood_kind" "$count") || [ -z "$peak" ]; then
            echo "$desktop, flood '$flood_kind': the run failed"
            over=1
            continue
        fi
        growth=$((peak - idle))
        verdict=ok
        if ((growth > budget)); then
            verdict="OVER the $budget KB budget"
            over=1
        fi
        echo "$desktop, flood '$flood_kind' x $count: idle $idle KB, peak $peak KB, +$growth KB: $verdict"
    done
done
exit "$over"
