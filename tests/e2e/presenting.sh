#!/usr/bin/env bash
# Presentation with and without MIT-SHM (a server started with "-extension MIT-SHM"): the maze
# picture shows, and an area uncovered by another client's window is presented again, exactly
# as before, with no repaint by anyone else (the windows have no background).
# usage: presenting.sh WENDLOW
set -euo pipefail
wendlow=$1
here=$(dirname "$0")
. "$here/lib.sh"
e2e_require_xvfb
command -v xlogo >/dev/null 2>&1 || e2e_fail "xlogo is missing (scripts/deps --test: x11-apps)"

segments_of() { ipcs -m -p | awk -v pid="$1" '$3 == pid' | wc -l; }
same_picture() { e2e_grab "$1" "$E2E_TMP/now.ppm" 2>/dev/null && cmp -s "$E2E_TMP/now.ppm" "$2"; }
place_of() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x, y}'
}

for mode in shm noshm; do
    if [ "$mode" = noshm ]; then
        e2e_start_xvfb 1024x768x24 -extension MIT-SHM
    else
        e2e_start_xvfb 1024x768x24
    fi
    e2e_start "$wendlow"
    main=$(e2e_wait_for_window "Wendlow")
    e2e_wait_for_pixel "$main" 25 25 "192 192 192"
    segments=$(segments_of "$E2E_PID")
    if [ "$mode" = noshm ]; then
        [ "$segments" -eq 0 ] || e2e_fail "shared memory in use without MIT-SHM"
    elif [ "$E2E_SCALE" -eq 1 ]; then
        [ "$segments" -gt 0 ] || e2e_fail "MIT-SHM is not used where the server offers it"
    fi

    xdotool mousemove --window "$main" "$(e2e_at 70)" "$(e2e_at 30)" click 1
    e2e_wait_for_window "Create Maze" >/dev/null
    xdotool key Tab 2 2 Tab 1 0 Return
    e2e_wait_for_pixel "$main" 460 260 "0 0 0" # the bottom-right corner of a 22 x 10 maze
    e2e_grab "$main" "$E2E_TMP/before.ppm"

    # Another client's window over the middle of the maze, then gone again.
    read -r x y <<<"$(place_of "$main")"
    e2e_start xlogo -geometry "$(e2e_at 150)x$(e2e_at 100)+$((x + $(e2e_at 120)))+$((y + $(e2e_at 90)))"
    logo=$E2E_PID
    e2e_wait_for_window "xlogo" >/dev/null
    same_picture "$main" "$E2E_TMP/before.ppm" && e2e_fail "$mode: the other window hid nothing"
    kill "$logo"
    e2e_wait_for_exit "$logo"
    e2e_poll "$mode: the uncovered area to be presented again" same_picture "$main" "$E2E_TMP/before.ppm"
    e2e_note "$mode: picture whole again after the exposure"
    e2e_stop_xvfb
done
