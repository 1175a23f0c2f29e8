#!/usr/bin/env bash
# The real program when other clients act on its windows: the main window, the dialog, the
# alert and the drop-down list destroyed or unmapped from outside, a destruction made up by a
# client, a close request sent to the list's popup, and a flood of input during an animated
# solve. With "wm" as the last argument the same runs under a window manager (openbox).
# usage: outside_clients.sh WENDLOW CLOSE_REQUEST EVENT_FLOOD NET_WM_PING [wm]
set -euo pipefail
wendlow=$1
closeRequest=$2
flood=$3
ping=$4
mode=${5:-bare}
here=$(dirname "$0")
. "$here/lib.sh"
. "$here/program_steps.sh"
e2e_require_xvfb
e2e_start_xvfb 1024x768x24
if [ "$mode" = wm ]; then
    e2e_start_openbox
fi

# ---- Helpers ----------------------------------------------------------------------------------

start() {
    e2e_start "$wendlow"
    main=$(e2e_wait_for_window "Wendlow")
    e2e_wait_for_pixel "$main" 25 25 "192 192 192"
}

expect_exit_0() {
    e2e_wait_for_exit "$E2E_PID"
    [ "$E2E_STATUS" = 0 ] || e2e_fail "$1: exit status $E2E_STATUS: $(cat "$E2E_ERR")"
    [ ! -s "$E2E_ERR" ] || e2e_fail "$1: standard error has: $(cat "$E2E_ERR")"
    e2e_note "$1: ended with status 0"
}

open_dialog() {
    click "$main" 70 30
    dialog=$(e2e_wait_for_window "Create Maze")
    e2e_wait_for_pixel "$dialog" 200 13 "0 0 128" # the chosen algorithm, marked: painted
}

# Empty fields: the alert over the dialog.
open_alert() {
    xdotool key Tab BackSpace BackSpace Tab BackSpace BackSpace Return
    alert=$(e2e_wait_for_window "Alert")
    e2e_wait_for_pixel "$alert" 2 2 "192 192 192"
}

# The program has read everything sent to it before: the answer to a ping comes after it.
round_trip() {
    "$ping" "$main" 3000 >/dev/null || e2e_fail "no answer to a ping from the program"
}

focused() { [ "$(xdotool getwindowfocus)" = "$1" ]; }

# The manager's frame is at least as large as the window it holds.
frame_holds() {
    local w h fw fh
    read -r w h < <(size_of "$1")
    read -r fw fh < <(size_of "$(frame_of "$1")")
    ((fw >= w && fh >= h))
}

# The main window takes input again, and the focus: a click on "Generate" opens the dialog,
# and Alt+F4 closes it.
expect_main_usable() {
    e2e_poll "the focus back on the main window ($1)" focused "$main"
    open_dialog
    xdotool key alt+F4
    e2e_poll "Alt+F4 to close the dialog ($1)" gone "$dialog"
    e2e_note "$1: the main window takes input again"
}

# The viewable drop-down popup, a child of the root with the drop-down window type.
find_list() {
    local id
    for id in $(xwininfo -root -children | awk '/^ +0x/{print $1}'); do
        if xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q DROPDOWN &&
            xwininfo -id "$id" 2>/dev/null | grep -q IsViewable; then
            echo "$id" >"$E2E_TMP/list"
            return 0
        fi
    done
    return 1
}
no_list() { ! find_list; }
open_list() {
    xdotool key alt+Down
    e2e_poll "the drop-down list to open" find_list
    list=$(cat "$E2E_TMP/list")
}

same_picture() { e2e_grab "$1" "$E2E_TMP/now.ppm" 2>/dev/null && cmp -s "$E2E_TMP/now.ppm" "$2"; }


# ---- The main window destroyed ---------------------------------------------------------------

# Only the server can say so: a destruction another client made up changes nothing.
start
"$flood" "$main" 1 d 0 0 || e2e_fail "sending a made-up destruction"
round_trip
kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "a made-up destruction ended the program"
expect_main_usable "a made-up destruction"
xdotool windowclose "$main"
expect_exit_0 "main window destroyed while idle"

start
open_dialog
xdotool windowclose "$main"
expect_exit_0 "main window destroyed with the dialog open"

start
generate "$main" 0 3 3
click "$main" 310 30
e2e_wait_for_pixel "$main" 30 70 "0 0 255" # the start cell is marked: the walk is under way
xdotool windowclose "$main"
expect_exit_0 "main window destroyed during an animated solve"

