# Helpers for end-to-end tests on a real Wayland compositor: weston with its X11 backend on a
# private Xvfb (tests/e2e/lib.sh), so that xdotool gives it a pointer and a keyboard and xwd
# reads its output, and its kiosk shell, which centres every fixed-size window on the output.
# Source it after lib.sh:
#
#   wl_start_weston                   # weston at E2E_SCALE; WAYLAND_DISPLAY is exported
#   e2e_start "$wendlow"              # the program, forced onto Wayland by WENDLOW_BACKEND
#   wl_wait_for_main                  # sets WL_MAIN_X, WL_MAIN_Y (output pixels)
#   wl_click 70 30                    # a click at program coordinates of the main window
#   wl_grab_main shot.ppm             # the main window's client area in program pixels
#   wl_wait_for_main_pixel 25 25 "192 192 192"
#   wl_start_longest_walk "$log"      # the 22 x 10 maze walked, the walker off its start cell

# The main window's client area, in program pixels.
WL_MAIN_WIDTH=479
WL_MAIN_HEIGHT=275

# Compositors that lose their X server before they take their signal spin instead of ending:
# they are killed outright, before lib.sh stops the rest.
WL_KILL_FIRST=()
wl_kill_first() {
    WL_KILL_FIRST+=("$1")
    E2E_PIDS+=("$1")
}
_wl_cleanup() {
    local pid
    for pid in "${WL_KILL_FIRST[@]}"; do
        kill -KILL "$pid" 2>/dev/null || true
    done
    e2e_cleanup
}
trap _wl_cleanup EXIT

wl_require_weston() {
    e2e_require_tools weston xdotool xwd convert python3
}

# Starts Xvfb and weston on it, in a runtime directory of the test's own, and exports what a
# Wayland client needs; the program is also forced onto Wayland, so that a fall back to the
# Xvfb under weston cannot pass for it. WL_SHELL=desktop gives weston's desktop shell instead of
# the kiosk shell, without a panel: it places windows where it likes and pings a client whenever
# the pointer enters one of its surfaces. Its background is black, as the kiosk shell's.
wl_start_weston() {
    wl_require_weston
    e2e_start_xvfb 1280x800x24
    export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    local socket="wendlow-test-$$" shell=(--shell=kiosk-shell.so --no-config)
    if [ "${WL_SHELL:-kiosk}" = desktop ]; then
        printf '[shell]\nbackground-color=0xff000000\npanel-position=none\n' >"$E2E_TMP/weston.ini"
        shell=(--shell=desktop-shell.so --config="$E2E_TMP/weston.ini")
    fi
    # Its size is given in logical pixels: the output is 1100 x 700 at every scale.
    weston --backend=x11-backend.so --use-pixman "${shell[@]}" \
        --width=$((1100 / E2E_SCALE)) --height=$((700 / E2E_SCALE)) --scale="$E2E_SCALE" \
        --socket="$socket" \
        >"$E2E_TMP/weston.log" 2>&1 &
    WL_WESTON_PID=$!
    wl_kill_first "$WL_WESTON_PID"
    e2e_poll "weston's socket" test -S "$XDG_RUNTIME_DIR/$socket"
    e2e_poll "weston's output window" _wl_output_shown
    WL_OUTPUT=$(cat "$E2E_TMP/output-id")
    if [ "${WL_SHELL:-kiosk}" = desktop ]; then
        # Its X window was made under the pointer, and the desktop shell then saw none of the
        # pointer's moves in some starts: out of the window, the pointer enters it anew with
        # the first move onto the output.
        xdotool mousemove 1279 799
    fi
    export WAYLAND_DISPLAY="$socket"
    export WENDLOW_BACKEND=wayland
}

# weston's X window, found by its name (xdotool's search does not see it as visible).
_wl_output_shown() {
    local id
    id=$(xwininfo -root -children | awk '/"Weston Compositor - screen0"/{print $1; exit}')
    [ -n "$id" ] && xwininfo -id "$id" | grep -q IsViewable && echo "$id" >"$E2E_TMP/output-id"
}

wl_grab_output() {
    xwd -silent -id "$WL_OUTPUT" >"$E2E_TMP/output.xwd" && convert "xwd:$E2E_TMP/output.xwd" "ppm:$1"
}

_wl_main_shown() {
    wl_grab_output "$E2E_TMP/output.ppm" 2>/dev/null || return 1
    local found
    found=$(python3 "$E2E_LIB_DIR/compositor_window.py" locate "$E2E_TMP/output.ppm" 2>/dev/null) ||
        return 1
    read -r WL_MAIN_X WL_MAIN_Y width height <<<"$found"
    [ "$width" = "$(e2e_at $WL_MAIN_WIDTH)" ] && [ "$height" = "$(e2e_at $WL_MAIN_HEIGHT)" ]
}

# Waits until the main window shows on the output at its full size; sets WL_MAIN_X, WL_MAIN_Y.
wl_wait_for_main() {
    e2e_poll "the main window on weston's output" _wl_main_shown
}

