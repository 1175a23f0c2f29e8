#!/usr/bin/env bash
# The real program natively on a Wayland compositor (weston), driven like a user: Generate
# through the dialog with the keyboard, Solve, the alert, the list opened and chosen with the
# mouse and closed by a click elsewhere, Solve Visually with its steps reaching the screen one
# by one, SIGTERM during a walk, and the compositor going away. Every maze picture is checked
# against the board maze-dump prints for the same seed and actions, as the X11 round checks its
# pictures, so the two builds show the same mazes pixel for pixel. With E2E_SCALE=2, weston's
# output is at scale 2 and every program pixel must be a 2 x 2 block.
# usage: wayland_round.sh WENDLOW MAZE_DUMP
set -euo pipefail
wendlow=$1
dump=$2
here=$(dirname "$0")
. "$here/lib.sh"
. "$here/wayland_lib.sh"
wl_start_weston

# The requests the program sends, with their times: which toplevels it made, with which parent,
# and when it committed its pictures.
export WAYLAND_DEBUG=1
seed=20261222
e2e_start_seeded "$seed" "$wendlow"
program=$E2E_PID
log=$E2E_ERR
wl_wait_for_main
wl_grab_main "$E2E_TMP/empty.ppm"
python3 "$here/check_maze_picture.py" --empty "$E2E_TMP/empty.ppm"

# The protocol id of the n-th toplevel titled TITLE, once it was made.
toplevel_id() {
    grep -o "xdg_toplevel@[0-9]*\.set_title(\"$1\")" "$log" | sed -n "${2}p" | sed 's/.*@\([0-9]*\)\..*/\1/'
}
_has_toplevel() { [ -n "$(toplevel_id "$1" "$2")" ]; }
# Ids are reused once destroyed (a second dialog may get the first one's): what is looked for
# about a toplevel comes after the last time that id was given the title.
_since_title() { tac "$log" | sed -n "1,/xdg_toplevel@$1\.set_title(\"$2\")/p" | grep -q "$3"; }
# Waits for the compositor's first configure of the toplevel, which comes after all the program
# sent in making it (its parent, its size); prints its id.
_configured() {
    local id
    id=$(toplevel_id "$1" "$2") && [ -n "$id" ] && _since_title "$id" "$1" "xdg_toplevel@$id\.configure("
}
wait_for_toplevel() {
    e2e_poll "toplevel '$1' number $2" _configured "$1" "$2"
    toplevel_id "$1" "$2"
}
_toplevel_destroyed() { _since_title "$1" "$2" "xdg_toplevel@$1\.destroy()"; }
wait_until_closed() { e2e_poll "toplevel '$2' to close" _toplevel_destroyed "$1" "$2"; }
parent_of() { grep -o "xdg_toplevel@$1\.set_parent(xdg_toplevel@[0-9]*)" "$log" | tail -n1 | sed 's/.*(xdg_toplevel@\([0-9]*\))/\1/'; }

