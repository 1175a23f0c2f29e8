#!/usr/bin/env bash
# The program's screen is the primary monitor: on a server with two RandR monitors, the primary
# one to the right of the other, the main window is centred on the primary monitor, and the
# dialog and the alert keep their places relative to the main window after it was moved: by a
# client without a window manager, by the window manager, and by the user dragging its title
# bar under a reparenting manager (which reports moves with synthetic configure events only).
# Also at E2E_SCALE=2, on a screen and monitors twice as large.
# usage: screens.sh WENDLOW
set -euo pipefail
wendlow=$1
here=$(dirname "$0")
. "$here/lib.sh"
e2e_require_xvfb
e2e_require_tools xrandr wmctrl
# At scale N the screen and the monitors are N times larger, so that the program's screen is the
# same at every scale.
S=$E2E_SCALE
e2e_start_xvfb "$((1600 * S))x$((900 * S))x24"
xrandr --setmonitor left "$((1000 * S))/264x$((900 * S))/238+0+0" none
xrandr --setmonitor '*right' "$((600 * S))/159x$((900 * S))/238+$((1000 * S))+0" none
xrandr --listmonitors | grep -q '\*right' || e2e_fail "no primary monitor: $(xrandr --listmonitors)"

e2e_start "$wendlow"
main=$(e2e_wait_for_main)
# Outer 485 x 300 centred on the 600 x 900 monitor at (1000, 0); the client area sits (3, 22) in.
[ "$(e2e_place_of "$main")" = "$(e2e_at 1061) $(e2e_at 322)" ] || e2e_fail "main window at $(e2e_place_of "$main")"

# "DX DY DX DY": the dialog's place, and the alert's, relative to the main window.
relative_places() {
    read -r mx my <<<"$(e2e_place_of "$main")"
    dialog=$(e2e_open_dialog "$main")
    read -r dx dy <<<"$(e2e_place_of "$dialog")"
    xdotool key Return
    alert=$(e2e_wait_for_input_window "Alert")
    read -r ax ay <<<"$(e2e_place_of "$alert")"
    xdotool key Return
    e2e_poll "the alert to close" e2e_gone "$alert"
    e2e_poll "the focus back on the dialog" e2e_focused "$dialog"
    xdotool key Escape Tab Tab Tab Tab Return # from the list: width, height, Ok, Cancel
    e2e_poll "the dialog to close" e2e_gone "$dialog"
    echo "$((dx - mx)) $((dy - my)) $((ax - mx)) $((ay - my))"
}
expected=$(relative_places)
e2e_note "dialog and alert relative to the main window: $expected"

moved_to() { [ "$(e2e_place_of "$main")" != "$1" ]; }
expect_same_places() {
    local what=$1 seen
    seen=$(relative_places)
    [ "$seen" = "$expected" ] || e2e_fail "after the move $what: $seen, expected $expected"
}

# Moved by another client, no window manager: a real configure event.
before=$(e2e_place_of "$main")
xdotool windowmove "$main" "$(e2e_at 1050)" "$(e2e_at 200)"
e2e_poll "the window to move" moved_to "$before"
expect_same_places "by a client"

# Moved by the window manager, and then by the user's drag of its title bar.
e2e_start_openbox
e2e_poll "the manager to frame the window" e2e_framed "$main"
before=$(e2e_place_of "$main")
wmctrl -r Wendlow -e "0,$(e2e_at 1100),$(e2e_at 150),-1,-1"
e2e_poll "the manager to move the window" moved_to "$before"
expect_same_places "by the manager"

before=$(e2e_place_of "$main")
read -r mx my <<<"$before"
# The manager takes the drag up only once it has seen the press: the pointer goes on moving,
# with the button held, until the window follows. It moves in whole program pixels: at scale 2 a
# window at an odd place has no exact program position for its dialog to be placed from.
xdotool mousemove $((mx + 200)) $((my - 8)) mousedown 1
step=0
drag_on() {
    step=$((step + $(e2e_at 1)))
    xdotool mousemove $((mx + 200 - step)) $((my - 8 + 2 * step))
    moved_to "$before"
}
e2e_poll "the drag to move the window" drag_on
xdotool mouseup 1
expect_same_places "by the user"

kill -TERM "$E2E_PID"
e2e_expect_exit "$E2E_PID" 0 "SIGTERM"
e2e_note "screens passed"
