#!/usr/bin/env bash
# The window part under a window manager: the manager's close (WM_DELETE_WINDOW) arrives as
# WM_CLOSE and ends the program with 0, and the shown window has the keyboard focus.
# usage: window_manager.sh PROBE
set -euo pipefail
probe=$1
. "$(dirname "$0")/lib.sh"
e2e_require_xvfb
if ! command -v openbox >/dev/null 2>&1; then
    echo "SKIP: openbox is not installed (scripts/deps --test installs it)"
    exit 77
fi
e2e_start_xvfb 800x600x24
# The manager runs its start-up command once it manages new windows; its properties on the
# root window come earlier than that.
openbox --sm-disable --startup "touch $E2E_TMP/managing" >"$E2E_TMP/openbox.log" 2>&1 &
E2E_PIDS+=("$!")
e2e_poll "the window manager" test -e "$E2E_TMP/managing"

e2e_start "$probe"
id=$(e2e_wait_for_window "Wendlow Probe")
e2e_wait_for_pixel "$id" 60 35 "255 0 0"
_focused() { [ "$(xdotool getwindowfocus)" = "$id" ]; }
e2e_poll "the keyboard focus on the new window" _focused
xdotool key x
e2e_wait_for_output '^char x$'

xdotool windowactivate --sync "$id" key alt+F4
e2e_wait_for_exit "$E2E_PID"
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS after the manager's close"
grep -q '^close$' "$E2E_OUT" || e2e_fail "no WM_CLOSE"
echo "window manager passed"
