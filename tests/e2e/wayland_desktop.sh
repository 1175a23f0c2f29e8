#!/usr/bin/env bash
# The program on weston's desktop shell, which moves windows when asked and pings a client each
# time the pointer enters one of its windows (a client that does not answer is marked
# unresponsive): the layer's title bar drags the window, and pings are answered during the walk.
# The pointer enters the main window three times while "Solve Visually" walks the largest maze;
# each ping must be answered while the walk still goes on, not once it is over.
# usage: wayland_desktop.sh WENDLOW
set -euo pipefail
wendlow=$1
here=$(dirname "$0")
. "$here/lib.sh"
. "$here/wayland_lib.sh"
WL_SHELL=desktop wl_start_weston
export WAYLAND_DEBUG=client
e2e_start "$wendlow"
program=$E2E_PID
log=$E2E_ERR
wl_wait_for_main

# A drag on the caption of the layer's title bar moves the window by as much, towards the
# output's middle so that it stays whole on the output.
fromX=$WL_MAIN_X fromY=$WL_MAIN_Y
dx=$((fromX >= 300 ? -40 : 40)) dy=$((fromY >= 200 ? -30 : 30))
xdotool mousemove --window "$WL_OUTPUT" $((fromX + 100)) $((fromY - 9)) mousedown 1
e2e_poll "the press on the caption" grep -q "xdg_toplevel@[0-9]*\.move(" "$log"
# The shell's move has begun once it took the pointer from the window.
_move_began() { sed -n '/xdg_toplevel@[0-9]*\.move(/,$p' "$log" | grep -q "wl_pointer@[0-9]*\.leave("; }
e2e_poll "the shell to take the pointer for the move" _move_began
xdotool mousemove --window "$WL_OUTPUT" $((fromX + 100 + dx)) $((fromY - 9 + dy)) mouseup 1
_moved() { _wl_main_shown && ((WL_MAIN_X == fromX + dx && WL_MAIN_Y == fromY + dy)); }
e2e_poll "the window to move by ($dx, $dy) from ($fromX, $fromY)" _moved

# The largest maze (Kruskal's, 22 x 10), then Solve Visually, the pointer off the window.
wl_start_longest_walk "$log"

_pongs() { grep -c 'xdg_wm_base@[0-9]*\.pong(' "$log" || true; }
_answered() { (($(_pongs) > $1)); }
for round in 1 2 3; do
    before=$(_pongs)
    wl_point 240 150 # over the maze
    e2e_poll "the ping of entry $round to be answered" _answered "$before"
    xdotool mousemove --window "$WL_OUTPUT" 1 1
done

# The walk goes on after the last answer: two more of its steps are committed. Without the
# pause answering, every pong would come after the walk's last step, and none would follow.
cat >"$E2E_TMP/after_pong.py" <<'PY'
import re, sys
lines = open(sys.argv[1], errors="replace").read().splitlines()
# The main window's surface: the one whose toplevel is titled "Wendlow".
surface_of, xdg_of, main = {}, {}, None
for line in lines:
    if m := re.search(r"-> xdg_wm_base@\d+\.get_xdg_surface\(new id xdg_surface@(\d+), wl_surface@(\d+)\)", line):
        surface_of[m[1]] = m[2]
    elif m := re.search(r"-> xdg_surface@(\d+)\.get_toplevel\(new id xdg_toplevel@(\d+)\)", line):
        xdg_of[m[2]] = m[1]
    elif m := re.search(r'-> xdg_toplevel@(\d+)\.set_title\("Wendlow"\)', line):
        main = surface_of[xdg_of[m[1]]]
        break
pongs = [i for i, line in enumerate(lines) if re.search(r"xdg_wm_base@\d+\.pong\(", line)]
commits = [i for i, line in enumerate(lines) if f"-> wl_surface@{main}.commit()" in line]
after = [i for i in commits if pongs and i > pongs[-1]]
print(len(pongs), len(after))
sys.exit(0 if main is not None and len(after) >= 2 else 1)
PY
_walk_went_on() { python3 "$E2E_TMP/after_pong.py" "$log" >"$E2E_TMP/after_pong.txt"; }
e2e_poll "two steps of the walk after the last answer" _walk_went_on
read -r pongs after <"$E2E_TMP/after_pong.txt"
e2e_note "$pongs pings answered, the walk going on after them"
kill -TERM "$program"
e2e_wait_for_exit "$program"
[ "$E2E_STATUS" = 0 ] || e2e_fail "SIGTERM after the walk: status $E2E_STATUS"
