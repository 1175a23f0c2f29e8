#!/usr/bin/env bash
# The real program when other clients act on its windows: the main window, the dialog, the
# alert and the drop-down list destroyed or unmapped from outside, a destruction made up by a
# client, a close request sent to the list's popup, and a flood of input during an animated
# solve. With E2E_WM=openbox the same runs under a window manager.
# usage: outside_clients.sh WENDLOW CLOSE_REQUEST EVENT_FLOOD
set -euo pipefail
wendlow=$1
closeRequest=$2
flood=$3
here=$(dirname "$0")
. "$here/lib.sh"
e2e_require_xvfb
e2e_start_xvfb 1024x768x24
e2e_start_wm_if_asked

# ---- Helpers ----------------------------------------------------------------------------------

start() {
    e2e_start "$wendlow"
    main=$(e2e_wait_for_main)
}

expect_exit_0() {
    e2e_expect_exit "$E2E_PID" 0 "$1"
    [ ! -s "$E2E_ERR" ] || e2e_fail "$1: standard error has: $(cat "$E2E_ERR")"
    e2e_note "$1: ended with status 0"
}

open_dialog() {
    dialog=$(e2e_open_dialog "$main")
}

# Empty fields: the alert over the dialog.
open_alert() {
    xdotool key Tab BackSpace BackSpace Tab BackSpace BackSpace Return
    alert=$(e2e_wait_for_input_window "Alert")
    e2e_wait_for_pixel "$alert" 2 2 "192 192 192"
}

# The manager's frame is at least as large as the window it holds.
frame_holds() {
    local w h fw fh
    read -r w h < <(e2e_size_of "$1")
    read -r fw fh < <(e2e_size_of "$(e2e_frame_of "$1")")
    ((fw >= w && fh >= h))
}

# The main window takes input again, and the focus: a click on "Generate" opens the dialog,
# and Alt+F4 closes it.
expect_main_usable() {
    e2e_poll "the focus back on the main window ($1)" e2e_focused "$main"
    open_dialog
    xdotool key alt+F4
    e2e_poll "Alt+F4 to close the dialog ($1)" e2e_gone "$dialog"
    e2e_note "$1: the main window takes input again"
}

open_list() {
    xdotool key alt+Down
    list=$(e2e_wait_for_list)
}

# ---- The main window destroyed ---------------------------------------------------------------

# Only the server can say so: a destruction another client made up changes nothing.
start
"$flood" "$main" 1 d 0 0 || e2e_fail "sending a made-up destruction"
e2e_sync "$main"
kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "a made-up destruction ended the program"
expect_main_usable "a made-up destruction"
xdotool windowclose "$main"
expect_exit_0 "main window destroyed while idle"

start
open_dialog
xdotool windowclose "$main"
expect_exit_0 "main window destroyed with the dialog open"

start
e2e_generate "$main" 0 3 3
e2e_click "$main" 310 30
e2e_wait_for_pixel "$main" 30 70 "0 0 255" # the start cell is marked: the walk is under way
xdotool windowclose "$main"
expect_exit_0 "main window destroyed during an animated solve"

# ---- The dialog and the alert destroyed or unmapped -------------------------------------------

start
e2e_generate "$main" 0 3 3
e2e_grab "$main" "$E2E_TMP/maze.ppm"
for how in windowclose windowunmap; do
    open_dialog
    xdotool "$how" "$dialog"
    expect_main_usable "dialog: $how"
    e2e_poll "the maze as it was ($how)" e2e_same_picture "$main" "$E2E_TMP/maze.ppm"

    # The dialog takes input again once its alert is gone: Alt+F4 cancels it.
    open_dialog
    open_alert
    xdotool "$how" "$alert"
    e2e_poll "the focus back on the dialog (alert: $how)" e2e_focused "$dialog"
    xdotool key alt+F4
    e2e_poll "Alt+F4 to close the dialog after the alert ($how)" e2e_gone "$dialog"
    expect_main_usable "alert: $how"

    # Both gone at once: the dialog, disabled under the alert, ends with it.
    open_dialog
    open_alert
    xdotool "$how" "$dialog"
    e2e_sync "$main"
    xdotool "$how" "$alert"
    e2e_poll "the dialog to end with its alert ($how)" e2e_gone "$dialog"
    expect_main_usable "dialog, then alert: $how"
done

# ---- The main window unmapped ---------------------------------------------------------------

xdotool windowunmap "$main"
e2e_poll "the main window back on the screen" e2e_wait_for_window "Wendlow" >/dev/null
e2e_poll "the maze shown again" e2e_same_picture "$main" "$E2E_TMP/maze.ppm"
expect_main_usable "main window unmapped"

if [ -n "${E2E_WM:-}" ]; then
    # An iconified window is unmapped too, and must stay so.
    xdotool windowminimize "$main"
    e2e_poll "the main window to iconify" e2e_gone "$main"
    e2e_sync "$main"
    e2e_gone "$main" || e2e_fail "the iconified main window came back by itself"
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
e2e_sync "$main"
e2e_list_is_open || e2e_fail "the drop-down list closed on a close request"
xdotool key Escape
e2e_poll "Escape to close the list" e2e_no_open_list
open_list
e2e_note "list: a close request left it working"
# Destroyed or unmapped, the popup takes the list with it, selection unchanged: F4 opens it
# again (the keyboard is no longer grabbed, so keys go to the dialog's window).
for how in windowclose windowunmap; do
    xdotool key Down # moves the list's highlight only
    xdotool "$how" "$list"
    e2e_poll "the list to close ($how)" e2e_no_open_list
    e2e_poll "the dialog as before the list ($how)" e2e_same_picture "$dialog" "$E2E_TMP/closed.ppm"
    xdotool windowfocus --sync "$dialog" 2>/dev/null || true
    xdotool key F4
    list=$(e2e_wait_for_list)
    e2e_note "list: $how closed it cleanly"
done
xdotool key Escape
e2e_poll "Escape to close the list" e2e_no_open_list
xdotool key alt+F4
e2e_poll "Alt+F4 to close the dialog" e2e_gone "$dialog"

# ---- A flood of input during an animated solve ----------------------------------------------

# Motion merges into one, keys are bounded, buttons are all kept (on the background, where they
# do nothing). A click on "Generate" and the close request that come after the flood must still
# be answered once the walk ends. (bench/flood_memory.sh measures the memory this takes.)
e2e_generate "$main" 0 5 5
e2e_click "$main" 310 30
e2e_wait_for_pixel "$main" 30 70 "0 0 255" # the start cell is marked: the walk is under way
"$flood" "$main" 200000 mkm 400 200 || e2e_fail "the flood of motion and keys"
"$flood" "$main" 500 mb 5 250 || e2e_fail "the flood of buttons"
e2e_click "$main" 70 30
dialog=$(E2E_TIMEOUT=30 e2e_wait_for_input_window "Create Maze")
xdotool key alt+F4
e2e_poll "the dialog to close after the flood" e2e_gone "$dialog"
"$closeRequest" "$main"
expect_exit_0 "close request after a flood"
echo "outside clients (${E2E_WM:-no window manager}) passed"
