#!/usr/bin/env bash
# The window part under a window manager: the manager's close (WM_DELETE_WINDOW) arrives as
# WM_CLOSE and ends the program with 0, and the shown window has the keyboard focus.
# usage: window_manager.sh PROBE
set -euo pipefail
probe=$1
. "$(dirname "$0")/lib.sh"
e2e_require_xvfb
e2e_start_xvfb 800x600x24
e2e_start_openbox

e2e_start "$probe"
id=$(e2e_wait_for_window "Wendlow Probe")
e2e_wait_for_pixel "$id" 60 35 "255 0 0"
e2e_poll "the keyboard focus on the new window" e2e_focused "$id"
xdotool key x
e2e_wait_for_output '^char x$'

xdotool windowactivate --sync "$id" key alt+F4
e2e_expect_exit "$E2E_PID" 0 "the manager's close"
grep -q '^close$' "$E2E_OUT" || e2e_fail "no WM_CLOSE"
echo "window manager passed"
