#!/usr/bin/env bash
# The open drop-down list holds the pointer and keyboard grab: keys reach the list while it is
# open, and a click outside every program window closes it with the selection unchanged. Also
# at E2E_SCALE=2.
# usage: dropdown.sh WENDLOW
set -euo pipefail
wendlow=$1
here=$(dirname "$0")
. "$here/lib.sh"
e2e_require_xvfb
e2e_start_xvfb 1024x768x24

e2e_start "$wendlow"
program=$E2E_PID
main=$(e2e_wait_for_main)
dialog=$(e2e_open_dialog "$main")
e2e_grab "$dialog" "$E2E_TMP/binary.ppm"

# Open the list and give the focus to another client's window: Down and Enter still reach the
# list, which chooses the second entry.
e2e_click "$dialog" 150 14
e2e_poll "the list to open" e2e_list_is_open
e2e_start xlogo -geometry 100x100+900+600
logo=$(e2e_wait_for_window "xlogo")
xdotool windowfocus "$logo"
e2e_poll "the other window to have the focus" e2e_focused "$logo"
xdotool key Down Return
e2e_poll "the list to close" e2e_no_open_list
e2e_sync "$dialog" # the choice painted
e2e_same_picture "$dialog" "$E2E_TMP/binary.ppm" && e2e_fail "Down and Enter in the open list chose nothing"
e2e_grab "$dialog" "$E2E_TMP/second.ppm"

# Open it again, move down, and click outside every program window: closed, nothing chosen.
e2e_click "$dialog" 150 14
list=$(e2e_wait_for_list)
e2e_grab "$list" "$E2E_TMP/list-before.ppm"
xdotool key Down
e2e_poll "the open list to follow the key" e2e_new_picture "$list" "$E2E_TMP/list-before.ppm"
xdotool mousemove 1010 750 click 1 # on the root window
e2e_poll "the list to close" e2e_no_open_list
e2e_poll "the dialog to show the entry chosen before" e2e_same_picture "$dialog" "$E2E_TMP/second.ppm"
e2e_viewable "$dialog" || e2e_fail "the click outside closed the dialog"

# The dialog takes keys again: Cancel closes it.
xdotool windowfocus --sync "$dialog"
xdotool key Tab Tab Tab Tab Return # from the list: width, height, Ok, Cancel
e2e_poll "the dialog to close" e2e_gone "$dialog"
kill -TERM "$program"
e2e_expect_exit "$program" 0 "SIGTERM"
e2e_note "drop-down grab passed"
