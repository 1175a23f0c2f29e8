# The X server of an end-to-end test and what runs on it (sourced by lib.sh).
#
# With E2E_SCALE=N (default 1) the server's desktop asks for scale N (Xft.dpi = 96 N), e2e_grab
# returns the program's own pixels (each N x N block checked to be one colour) and e2e_at turns a
# program coordinate into a screen one, so a scenario reads the same at every scale. With
# E2E_WM=openbox, e2e_start_wm_if_asked puts a window manager on the server.

_e2e_file_has_content() { [ -s "$1" ]; }

# Starts Xvfb with the screen geometry (WxHxDEPTH) and any further server options on a display
# it picks itself, and exports DISPLAY.
e2e_start_xvfb() {
    local screen=${1:-800x600x24}
    shift || true
    local numberFile="$E2E_TMP/display.$RANDOM"
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset "$@" 3>"$numberFile" \
        >"$E2E_TMP/xvfb.log" 2>&1 &
    E2E_XVFB_PID=$!
    E2E_PIDS+=("$E2E_XVFB_PID")
    e2e_poll "Xvfb to accept connections" _e2e_file_has_content "$numberFile"
    export DISPLAY=":$(tr -d '[:space:]' <"$numberFile")"
    # The program would take a Wayland session the tests run in over this server.
    unset WAYLAND_DISPLAY WAYLAND_SOCKET
    export WENDLOW_BACKEND=x11
    e2e_poll "display $DISPLAY" xwininfo -root >/dev/null 2>&1
    if ((E2E_SCALE > 1)); then
        echo "Xft.dpi: $((96 * E2E_SCALE))" | xrdb -merge || e2e_fail "xrdb could not set Xft.dpi"
    fi
}

e2e_stop_xvfb() {
    kill "$E2E_XVFB_PID" 2>/dev/null || true
    wait "$E2E_XVFB_PID" 2>/dev/null || true
}

# A program coordinate (or length) on the screen at E2E_SCALE.
e2e_at() { echo $(($1 * E2E_SCALE)); }

# Starts openbox on the display and waits until it manages new windows: it runs its start-up
# command only then (its properties on the root window come earlier).
e2e_start_openbox() {
    e2e_require_tools openbox wmctrl
    rm -f "$E2E_TMP/managing"
    openbox --sm-disable --startup "touch $E2E_TMP/managing" >"$E2E_TMP/openbox.log" 2>&1 &
    E2E_PIDS+=("$!")
    e2e_poll "the window manager" test -e "$E2E_TMP/managing"
}

# With E2E_WM=openbox, starts the window manager, for scripts that run with and without one.
e2e_start_wm_if_asked() {
    case ${E2E_WM:-} in
    "") ;;
    openbox) e2e_start_openbox ;;
    *) e2e_fail "E2E_WM=$E2E_WM: only openbox is known" ;;
    esac
}
