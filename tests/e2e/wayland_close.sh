#!/usr/bin/env bash
# The program on sway, whose windows get server-side decorations and whose `kill` sends
# xdg_toplevel.close (weston 10 offers neither): the compositor's title bar over the window, and
# its close during the walk over the largest maze ending the program with status 0, the walk
# cut short.
# usage: wayland_close.sh WENDLOW
set -euo pipefail
wendlow=$1
here=$(dirname "$0")
. "$here/lib.sh"
. "$here/wayland_lib.sh"
wl_start_sway
export WAYLAND_DEBUG=1
e2e_start "$wendlow"
program=$E2E_PID
log=$E2E_ERR
wl_wait_for_main
# Only the Wayland backend is loaded: no X11 code or library in the process.
for name in wendlow-x11.so libX11.so libxcb.so; do
    ! grep -q "/$name" "/proc/$program/maps" || e2e_fail "$name is mapped on Wayland"
done
grep -q "/wendlow-wayland.so" "/proc/$program/maps" || e2e_fail "the Wayland module is not mapped"

# Server-side decorations asked for and drawn: sway's title bar sits on the window.
grep -q "zxdg_toplevel_decoration_v1@[0-9]*\.set_mode(2)" "$log" ||
    e2e_fail "no server-side decoration asked for"
wl_grab_output "$E2E_TMP/output.ppm"
[ "$(e2e_pixel "$E2E_TMP/output.ppm" $((WL_MAIN_X + 20)) $((WL_MAIN_Y - 10)))" != "0 0 0" ] ||
    e2e_fail "no title bar above the window"

# The largest maze (Kruskal's, 22 x 10), then Solve Visually; once the walker has left the start
# cell, sway closes the window.
wl_start_longest_walk "$log"
swaymsg -s "$WL_SWAY_IPC" '[app_id="wendlow"] kill' >/dev/null
asked=$(date +%s%N)
e2e_wait_for_exit "$program"
took=$((($(date +%s%N) - asked) / 1000000))
[ "$E2E_STATUS" = 0 ] || e2e_fail "the close during the walk: status $E2E_STATUS"
grep -q "xdg_toplevel@[0-9]*\.close()" "$log" || e2e_fail "no close request came"
# The walk's remaining steps come without their pauses. How fast the end is, is for
# bench/close_latency.sh to measure, not for a timed check (the sanitizer build under load
# spends most of a second taking everything down).
python3 "$here/walk_cut_short.py" "$log" 'xdg_toplevel@[0-9]*\.close\(\)' "the close during the walk" ||
    e2e_fail "the close during the walk did not cut the walk short"
e2e_note "$took ms from sway's answer to the end"
