#!/usr/bin/env bash
# The program on sway, whose windows get server-side decorations and whose `kill` sends
# xdg_toplevel.close (weston 10 offers neither): the compositor's title bar over the window, and
# its close during the walk over the largest maze ending the program with status 0 within
# 0.5 s. sway runs with its X11 backend on a private Xvfb, so that xdotool gives it a pointer;
# it refuses to run as root, so it runs as nobody.
# usage: wayland_close.sh WENDLOW
set -euo pipefail
wendlow=$1
here=$(dirname "$0")
. "$here/lib.sh"
. "$here/wayland_lib.sh"
for tool in sway swaymsg setpriv xdotool xwd convert python3; do
    command -v "$tool" >/dev/null 2>&1 || e2e_fail "$tool is missing (scripts/deps --test)"
done
# Any local client may connect: sway runs as another user than the test.
e2e_start_xvfb 1280x800x24 -ac
runtime="$E2E_TMP/sway-runtime"
mkdir -m 700 "$runtime"
chown nobody "$runtime"
chmod 755 "$E2E_TMP"
printf 'output * bg #000000 solid_color\n' >"$E2E_TMP/sway.config"
chmod 644 "$E2E_TMP/sway.config"
setpriv --reuid=nobody --regid=nogroup --clear-groups env -i DISPLAY="$DISPLAY" HOME="$E2E_TMP" \
    XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=x11 WLR_RENDERER=pixman \
    sway -c "$E2E_TMP/sway.config" >"$E2E_TMP/sway.log" 2>&1 &
wl_kill_first "$!"
_sway_ready() { compgen -G "$runtime/wayland-*.lock" >/dev/null && compgen -G "$runtime/sway-ipc.*" >/dev/null; }
e2e_poll "sway's sockets" _sway_ready
socket=$(compgen -G "$runtime/wayland-*.lock" | head -n1)
ipc=$(compgen -G "$runtime/sway-ipc.*" | head -n1)
_sway_output() {
    local id
    id=$(xwininfo -root -children | awk '/^ +0x/{print $1; exit}')
    [ -n "$id" ] && xwininfo -id "$id" | grep -q IsViewable && echo "$id" >"$E2E_TMP/output-id"
}
e2e_poll "sway's output window" _sway_output
WL_OUTPUT=$(cat "$E2E_TMP/output-id")

export WAYLAND_DISPLAY=${socket%.lock} WENDLOW_BACKEND=wayland WAYLAND_DEBUG=1
e2e_start "$wendlow"
program=$E2E_PID
log=$E2E_ERR
wl_wait_for_main

# Server-side decorations asked for and drawn: sway's title bar sits on the window.
grep -q "zxdg_toplevel_decoration_v1@[0-9]*\.set_mode(2)" "$log" ||
    e2e_fail "no server-side decoration asked for"
wl_grab_output "$E2E_TMP/output.ppm"
[ "$(e2e_pixel "$E2E_TMP/output.ppm" $((WL_MAIN_X + 20)) $((WL_MAIN_Y - 10)))" != "0 0 0" ] ||
    e2e_fail "no title bar above the window"

# The largest maze (Kruskal's, 22 x 10), then Solve Visually; once the walker has left the start
# cell, sway closes the window.
wl_click 70 30
e2e_poll "the dialog" grep -q 'set_title("Create Maze")' "$log"
xdotool key Down Down Down Down Tab 2 2 Tab 1 0 Return
wl_wait_for_main_pixel 460 260 "0 0 0" # the bottom-right corner of a 22 x 10 maze
wl_click 310 30
xdotool mousemove --window "$WL_OUTPUT" 1 1
_walking() {
    _wl_cut_main "$E2E_TMP/walk.ppm" 2>/dev/null && [ "$(e2e_pixel "$E2E_TMP/walk.ppm" 30 70)" = "0 0 255" ]
}
e2e_poll "the walk to leave the start cell" _walking
swaymsg -s "$ipc" '[app_id="wendlow"] kill' >/dev/null
asked=$(date +%s%N)
e2e_wait_for_exit "$program"
took=$((($(date +%s%N) - asked) / 1000000))
[ "$E2E_STATUS" = 0 ] || e2e_fail "the close during the walk: status $E2E_STATUS"
grep -q "xdg_toplevel@[0-9]*\.close()" "$log" || e2e_fail "no close request came"
# From the close request read to the program's last request, on the program's own clock.
inside=$(sed -n '/xdg_toplevel@[0-9]*\.close()/,$p' "$log" | grep '^\[' |
    sed 's/^\[ *\([0-9.]*\)\].*/\1/' | awk 'NR == 1 {first = $1} {last = $1} END {printf "%d", last - first}')
((inside <= 500 && took <= 500)) ||
    e2e_fail "the close during the walk took $inside ms in the program, $took ms after sway's answer"
e2e_note "the close during the walk ended the program in $inside ms ($took ms after sway's answer)"