# weston 10 draws no title bars: the layer draws its own, a subsurface above each toplevel, whose
# window geometry then begins at the bar's top.
bar=0
grep -q "wl_subcompositor@[0-9]*\.get_subsurface(" "$log" && bar=19
# Where the kiosk shell put the client area of toplevel ID (TITLE), in output pixels: centred on
# the output (weston 10 centres the toplevel's main surface, the bar above it left out). Sets
# toplevelX, toplevelY.
toplevel_place() {
    local size width height
    size=$(sed -n "/xdg_toplevel@$1\.set_title(\"$2\")/,\$p" "$log" |
        grep -o "xdg_toplevel@$1\.set_min_size([0-9]*, [0-9]*)" | head -n1 | grep -o '[0-9]*, [0-9]*')
    width=${size%,*}
    height=${size#*, }
    dialogWidth=$width
    toplevelX=$(((1100 / E2E_SCALE - width) / 2 * E2E_SCALE))
    toplevelY=$(((700 / E2E_SCALE - height) / 2 * E2E_SCALE))
}
dialog_click() {
    xdotool mousemove --window "$WL_OUTPUT" $((toplevelX + $(e2e_at "$1"))) \
        $((toplevelY + $(e2e_at "$2"))) click 1
}
# A click on the dialog's first label, which does nothing but give the dialog the keyboard:
# weston's kiosk shell gives it to no window when a dialog's alert closes.
focus_dialog() { dialog_click 10 8; }

main=$(toplevel_id "Wendlow" 1)

# Generate: Subdivision (one Down from Binary), 10 x 5, with the keyboard.
wl_first_click 70 30 "the dialog" _has_toplevel "Create Maze" 1
dialog=$(wait_for_toplevel "Create Maze" 1)
[ "$(parent_of "$dialog")" = "$main" ] || e2e_fail "the dialog's parent is not the main window"
xdotool key Down Tab 1 0 Tab 5 Return
wait_until_closed "$dialog" "Create Maze"
wl_wait_for_main_pixel 220 160 "0 0 0" # the bottom-right corner of a 10 x 5 maze
"$dump" "$seed" gen:1:10x5 >"$E2E_TMP/step1.txt"
wl_grab_main "$E2E_TMP/step1.ppm"
python3 "$here/check_maze_picture.py" "$E2E_TMP/step1.ppm" "$E2E_TMP/step1.txt"

# Solve: the top-left cell gets its blue dot at once.
wl_click 190 30
wl_wait_for_main_pixel 30 70 "0 0 255"
"$dump" "$seed" gen:1:10x5 solve >"$E2E_TMP/step2.txt"
wl_grab_main "$E2E_TMP/step2.ppm"
python3 "$here/check_maze_picture.py" "$E2E_TMP/step2.ppm" "$E2E_TMP/step2.txt"

# An invalid size brings the alert, a toplevel whose parent is the dialog; Enter closes it, and
# Cancel the dialog, which leaves the maze as it was.
wl_click 70 30
dialog=$(wait_for_toplevel "Create Maze" 2)
xdotool key Tab 2 Tab 3 Return
alert=$(wait_for_toplevel "Alert" 1)
[ "$(parent_of "$alert")" = "$dialog" ] || e2e_fail "the alert's parent is not the dialog"
xdotool key Return
wait_until_closed "$alert" "Alert"
toplevel_place "$dialog" "Create Maze"
focus_dialog
xdotool key Escape
xdotool key Tab Tab Return # from the height field: Ok, Cancel; Enter on the focused Cancel
wait_until_closed "$dialog" "Create Maze"
# Escape did not close it: the Return came to the dialog after the Escape, and before its end.
awk -v end="xdg_toplevel@$dialog.destroy()" '
    /wl_keyboard@[0-9]+\.key\([0-9]+, [0-9]+, 1, 1\)/ { escape = NR; returned = 0 }
    escape && /wl_keyboard@[0-9]+\.key\([0-9]+, [0-9]+, 28, 1\)/ { returned = 1 }
    index($0, end) { closedAfterReturn = returned }
    END { exit closedAfterReturn ? 0 : 1 }' "$log" || e2e_fail "Escape closed the dialog"
wl_grab_main "$E2E_TMP/step3.ppm"
python3 "$here/check_maze_picture.py" "$E2E_TMP/step3.ppm" "$E2E_TMP/step2.txt"

if ((bar > 0)); then
    # The layer's title bar: a press on the caption asks the compositor to move the window, the
    # dialog's close box closes it with the maze unchanged.
    xdotool mousemove --window "$WL_OUTPUT" $((WL_MAIN_X + $(e2e_at 100))) \
        $((WL_MAIN_Y - $(e2e_at 9))) mousedown 1 mousemove_relative 5 5 mouseup 1
    e2e_poll "a move of the main window" grep -q "xdg_toplevel@$main\.move(" "$log"
    wl_click 70 30
    dialog=$(wait_for_toplevel "Create Maze" 3)
    toplevel_place "$dialog" "Create Maze"
    dialog_click $((dialogWidth - 9)) $((-bar / 2)) # the close box, right in the bar
    wait_until_closed "$dialog" "Create Maze"
    wl_grab_main "$E2E_TMP/step3.ppm"
    python3 "$here/check_maze_picture.py" "$E2E_TMP/step3.ppm" "$E2E_TMP/step2.txt"
fi
dialogs=$(grep -c 'set_title("Create Maze")' "$log")

# The list, with the mouse. The kiosk shell centres the dialog on the output; the list is a
# popup placed where the layer puts it, below the combo box at (150, 14) of the dialog.
wl_click 70 30
dialog=$(wait_for_toplevel "Create Maze" $((dialogs + 1)))
toplevel_place "$dialog" "Create Maze"
dialog_click 150 14
e2e_poll "the list to open" sh -c "[ \$(grep -c '\.get_popup(' '$log') -ge 1 ]"
e2e_poll "the list's grab" grep -q "xdg_popup@[0-9]*\.grab(" "$log"
# Exactly below the combo box: its anchor is the list's top-left corner in the dialog's window
# geometry.
anchor=$(grep -o "xdg_positioner@[0-9]*\.set_anchor_rect([0-9-]*, [0-9-]*, 1, 1)" "$log" | tail -n1 |
    grep -o '([0-9-]*, [0-9-]*' | tr -d '(')
listX=${anchor%,*}
listY=$((${anchor#*, } - bar))
listSize=$(grep -o "xdg_positioner@[0-9]*\.set_size([0-9]*, [0-9]*)" "$log" | tail -n1 |
    grep -o '([0-9]*, [0-9]*' | tr -d '(')
listHeight=${listSize#*, }
# The second of the five entries: Subdivision.
dialog_click $((listX + 10)) $((listY + listHeight * 3 / 10))
e2e_poll "the list to close" sh -c "[ \$(grep -c 'xdg_popup@[0-9]*\.destroy()' '$log') -ge 1 ]"
# Open again and click outside every window of the program: the compositor ends the popup
# (popup_done), and the choice stays as it was.
dialog_click 150 14
e2e_poll "the list to open again" sh -c "[ \$(grep -c 'xdg_popup@[0-9]*\.grab(' '$log') -ge 2 ]"
xdotool key Down
xdotool mousemove --window "$WL_OUTPUT" 2 2 click 1
e2e_poll "the compositor to end the list" grep -q "xdg_popup@[0-9]*\.popup_done()" "$log"
e2e_poll "the list to close again" sh -c "[ \$(grep -c 'xdg_popup@[0-9]*\.destroy()' '$log') -ge 2 ]"
focus_dialog
xdotool key Tab 4 Tab 3 Return # from the list: width 4, height 3
wait_until_closed "$dialog" "Create Maze"
wl_wait_for_main_pixel 220 160 "192 192 192" # the 10 x 5 maze's corner gone
wl_wait_for_main_pixel 100 120 "0 0 0"       # the bottom-right corner of a 4 x 3 maze
"$dump" "$seed" gen:1:10x5 solve gen:1:4x3 >"$E2E_TMP/step4.txt"
wl_grab_main "$E2E_TMP/step4.ppm"
python3 "$here/check_maze_picture.py" "$E2E_TMP/step4.ppm" "$E2E_TMP/step4.txt"

# Solve Visually: each step is committed on its own as the walk makes it, and the marker ends
# on the goal; the pictures between are seen one by one.
# The output is recorded as fast as xwd reads it while the walk runs (each new picture kept);
# the pictures are looked at once the walk is over, so that a slow machine misses none.
commits_before=$(grep -c "wl_surface@[0-9]*\.commit()" "$log")
xdotool mousemove --window "$WL_OUTPUT" 1 1
frames=$E2E_TMP/frames
mkdir "$frames"
(
    declare -A kept=()
    n=0
    while [ ! -e "$frames/stop" ]; do
        xwd -silent -id "$WL_OUTPUT" >"$frames/next" || break
        sum=$(md5sum <"$frames/next" | cut -c1-32)
        [ -n "${kept[$sum]:-}" ] && continue
        kept[$sum]=1
        mv "$frames/next" "$frames/$((n += 1)).xwd"
    done
) &
recorder=$!
E2E_PIDS+=("$recorder")
wl_click 310 30
xdotool mousemove --window "$WL_OUTPUT" 1 1
finished() {
    _wl_cut_main "$E2E_TMP/walk.ppm" 2>/dev/null &&
        [ "$(e2e_pixel "$E2E_TMP/walk.ppm" 90 110)" = "0 0 0" ] # the marker on (4, 3)
}
E2E_TIMEOUT=60 e2e_poll "the walk to end on the goal" finished
touch "$frames/stop"
wait "$recorder" || true
# The distinct pictures of the maze area (20, 60, 441 x 201): the walk's steps.
for frame in "$frames"/*.xwd; do
    convert "xwd:$frame" "ppm:$frame.ppm" &&
        python3 "$here/compositor_window.py" cut "$frame.ppm" "$WL_MAIN_X" "$WL_MAIN_Y" \
            "$(e2e_at $WL_MAIN_WIDTH)" "$(e2e_at $WL_MAIN_HEIGHT)" "$E2E_SCALE" \
            "$frame.main.ppm" 2>/dev/null || true
done
seen=$(python3 - "$here" "$frames" <<'PY'
import glob, sys
sys.dont_write_bytecode = True
sys.path.insert(0, sys.argv[1])
from check_maze_picture import read_ppm
areas = set()
for path in glob.glob(sys.argv[2] + "/*.main.ppm"):
    width, _, pixels = read_ppm(path)
    areas.add(b"".join(pixels[(y * width + 20) * 3:(y * width + 461) * 3] for y in range(60, 261)))
print(len(areas))
PY
)
"$dump" "$seed" gen:1:10x5 solve gen:1:4x3 solve >"$E2E_TMP/step5.txt"
wl_grab_main "$E2E_TMP/walk.ppm"
python3 "$here/check_maze_picture.py" --marker 4,3 "$E2E_TMP/walk.ppm" "$E2E_TMP/step5.txt"
((seen >= 3)) || e2e_fail "only $seen distinct pictures of the maze seen during the walk"
# The steps' commits, 350 ms apart: none held back and sent together with the next.
sed -n "$((commits_before + 1)),\$p" <(grep "wl_surface@[0-9]*\.commit()" "$log") |
    sed 's/^\[ *\([0-9.]*\)\].*/\1/' | python3 -c '
import sys
times = [float(t) for t in sys.stdin]
gaps = [b - a for a, b in zip(times, times[1:])]
steps = [g for g in gaps if g > 100]
if len(steps) < 4 or min(steps) < 300:
    sys.exit(f"the walk was not committed step by step: gaps {gaps}")
print(f"e2e: {len(steps) + 1} steps committed, {min(steps):.0f} to {max(steps):.0f} ms apart")
'
e2e_note "$seen distinct pictures of the maze seen during the walk"
# No buffer attached again before the compositor released it: the picture drawn since went into
# another one. weston keeps a surface's buffer until the next is attached, so every step of the
# walk needs a second buffer. Ids come back once destroyed, and a new buffer is free.
python3 - "$log" <<'PY' || e2e_fail "a buffer was attached again before its release"
import re, sys
busy, attaches, reused = set(), 0, []
for line in open(sys.argv[1], errors="replace"):
    if m := re.search(r"-> wl_shm_pool@\d+\.create_buffer\(new id wl_buffer@(\d+)", line):
        busy.discard(m[1])
    elif m := re.search(r"-> wl_surface@\d+\.attach\(wl_buffer@(\d+)", line):
        attaches += 1
        if m[1] in busy:
            reused.append(line.strip())
        busy.add(m[1])
    elif m := re.search(r"\] wl_buffer@(\d+)\.release\(\)", line):
        busy.discard(m[1])
if reused or attaches < 5:
    sys.exit(f"{attaches} attaches; again while held: {reused[:3]}")
print(f"e2e: {attaches} attaches, each of a buffer the compositor had let go")
PY

# SIGTERM during a walk (Solve Visually again, which first clears the marker from the goal):
# status 0, the rest of the walk not drawn.
wl_click 310 30
xdotool mousemove --window "$WL_OUTPUT" 1 1
# Read at once, not until two readings agree: the walk changes the picture every 350 ms.
walk_restarted() {
    _wl_cut_main "$E2E_TMP/walk.ppm" 2>/dev/null && [ "$(e2e_pixel "$E2E_TMP/walk.ppm" 90 110)" != "0 0 0" ]
}
e2e_poll "the second walk to start" walk_restarted
lines_before=$(wc -l <"$log")
kill -TERM "$program"
asked=$(date +%s%N)
e2e_wait_for_exit "$program"
took=$((($(date +%s%N) - asked) / 1000000))
[ "$E2E_STATUS" = 0 ] || e2e_fail "SIGTERM during the walk: status $E2E_STATUS"
# The walk had steps left: they come without their pauses. How fast the end comes is for
# bench/close_latency.sh to measure.
python3 "$here/walk_cut_short.py" "$log" "$lines_before" "SIGTERM during the walk" ||
    e2e_fail "SIGTERM during the walk did not cut the walk short"
e2e_note "SIGTERM during the walk ended the program in $took ms"

# Only WAYLAND_DISPLAY, no DISPLAY and nothing forced: the program chooses Wayland itself. Its
# close box (in the layer's own title bar) ends it with status 0; then the compositor goes away
# under the next one: one line, status 1.
unset WAYLAND_DEBUG WENDLOW_BACKEND
if ((bar > 0)); then
    e2e_start env -u DISPLAY "$wendlow"
    program=$E2E_PID
    wl_wait_for_main
    _program_ended() { ! kill -0 "$program" 2>/dev/null; }
    wl_first_click $((WL_MAIN_WIDTH - 9)) -9 "the close box to end the program" _program_ended
    e2e_wait_for_exit "$program"
    [ "$E2E_STATUS" = 0 ] || e2e_fail "the close box: status $E2E_STATUS"
fi
e2e_start env -u DISPLAY "$wendlow"
program=$E2E_PID
wl_wait_for_main
kill -KILL "$WL_WESTON_PID"
e2e_wait_for_exit "$program"
[ "$E2E_STATUS" = 1 ] || e2e_fail "the compositor gone: status $E2E_STATUS"
[ "$(wc -l <"$E2E_ERR")" = 1 ] || e2e_fail "the compositor gone: not one line: $(cat "$E2E_ERR")"
grep -q "Wayland compositor" "$E2E_ERR" || e2e_fail "the line does not say what went: $(cat "$E2E_ERR")"
e2e_note "Wayland round passed at scale $E2E_SCALE"
