#!/usr/bin/env bash
# The pointer over every window of the real program (main window, dialog, drop-down list, alert)
# is the arrow of its class, not the server's default cross: from the cursor theme, and from the
# core cursor font when no theme is found.
# usage: cursor.sh WENDLOW POINTER_SHAPE
set -euo pipefail
wendlow=$1
shape=$2
here=$(dirname "$0")
. "$here/lib.sh"
e2e_require_xvfb
e2e_start_xvfb 1024x768x24

xdotool mousemove 1000 700
cross=$("$shape")
e2e_arrow_hotspot "$cross" && e2e_fail "the root's cursor already looks like an arrow: $cross"

# Moves the pointer over a window and expects the arrow there.
expect_arrow_over() {
    local what=$1 id=$2 seen
    xdotool mousemove --window "$id" 5 5
    e2e_poll "the pointer over the $what" sh -c "[ \"\$('$shape')\" != '$cross' ]"
    seen=$("$shape")
    e2e_arrow_hotspot "$seen" || e2e_fail "over the $what the pointer is $seen"
    e2e_note "over the $what: $seen (root: $cross)"
}

for theme in on off; do
    if [ "$theme" = off ]; then
        e2e_start env XCURSOR_PATH=/nonexistent "$wendlow"
    else
        e2e_start "$wendlow"
    fi
    main=$(e2e_wait_for_main)
    expect_arrow_over "main window (theme $theme)" "$main"
    dialog=$(e2e_open_dialog "$main")
    expect_arrow_over "dialog (theme $theme)" "$dialog"
    e2e_click "$dialog" 150 14
    list=$(e2e_wait_for_list)
    expect_arrow_over "drop-down list (theme $theme)" "$list"
    xdotool key Escape
    e2e_poll "the drop-down list to close" e2e_gone "$list"
    xdotool key Return
    alert=$(e2e_wait_for_input_window "Alert")
    expect_arrow_over "alert (theme $theme)" "$alert"
    xdotool key Return
    e2e_poll "the alert to close" e2e_gone "$alert"
    xdotool mousemove 1000 700
    kill -TERM "$E2E_PID"
    e2e_expect_exit "$E2E_PID" 0 "SIGTERM (theme $theme)"
done