# ---- The dialog and the alert destroyed or unmapped -------------------------------------------

start
generate "$main" 0 3 3
e2e_grab "$main" "$E2E_TMP/maze.ppm"
for how in windowclose windowunmap; do
    open_dialog
    xdotool "$how" "$dialog"
    expect_main_usable "dialog: $how"
    e2e_poll "the maze as it was ($how)" same_picture "$main" "$E2E_TMP/maze.ppm"

    # The dialog takes input again once its alert is gone: Alt+F4 cancels it.
    open_dialog
    open_alert
    xdotool "$how" "$alert"
    e2e_poll "the focus back on the dialog (alert: $how)" focused "$dialog"
    xdotool key alt+F4
    e2e_poll "Alt+F4 to close the dialog after the alert ($how)" gone "$dialog"
    expect_main_usable "alert: $how"

    # Both gone at once: the dialog, disabled under the alert, ends with it.
    open_dialog
    open_alert
    xdotool "$how" "$dialog"
    round_trip
    xdotool "$how" "$alert"
    e2e_poll "the dialog to end with its alert ($how)" gone "$dialog"
    expect_main_usable "dialog, then alert: $how"
done

# ---- The main window unmapped ---------------------------------------------------------------

xdotool windowunmap "$main"
e2e_poll "the main window back on the screen" e2e_wait_for_window "Wendlow" >/dev/null
e2e_poll "the maze shown again" same_picture "$main" "$E2E_TMP/maze.ppm"
expect_main_usable "main window unmapped"

if [ "$mode" = wm ]; then
    # An iconified window is unmapped too, and must stay so.
    xdotool windowminimize "$main"
    e2e_poll "the main window to iconify" gone "$main"
    round_trip
    gone "$main" || e2e_fail "the iconified main window came back by itself"
    wmctrl -i -a "$main"
    e2e_wait_for_window "Wendlow" >/dev/null
    # The manager grows the frame back from the icon's size: until then a click misses.
    e2e_poll "the frame to grow back" frame_holds "$main"
    expect_main_usable "main window iconified and restored"
fi

# ---- The drop-down list --------------------------------------------------------------------

open_dialog
e2e_grab "$dialog" "$E2E_TMP/closed.ppm"
# Its popup does not take close requests: it stays open, Escape closes it, F4 opens it again.
open_list
"$closeRequest" "$list"
round_trip
find_list || e2e_fail "the drop-down list closed on a close request"
xdotool key Escape
e2e_poll "Escape to close the list" no_list
open_list
e2e_note "list: a close request left it working"
# Destroyed or unmapped, the popup takes the list with it, selection unchanged: F4 opens it
# again (the keyboard is no longer grabbed, so keys go to the dialog's window).
for how in windowclose windowunmap; do
    xdotool key Down # moves the list's highlight only
    xdotool "$how" "$list"
    e2e_poll "the list to close ($how)" no_list
    e2e_poll "the dialog as before the list ($how)" same_picture "$dialog" "$E2E_TMP/closed.ppm"
    xdotool windowfocus --sync "$dialog" 2>/dev/null || true
    xdotool key F4
    e2e_poll "F4 to open the list again ($how)" find_list
    list=$(cat "$E2E_TMP/list")
    e2e_note "list: $how closed it cleanly"
done
xdotool key Escape
e2e_poll "Escape to close the list" no_list
xdotool key alt+F4
e2e_poll "Alt+F4 to close the dialog" gone "$dialog"

# ---- A flood of input during an animated solve ----------------------------------------------

# Motion merges into one, keys are bounded, buttons are all kept (on the background, where they
# do nothing). A click on "Generate" and the close request that come after the flood must still
# be answered once the walk ends. (bench/flood_memory.sh measures the memory this takes.)
generate "$main" 0 5 5
click "$main" 310 30
e2e_wait_for_pixel "$main" 30 70 "0 0 255" # the start cell is marked: the walk is under way
"$flood" "$main" 200000 mkm 400 200 || e2e_fail "the flood of motion and keys"
"$flood" "$main" 500 mb 5 250 || e2e_fail "the flood of buttons"
click "$main" 70 30
dialog=$(E2E_TIMEOUT=30 e2e_wait_for_window "Create Maze")
xdotool key alt+F4
e2e_poll "the dialog to close after the flood" gone "$dialog"
"$closeRequest" "$main"
expect_exit_0 "close request after a flood"
echo "outside clients ($mode) passed"
