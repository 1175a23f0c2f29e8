#!/usr/bin/env bash
# The real program on a real X server, driven like a user: Generate through the dialog with the
# keyboard, Solve, a second Generate, Solve Visually, the alert, Escape, Cancel, Alt+F4, and the
# close at the end. Every maze picture is compared with the board maze-dump prints for the same
# seed and the same actions on one random stream.
# With E2E_SCALE=2 the same round runs on a desktop at twice the resolution (tests/e2e/lib.sh);
# with E2E_WM=openbox, under a window manager, which holds windows to their size hints.
# usage: program_round.sh WENDLOW MAZE_DUMP
set -euo pipefail
wendlow=$1
dump=$2
here=$(dirname "$0")
. "$here/lib.sh"
e2e_require_xvfb
e2e_start_xvfb 1024x768x24
e2e_start_wm_if_asked

# A fixed seed needs the random device replaced by a 4-byte file, in a private mount namespace.
seed=20261222
e2e_start_seeded "$seed" "$wendlow"
main=$(e2e_wait_for_main)
size=$(e2e_size_of "$main")
[ "$size" = "$(e2e_at 479) $(e2e_at 275)" ] || e2e_fail "the client area is $size at scale $E2E_SCALE"

# The button face is painted and there is no maze yet.
e2e_grab "$main" "$E2E_TMP/empty.ppm"
python3 "$here/check_maze_picture.py" --empty "$E2E_TMP/empty.ppm"

# Generate: Subdivision (one Down from Binary), 10 x 5.
dialog=$(e2e_open_dialog "$main")
xdotool key Down Tab 1 0 Tab 5 Return
e2e_wait_for_pixel "$main" 220 160 "0 0 0" # the bottom-right corner of a 10 x 5 maze
"$dump" "$seed" gen:1:10x5 >"$E2E_TMP/step1.txt"
e2e_grab "$main" "$E2E_TMP/step1.ppm"
python3 "$here/check_maze_picture.py" "$E2E_TMP/step1.ppm" "$E2E_TMP/step1.txt"

# Solve: the top-left cell gets its blue dot at once.
e2e_click "$main" 190 30
e2e_wait_for_pixel "$main" 30 70 "0 0 255"
"$dump" "$seed" gen:1:10x5 solve >"$E2E_TMP/step2.txt"
e2e_grab "$main" "$E2E_TMP/step2.ppm"
python3 "$here/check_maze_picture.py" "$E2E_TMP/step2.ppm" "$E2E_TMP/step2.txt"

# An invalid size brings the alert; the dialog stays open with its fields; Escape does not close
# it; Cancel does and leaves the maze as it was.
dialog=$(e2e_open_dialog "$main")
xdotool key Tab 2 Tab 3 Return
alert=$(e2e_wait_for_input_window "Alert")
xdotool key Return
e2e_poll "the alert to close" e2e_gone "$alert"
e2e_poll "the focus back on the dialog" e2e_focused "$dialog"
xdotool key Escape
e2e_sync "$dialog"
e2e_viewable "$dialog" || e2e_fail "Escape closed the dialog"
xdotool key Tab Tab Return # from the height field: Ok, Cancel; Enter on the focused Cancel
e2e_poll "the dialog to close" e2e_gone "$dialog"
e2e_wait_for_pixel "$main" 30 70 "0 0 255"
e2e_grab "$main" "$E2E_TMP/step3.ppm"
python3 "$here/check_maze_picture.py" "$E2E_TMP/step3.ppm" "$E2E_TMP/step2.txt"

# Alt+F4 on the dialog closes it with no change either.
dialog=$(e2e_open_dialog "$main")
xdotool key alt+F4
e2e_poll "the dialog to close" e2e_gone "$dialog"

# A second maze on the same stream: Kruskal's, 3 x 3, then the animated solve, whose marker ends
# on the goal.
dialog=$(e2e_open_dialog "$main")
xdotool key Down Down Down Down Tab 3 Tab 3 Return
e2e_wait_for_pixel "$main" 300 160 "192 192 192" # the larger maze is cleared
e2e_click "$main" 310 30
E2E_TIMEOUT=60 e2e_wait_for_pixel "$main" 70 110 "0 0 0" # the marker on (3, 3)
"$dump" "$seed" gen:1:10x5 solve gen:4:3x3 solve >"$E2E_TMP/step4.txt"
e2e_grab "$main" "$E2E_TMP/step4.ppm"
python3 "$here/check_maze_picture.py" --marker 3,3 "$E2E_TMP/step4.ppm" "$E2E_TMP/step4.txt"

# Alt+F4 on the main window ends the program with status 0.
e2e_close_main "Alt+F4 on the main window" "$main"
e2e_note "program round passed"
