#!/usr/bin/env bash
# wendlow.exe under Wine ends at a close request made during the longest animated solve without
# waiting for the rest of the walk (ten seconds and more), also when a click on "Solve Visually"
# was queued before the request and would start another walk: the window goes and the program
# ends with status 0. The same close with no walk running is measured beside them: what Wine
# itself takes for a close.
# usage: wine_ending.sh WENDLOW_EXE CLOSE_REQUEST
set -euo pipefail
exe=$(realpath "$1")
close_request=$2
here=$(dirname "$0")
. "$here/../e2e/lib.sh"
. "$here/wine_lib.sh"
e2e_require_xvfb
wine_require_namespace
e2e_start_xvfb 1024x768x24

# The button face fills Generate's inside up to its corner: the window has been painted.
painted() {
    e2e_grab "$1" "$E2E_TMP/face.ppm" 2>/dev/null || return 1
    local corner
    corner=$(e2e_pixel "$E2E_TMP/face.ppm" 25 25)
    [ "$corner" = "$(e2e_pixel "$E2E_TMP/face.ppm" 60 30)" ] && [ "$corner" != "0 0 0" ]
}

# The largest maze by the binary-tree generator, then Solve Visually and `clicks` more clicks on
# it: the walk takes 31 pauses of 350 ms or more.
start_longest_walk() {
    local main=$1 clicks=$2 dialog i
    e2e_click "$main" 70 30
    dialog=$(e2e_wait_for_window "Create Maze")
    xdotool windowfocus --sync "$dialog" key Tab 2 2 Tab 1 0 Return
    e2e_wait_for_pixel "$main" 460 260 "0 0 0"
    e2e_click "$main" 310 30
    e2e_wait_for_pixel "$main" 30 70 "0 0 255"
    for ((i = 0; i < clicks; i++)); do
        e2e_click "$main" 310 30
    done
}

for moment in idle walk walk+click; do
    wine_start "$E2E_TMP" "$exe"
    main=$(e2e_wait_for_window "Wendlow")
    e2e_poll "the main window painted" painted "$main"
    case $moment in
    walk) start_longest_walk "$main" 0 ;;
    walk+click) start_longest_walk "$main" 1 ;;
    esac
    sent=$(e2e_now_ms)
    "$close_request" "$main"
    E2E_TIMEOUT=6 e2e_wait_gone "$main" "the main window"
    gone=$(($(e2e_now_ms) - sent))
    E2E_TIMEOUT=6 e2e_expect_exit "$E2E_PID" 0 "the close ($moment)"
    e2e_note "close ($moment): window gone after $gone ms, ended after $(($(e2e_now_ms) - sent)) ms"
done
