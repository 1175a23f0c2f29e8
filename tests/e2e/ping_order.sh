#!/usr/bin/env bash
# The program answers a window manager's ping only once it has handled the input sent before
# it (tests/e2e/ping_order.py): the sync the monkey and e2e_sync rely on.
# usage: ping_order.sh WENDLOW
set -euo pipefail
wendlow=$1
here=$(dirname "$0")
. "$here/lib.sh"
e2e_require_xvfb
e2e_start_xvfb 1024x768x24
e2e_start "$wendlow"
main=$(e2e_wait_for_main)
python3 "$here/ping_order.py" 40
e2e_close_main "Alt+F4 on the main window" "$main"
