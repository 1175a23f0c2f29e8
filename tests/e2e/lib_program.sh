# Steps on the real program's windows (sourced by lib.sh). Coordinates are the program's own,
# in the window named first: at E2E_SCALE=N they are N times larger on the screen.

# Clicks at x, y of the window.
e2e_click() { xdotool mousemove --window "$1" "$(e2e_at "$2")" "$(e2e_at "$3")" click 1; }

# Waits until the main window is shown and painted (the button face inside Generate); prints
# its id.
e2e_wait_for_main() {
    local main
    main=$(e2e_wait_for_window "Wendlow")
    e2e_wait_for_pixel "$main" 25 25 "192 192 192"
    echo "$main"
}

# Clicks Generate and waits until the Create Maze dialog is shown, takes keys and is painted
# (its chosen algorithm marked); prints its id.
e2e_open_dialog() {
    local dialog
    e2e_click "$1" 70 30
    dialog=$(e2e_wait_for_input_window "Create Maze")
    e2e_wait_for_pixel "$dialog" 200 13 "0 0 128"
    echo "$dialog"
}

# Opens the dialog, picks the algorithm DOWNS entries below Binary and types the size, confirms
# with Enter; returns once the dialog is gone and the maze's bottom-right corner is drawn.
e2e_generate() {
    local main=$1 downs=$2 width=$3 height=$4 keys=() i dialog
    dialog=$(e2e_open_dialog "$main")
    for ((i = 0; i < downs; i++)); do keys+=(Down); done
    # shellcheck disable=SC2046 # one key a digit
    xdotool key "${keys[@]}" Tab $(fold -w1 <<<"$width") Tab $(fold -w1 <<<"$height") Return
    e2e_wait_gone "$dialog" "the dialog"
    e2e_wait_for_pixel "$main" $((20 + 20 * width)) $((60 + 20 * height)) "0 0 0"
}

# Alt+F4 to the focused main window; the program must end with status 0. WHAT names the case;
# with the main window's id after it, the keys wait until that window has the focus again (a
# dialog that just closed hands it back a moment later).
e2e_close_main() {
    if [ -n "${2:-}" ]; then
        e2e_poll "the keyboard focus back on the main window" e2e_focused "$2"
    fi
    xdotool key alt+F4
    e2e_expect_exit "$E2E_PID" 0 "$1"
}

# Returns once the program has handled all input sent before and painted what it changed (or is
# sleeping in a step of an animated solve, where input waits): it answers a window manager's
# ping only then. The ping peer is in E2E_PEERS, which the test list sets.
e2e_sync() {
    local ping=${E2E_PEERS:?the directory of the test peers}/wendlow_net_wm_ping
    "$ping" "$1" $((E2E_TIMEOUT * 1000)) >/dev/null || e2e_fail "no answer to a ping to window $1"
}
