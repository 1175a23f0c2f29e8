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

list_is_open() { e2e_open_list >/dev/null; }
no_open_list() { ! list_is_open; }
same_picture() { e2e_grab "$1" "$E2E_TMP/now.ppm" 2>/dev/null && cmp -s "$E2E_TMP/now.ppm" "$2"; }

e2e_start "$wendlow"
program=$E2E_PID
main=$(e2e_wait_for_window "Wendlow")
e2e_wait_for_pixel "$main" 25 25 "192 192 192"
xdotool mousemove --window "$main" "$(e2e_at 70)" "$(e2e_at 30)" click 1
dialog=$(e2e_wait_for_window "Create Maze")
e2e_grab "$dialog" "$E2E_TMP/binary.ppm"

# Open the list and give the focus to another client's window: Down and Enter still reach the
# list, which chooses the second entry.
xdotool mousemove --window "$dialog" "$(e2e_at 150)" "$(e2e_at 14)" click 1
e2e_poll "the list to open" list_is_open
e2e_start xlogo -geometry 100x100+900+600
logo=$(e2e_wait_for_window "xlogo")
xdotool windowfocus "$logo"
e2e_poll "the other window to have the focus" sh -c "[ \"\$(xdotool getwindowfocus)\" = $logo ]"
xdotool key Down Return
e2e_poll "the list to close" no_open_list
same_picture "$dialog" "$E2E_TMP/binary.ppm" && e2e_fail "Down and Enter in the open list chose nothing"
e2e_grab "$dialog" "$E2E_TMP/second.ppm"

# Open it again, move down, and click outside every program window: closed, nothing chosen.
xdotool mousemove --window "$dialog" "$(e2e_at 150)" "$(e2e_at 14)" click 1
e2e_poll "the list to open" list_is_open
list=$(e2e_open_list)
e2e_grab "$list" "$E2E_TMP/list-before.ppm"
xdotool key Down
changed() { e2e_grab "$1" "$E2E_TMP/now.ppm" 2>/dev/null && ! cmp -s "$E2E_TMP/now.ppm" "$2"; }
e2e_poll "the open list to follow the key" changed "$list" "$E2E_TMP/list-before.ppm"
xdotool mousemove 1010 750 click 1 # on the root window
e2e_poll "the list to close" no_open_list
e2e_poll "the dialog to show the entry chosen before" same_picture "$dialog" "$E2E_TMP/second.ppm"
xwininfo -id "$dialog" | grep -q IsViewable || e2e_fail "the click outside closed the dialog"

# The dialog takes keys again: Cancel closes it.
xdotool windowfocus "$dialog"
xdotool key Tab Tab Tab Tab Return # from the list: width, height, Ok, Cancel
e2e_poll "the dialog to close" sh -c "! xwininfo -id $dialog 2>/dev/null | grep -q IsViewable"
kill -TERM "$program"
e2e_wait_for_exit "$program"
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS"
e2e_note "drop-down grab passed"
