#!/usr/bin/env bash
# The real program under a window manager (openbox on Xvfb): the window icon and the manager's
# hints on the main window and the dialog, maximise refused for both, the modal dialog above its
# owner while the owner takes no clicks, Alt+F4 on the dialog leaving the maze as it was, the
# close box ending the program with 0, and pings answered all through a long animated solve.
# usage: desktop_wm.sh WENDLOW NET_WM_PING
set -euo pipefail
wendlow=$1
ping=$2
here=$(dirname "$0")
. "$here/lib.sh"
e2e_require_xvfb
e2e_start_xvfb 1024x768x24
e2e_start_openbox

# ---- Helpers ----------------------------------------------------------------------------------

# Height of the manager's title bar above the window.
title_height_of() {
    xprop -id "$1" -notype _NET_FRAME_EXTENTS | sed 's/.*= *//' | awk -F', *' '{print $3}'
}

# The icon must be the program's own, value for value (the manager puts a default one on a
# window that has none).
expect_icon() {
    xprop -id "$1" -notype -f _NET_WM_ICON 32c ' = $0+' _NET_WM_ICON >"$E2E_TMP/icon.txt"
    python3 -B "$here/../../data/icons/make_net_wm_icon.py" "$E2E_TMP/icon.cpp"
    python3 - "$E2E_TMP/icon.txt" "$E2E_TMP/icon.cpp" "$2" <<'EOF' ||
import re, sys
got_text, source, what = open(sys.argv[1]).read(), open(sys.argv[2]).read(), sys.argv[3]
if "=" not in got_text:
    sys.exit(f"{what}: no _NET_WM_ICON")
got = [int(v, 0) for v in got_text.split("=", 1)[1].split(",")]
want = [int(v, 16) for v in re.findall(r"0x([0-9a-fA-F]+)", source.split("{", 1)[1])]
sizes, at = [], 0
while at + 2 <= len(got):
    sizes.append(got[at])
    at += 2 + got[at] * got[at + 1]
if sizes != [16, 32, 48] or got != want:
    sys.exit(f"{what}: _NET_WM_ICON has {len(got)} values in sizes {sizes}, "
             f"not the {len(want)} of the program's 16, 32 and 48 pixel icons")
EOF
        e2e_fail "the icon of the $2"
}

# MWM function and decoration bits, and what each kind of window must and must not offer.
MWM_FUNCTIONS=1 MWM_DECORATIONS=2
F_ALL=1 F_RESIZE=2 F_MOVE=4 F_MINIMIZE=8 F_MAXIMIZE=16 F_CLOSE=32
D_ALL=1 D_RESIZEH=4 D_TITLE=8 D_MINIMIZE=32 D_MAXIMIZE=64
expect_hints() {
    local id=$1 what=$2 funcsOn=$3 funcsOff=$4 decorOn=$5 decorOff=$6 flags funcs decor
    read -r flags funcs decor < <(xprop -id "$id" -notype _MOTIF_WM_HINTS |
        sed 's/.*= *//' | awk -F', *' '{print $1, $2, $3}')
    [ -n "$decor" ] || e2e_fail "the $what has no _MOTIF_WM_HINTS"
    ((flags & MWM_FUNCTIONS && flags & MWM_DECORATIONS)) ||
        e2e_fail "the $what's _MOTIF_WM_HINTS leave functions or decorations to the manager"
    ((((funcs & funcsOn) == funcsOn) && ((funcs & funcsOff) == 0))) ||
        e2e_fail "the $what's MWM functions are $funcs"
    ((((decor & decorOn) == decorOn) && ((decor & decorOff) == 0))) ||
        e2e_fail "the $what's MWM decorations are $decor"

    # A fixed size: minimum = maximum = the window's size.
    local hints size
    hints=$(xprop -id "$id" WM_NORMAL_HINTS)
    size=$(e2e_size_of "$id" | sed 's/ / by /')
    grep -q "minimum size: $size\$" <<<"$hints" && grep -q "maximum size: $size\$" <<<"$hints" ||
        e2e_fail "the $what ($size) is not held to its size: $hints"

    # What the manager made of it.
    local allowed
    allowed=$(xprop -id "$id" _NET_WM_ALLOWED_ACTIONS)
    grep -q _NET_WM_ACTION_CLOSE <<<"$allowed" || e2e_fail "the manager offers no close: $allowed"
    if grep -qE '_NET_WM_ACTION_(MAXIMIZE|RESIZE)' <<<"$allowed"; then
        e2e_fail "the manager offers maximise or resize for the $what: $allowed"
    fi
}

# A maximise by request, and then one by a double click on the title bar, each leave the window
# as it was (checked one at a time: the double click toggles).
expect_unchanged() {
    local id=$1 what=$2 size=$3 frame=$4 frameSize=$5 how=$6
    e2e_wm_settle "$id"
    [ "$(e2e_size_of "$id")" = "$size" ] ||
        e2e_fail "$how: the $what went from $size to $(e2e_size_of "$id")"
    [ "$(e2e_size_of "$frame")" = "$frameSize" ] || e2e_fail "$how: the $what's frame changed size"
    if e2e_has_state "$id" MAXIMIZED; then e2e_fail "$how: the $what is maximised"; fi
}
expect_no_maximise() {
    local id=$1 what=$2 size frame frameSize x y w h top
    size=$(e2e_size_of "$id")
    frame=$(e2e_frame_of "$id")
    frameSize=$(e2e_size_of "$frame")
    wmctrl -i -r "$id" -b add,maximized_vert,maximized_horz
    expect_unchanged "$id" "$what" "$size" "$frame" "$frameSize" "a maximise request"
    read -r x y < <(e2e_place_of "$id")
    read -r w h <<<"$size"
    top=$(title_height_of "$id")
    xdotool mousemove $((x + w / 2)) $((y - top / 2)) click --repeat 2 --delay 60 1
    expect_unchanged "$id" "$what" "$size" "$frame" "$frameSize" "a double click on the title"
}

