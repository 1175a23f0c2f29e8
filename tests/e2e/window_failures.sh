#!/usr/bin/env bash
# The display failures: no display, a display without a 24/32-bit TrueColor visual, and a lost
# connection each give one line on standard error and exit status 1, never a crash or a hang.
# usage: window_failures.sh PROBE
set -euo pipefail
probe=$1
. "$(dirname "$0")/lib.sh"
e2e_require_xvfb

e2e_start env -u DISPLAY "$probe"
e2e_expect_one_line_and_status_1 "no display"

e2e_start_xvfb 800x600x16
e2e_start "$probe"
e2e_expect_one_line_and_status_1 "depth 16"
e2e_stop_xvfb

e2e_start_xvfb 800x600x24
e2e_start "$probe"
e2e_wait_for_window "Wendlow Probe" >/dev/null
e2e_stop_xvfb
e2e_expect_one_line_and_status_1 "lost connection"
echo "display failures passed"
