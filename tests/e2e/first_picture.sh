#!/usr/bin/env bash
# The main window and the Create Maze dialog appear with their whole picture: read the moment
# each is mapped, with the server held, it is already what it shows a second later (the window
# is not mapped first and painted after). At scale 1 with MIT-SHM, where the picture is a short
# request sent with the map; without a window manager, whose redirected map comes before the
# program's first picture can.
# usage: first_picture.sh WENDLOW FIRST_PICTURE
set -euo pipefail
wendlow=$1
first_picture=$2
here=$(dirname "$0")
. "$here/lib.sh"
e2e_require_xvfb
e2e_start_xvfb 1024x768x24

"$first_picture" Wendlow "$wendlow" >"$E2E_TMP/main.pid" 2>"$E2E_TMP/main.err" ||
    e2e_fail "main window: $(cat "$E2E_TMP/main.err")"
E2E_PIDS+=("$(cat "$E2E_TMP/main.pid")")
e2e_note "the main window showed its whole picture when mapped"

main=$(e2e_wait_for_window "Wendlow")
"$first_picture" "Create Maze" xdotool mousemove --window "$main" "$(e2e_at 70)" "$(e2e_at 30)" \
    click 1 >/dev/null 2>"$E2E_TMP/dialog.err" || e2e_fail "dialog: $(cat "$E2E_TMP/dialog.err")"
e2e_note "the dialog showed its whole picture when mapped"