# A click, or the pointer moved, at program coordinates of the main window.
wl_click() {
    xdotool mousemove --window "$WL_OUTPUT" $((WL_MAIN_X + $(e2e_at "$1"))) \
        $((WL_MAIN_Y + $(e2e_at "$2"))) click 1
}
# The first click on a window weston has just shown: weston at times drops a click that comes
# right after the window appeared (seen once in five quick starts: the program got the pointer
# but no button). The click is made again, up to five times, until `command...` succeeds, each
# time waited for up to a second.
wl_first_click() {
    local x=$1 y=$2 what=$3 try deadline
    shift 3
    for try in 1 2 3 4 5; do
        wl_click "$x" "$y"
        deadline=$((SECONDS + 1))
        until "$@"; do
            ((SECONDS <= deadline)) || continue 2
            sleep 0.02
        done
        return 0
    done
    e2e_fail "five clicks did not bring $what"
}
# Generates the largest maze (Kruskal's, 22 x 10) through the dialog, with the keyboard, starts
# Solve Visually with the pointer then off the window, and waits until the walker has left the
# start cell. LOG is the program's protocol trace (WAYLAND_DEBUG).
wl_start_longest_walk() {
    local log=$1
    wl_first_click 70 30 "the dialog" grep -q 'set_title("Create Maze")' "$log"
    xdotool key Down Down Down Down Tab 2 2 Tab 1 0 Return
    wl_wait_for_main_pixel 460 260 "0 0 0" # the bottom-right corner of a 22 x 10 maze
    wl_click 310 30
    xdotool mousemove --window "$WL_OUTPUT" 1 1
    e2e_poll "the walk to leave the start cell" _wl_walking
}
_wl_walking() {
    _wl_cut_main "$E2E_TMP/walk.ppm" 2>/dev/null && [ "$(e2e_pixel "$E2E_TMP/walk.ppm" 30 70)" = "0 0 255" ]
}

wl_point() {
    xdotool mousemove --window "$WL_OUTPUT" $((WL_MAIN_X + $(e2e_at "$1"))) \
        $((WL_MAIN_Y + $(e2e_at "$2")))
}

# The main window's client area, in program pixels (each N x N block checked to be one colour).
# The pointer, which weston draws into its output, is parked in a corner first, and the output
# read until two readings agree: weston repaints a frame after the pointer moved.
wl_grab_main() {
    xdotool mousemove --window "$WL_OUTPUT" 1 1 || return 1
    rm -f "$E2E_TMP/previous.ppm"
    local tries
    for tries in 1 2 3 4 5 6 7 8 9 10; do
        # A reading taken before the pointer's old place was repainted may be no clean
        # enlargement: it only counts as one that does not agree.
        if _wl_cut_main "$1" 2>"$E2E_TMP/cut.err"; then
            cmp -s "$1" "$E2E_TMP/previous.ppm" 2>/dev/null && return 0
            mv "$1" "$E2E_TMP/previous.ppm"
        fi
    done
    cat "$E2E_TMP/cut.err" >&2
    return 1
}
_wl_cut_main() {
    wl_grab_output "$E2E_TMP/output.ppm" &&
        python3 "$E2E_LIB_DIR/compositor_window.py" cut "$E2E_TMP/output.ppm" "$WL_MAIN_X" \
            "$WL_MAIN_Y" "$(e2e_at $WL_MAIN_WIDTH)" "$(e2e_at $WL_MAIN_HEIGHT)" "$E2E_SCALE" "$1"
}

_wl_main_pixel_is() {
    wl_grab_main "$E2E_TMP/poll.ppm" 2>/dev/null && [ "$(e2e_pixel "$E2E_TMP/poll.ppm" "$1" "$2")" = "$3" ]
}

wl_wait_for_main_pixel() {
    e2e_poll "pixel ($1, $2) of the main window to be '$3'" _wl_main_pixel_is "$@"
}

# Starts Xvfb and sway on it, with sway's X11 backend so that xdotool gives it a pointer and a
# keyboard; sway refuses to run as root, so a root test runs it as nobody, and the server lets
# any local client in. Exports what a Wayland client needs, as wl_start_weston does, and sets WL_OUTPUT
# (sway's X window) and WL_SWAY_IPC (its command socket, for swaymsg -s).
wl_start_sway() {
    e2e_require_tools sway swaymsg setpriv xdotool xwd convert python3
    e2e_start_xvfb 1280x800x24 -ac
    local runtime="$E2E_TMP/sway-runtime" as=()
    mkdir -m 700 "$runtime"
    printf 'output * bg #000000 solid_color\n' >"$E2E_TMP/sway.config"
    if [ "$(id -u)" -eq 0 ]; then
        chown nobody "$runtime"
        chmod 755 "$E2E_TMP"
        chmod 644 "$E2E_TMP/sway.config"
        as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    fi
    "${as[@]}" env -i DISPLAY="$DISPLAY" HOME="$E2E_TMP" XDG_RUNTIME_DIR="$runtime" \
        WLR_BACKENDS=x11 WLR_RENDERER=pixman \
        sway -c "$E2E_TMP/sway.config" >"$E2E_TMP/sway.log" 2>&1 &
    wl_kill_first "$!"
    WL_SWAY_RUNTIME=$runtime
    e2e_poll "sway's sockets" _wl_sway_ready
    local socket
    socket=$(compgen -G "$runtime/wayland-*.lock" | head -n1)
    WL_SWAY_IPC=$(compgen -G "$runtime/sway-ipc.*" | head -n1)
    e2e_poll "sway's output window" _wl_sway_output
    WL_OUTPUT=$(cat "$E2E_TMP/output-id")
    export WAYLAND_DISPLAY=${socket%.lock} WENDLOW_BACKEND=wayland
}
_wl_sway_ready() {
    compgen -G "$WL_SWAY_RUNTIME/wayland-*.lock" >/dev/null &&
        compgen -G "$WL_SWAY_RUNTIME/sway-ipc.*" >/dev/null
}
_wl_sway_output() {
    local id
    id=$(xwininfo -root -children | awk '/^ +0x/{print $1; exit}')
    [ -n "$id" ] && xwininfo -id "$id" | grep -q IsViewable && echo "$id" >"$E2E_TMP/output-id"
}
