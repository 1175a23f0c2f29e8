#!/usr/bin/env bash
# Presentation with and without MIT-SHM (a server started with "-extension MIT-SHM"): the maze
# picture shows, and an area uncovered by another client's window is presented again, exactly
# as before, with no repaint by anyone else (the windows have no background). With the probe
# held in a long pause, the uncovered area can only come back through the backend's own partial
# present of what the window last showed.
# usage: presenting.sh WENDLOW PROBE
set -euo pipefail
wendlow=$1
probe=$2
here=$(dirname "$0")
. "$here/lib.sh"
e2e_require_xvfb
e2e_require_tools xlogo ipcs
# Covers W x H at (X, Y) of a window with another client's window, then takes it away again.
cover_and_uncover() {
    local id=$1 at_x=$2 at_y=$3 w=$4 h=$5 x y
    read -r x y <<<"$(e2e_place_of "$id")"
    x=$((x + $(e2e_at "$at_x")))
    y=$((y + $(e2e_at "$at_y")))
    e2e_start xlogo -geometry "$(e2e_at "$w")x$(e2e_at "$h")+$x+$y"
    local logo=$E2E_PID
    e2e_wait_for_window "xlogo" >/dev/null
    e2e_same_picture "$id" "$E2E_TMP/before.ppm" && e2e_fail "$mode: the other window hid nothing"
    kill "$logo"
    e2e_wait_for_exit "$logo"
}

for mode in shm noshm; do
    # Without backing store ("-bs") the server keeps nothing of a covered window: what shows
    # again is what the program presents.
    if [ "$mode" = noshm ]; then
        e2e_start_xvfb 1024x768x24 -bs -extension MIT-SHM
    else
        e2e_start_xvfb 1024x768x24 -bs
    fi
    e2e_start "$wendlow"
    program=$E2E_PID
    main=$(e2e_wait_for_main)
    segments=$(e2e_segments_of "$program")
    if [ "$mode" = noshm ]; then
        [ "$segments" -eq 0 ] || e2e_fail "shared memory in use without MIT-SHM"
    elif [ "$E2E_SCALE" -eq 1 ]; then
        [ "$segments" -gt 0 ] || e2e_fail "MIT-SHM is not used where the server offers it"
    fi

    e2e_generate "$main" 0 22 10
    e2e_grab "$main" "$E2E_TMP/before.ppm"

    # Another client's window over the middle of the maze, then gone again.
    cover_and_uncover "$main" 120 90 150 100
    e2e_poll "$mode: the uncovered area to be presented again" e2e_same_picture "$main" "$E2E_TMP/before.ppm"
    e2e_note "$mode: picture whole again after the exposure"
    kill -TERM "$program"
    e2e_wait_for_exit "$program"

    # The same over part of the probe's bars while it is held: the program paints nothing then.
    e2e_start "$probe"
    probeOut=$E2E_OUT
    probePid=$E2E_PID
    id=$(e2e_wait_for_window "Wendlow Probe")
    e2e_wait_for_pixel "$id" 60 35 "255 0 0"
    e2e_grab "$id" "$E2E_TMP/before.ppm"
    xdotool key h
    e2e_wait_for_output '^hold-start$'
    cover_and_uncover "$id" 50 20 150 100
    e2e_poll "$mode: the backend to present the uncovered area" e2e_same_picture "$id" "$E2E_TMP/before.ppm"
    grep -q '^hold-end$' "$probeOut" && e2e_fail "$mode: the hold ended before the area came back"
    e2e_note "$mode: the uncovered area presented by the backend during a pause"
    kill -TERM "$probePid" # cuts the hold short
    e2e_expect_exit "$probePid" 0 "$mode: SIGTERM during the hold"
    e2e_stop_xvfb
done