# ---- The main window --------------------------------------------------------------------------

e2e_start "$wendlow"
main=$(e2e_wait_for_main)
[ "$(e2e_size_of "$main")" = "479 275" ] || e2e_fail "the client area is $(e2e_size_of "$main")"
expect_icon "$main" "main window"
expect_hints "$main" "main window" $((F_MOVE | F_MINIMIZE | F_CLOSE)) \
    $((F_ALL | F_RESIZE | F_MAXIMIZE)) $((D_TITLE | D_MINIMIZE)) $((D_ALL | D_RESIZEH | D_MAXIMIZE))
grep -q _NET_WM_ACTION_MINIMIZE <(xprop -id "$main" _NET_WM_ALLOWED_ACTIONS) ||
    e2e_fail "the manager offers no minimise for the main window"
expect_no_maximise "$main" "main window"

# A 3 x 3 maze to keep an eye on.
e2e_generate "$main" 0 3 3
e2e_grab "$main" "$E2E_TMP/maze.ppm"

# ---- The dialog -------------------------------------------------------------------------------

dialog=$(e2e_open_dialog "$main")
expect_icon "$dialog" "dialog"
expect_hints "$dialog" "dialog" $((F_MOVE | F_CLOSE)) \
    $((F_ALL | F_RESIZE | F_MINIMIZE | F_MAXIMIZE)) $((D_TITLE)) \
    $((D_ALL | D_RESIZEH | D_MINIMIZE | D_MAXIMIZE))
xprop -id "$dialog" WM_TRANSIENT_FOR | grep -q "$(printf '0x%x' "$main")\$" ||
    e2e_fail "the dialog is not transient for the main window"
expect_no_maximise "$dialog" "dialog"
e2e_grab "$dialog" "$E2E_TMP/dialog.ppm"

# The dialog opens over the buttons; moved down over the maze area, it leaves Solve free to
# click. A click there goes nowhere: the dialog stays on top and keeps the focus, and the maze,
# once the dialog is gone, is the one from before.
read -r x y < <(e2e_place_of "$main")
wmctrl -i -r "$dialog" -e "0,$((x + 150)),$((y + 100)),-1,-1"
below_buttons() { read -r _ dialogY < <(e2e_place_of "$dialog") && ((dialogY >= y + 60)); }
e2e_poll "the dialog to move" below_buttons
e2e_poll "the dialog repainted where it went" e2e_same_picture "$dialog" "$E2E_TMP/dialog.ppm"
e2e_click "$main" 190 30
e2e_wm_settle "$main"
# The manager may pass the click's focus to the owner first; the program hands it back.
dialog_on_top() {
    local stacking
    stacking=$(xprop -root -notype _NET_CLIENT_LIST_STACKING | sed 's/.*# *//' | tr -d ' ')
    [ "$(awk -F, '{print $NF}' <<<"$stacking")" = "$(printf '0x%x' "$dialog")" ] &&
        [ "$(xdotool getactivewindow)" = "$dialog" ]
}
e2e_poll "the dialog on top, with the focus, after a click on its owner" dialog_on_top
# Nothing of the main window shows through the dialog's area of the screen.
e2e_same_picture "$dialog" "$E2E_TMP/dialog.ppm" || e2e_fail "the dialog is covered on the screen"

xdotool key alt+F4
e2e_poll "Alt+F4 to close the dialog" e2e_gone "$dialog"
e2e_poll "the maze from before the dialog" e2e_same_picture "$main" "$E2E_TMP/maze.ppm"
kill -0 "$E2E_PID" || e2e_fail "the program ended with the dialog"

# ---- The close box ----------------------------------------------------------------------------

read -r x y < <(e2e_place_of "$main")
top=$(title_height_of "$main")
xdotool mousemove $((x + 479 - 10)) $((y - top / 2)) click 1 # the rightmost button of the title
e2e_expect_exit "$E2E_PID" 0 "the close box"
e2e_note "close box passed"

# ---- Pings during a long animated solve -------------------------------------------------------

e2e_start "$wendlow"
main=$(e2e_wait_for_main)
e2e_generate "$main" 0 22 10
e2e_grab "$main" "$E2E_TMP/step.ppm"
e2e_click "$main" 310 30
# Each ping lands in another step of the animation, where the program sleeps.
for round in 1 2 3 4 5; do
    e2e_poll "the animation to take a step" e2e_new_picture "$main" "$E2E_TMP/step.ppm"
    cp "$E2E_TMP/now.ppm" "$E2E_TMP/step.ppm"
    answer=$("$ping" "$main" 1000) || e2e_fail "ping $round during the animated solve: $answer"
    e2e_note "ping $round $answer"
done
# The same ping to a window whose client does not answer (the manager's frame) goes unanswered.
if silence=$("$ping" "$(e2e_frame_of "$main")" 300); then
    e2e_fail "an answer came from the frame: $silence"
fi
kill -0 "$E2E_PID" || e2e_fail "the program ended during the solve"
e2e_note "desktop under a window manager passed"
