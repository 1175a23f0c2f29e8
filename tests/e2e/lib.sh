# Helpers for end-to-end tests on a private Xvfb server. Source it from a test script:
#
#   . "$(dirname "$0")/lib.sh"
#   e2e_require_xvfb                 # exit 77 (skipped) when Xvfb is missing
#   e2e_start_xvfb 800x600x24        # own server on a free display; DISPLAY is exported
#   e2e_start_openbox                # a window manager on it (exit 77 when openbox is missing)
#   id=$(e2e_wait_for_window "Wendlow")
#   e2e_grab "$id" shot.ppm          # the window's pixels as a binary PPM
#   e2e_expect_pixel shot.ppm 60 35 "255 0 0"
#   e2e_wait_for_pixel "$id" 60 35 "255 0 0"
#   e2e_private_mounts && e2e_start "${E2E_UNSHARE[@]}" sh -c 'mount --bind ...'
#
# Everything waits on what it expects, with a timeout (E2E_TIMEOUT seconds, default 10); nothing
# sleeps a fixed time and hopes. Servers and programs started here are stopped on exit.
#
# With E2E_SCALE=N (default 1) the server's desktop asks for scale N (Xft.dpi = 96 N), e2e_grab
# returns the program's own pixels (each N x N block checked to be one colour) and e2e_at turns a
# program coordinate into a screen one, so a scenario reads the same at every scale.

E2E_TIMEOUT=${E2E_TIMEOUT:-10}
E2E_SCALE=${E2E_SCALE:-1}
E2E_LIB_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/wendlow-e2e.XXXXXX")
E2E_PIDS=()

e2e_cleanup() {
    local pid
    for pid in "${E2E_PIDS[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${E2E_PIDS[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

e2e_fail() {
    echo "FAIL: $*" >&2
    exit 1
}

e2e_note() {
    echo "e2e: $*"
}

e2e_require_xvfb() {
    if ! command -v Xvfb >/dev/null 2>&1; then
        echo "SKIP: Xvfb is not installed (scripts/deps --test installs it)"
        exit 77
    fi
    local tool
    for tool in xdotool xwd xwininfo convert; do
        command -v "$tool" >/dev/null 2>&1 || e2e_fail "$tool is missing (scripts/deps --test)"
    done
}

# Polls `command...` every 20 ms until it succeeds; fails after E2E_TIMEOUT seconds.
e2e_poll() {
    local what=$1
    shift
    local deadline=$((SECONDS + E2E_TIMEOUT))
    until "$@"; do
        if ((SECONDS >= deadline)); then
            e2e_fail "timed out waiting for $what"
        fi
        sleep 0.02
    done
}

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
    e2e_poll "display $DISPLAY" xwininfo -root >/dev/null 2>&1
    if ((E2E_SCALE > 1)); then
        echo "Xft.dpi: $((96 * E2E_SCALE))" | xrdb -merge || e2e_fail "xrdb could not set Xft.dpi"
    fi
}

# A program coordinate (or length) on the screen at E2E_SCALE.
e2e_at() { echo $(($1 * E2E_SCALE)); }

e2e_stop_xvfb() {
    kill "$E2E_XVFB_PID" 2>/dev/null || true
    wait "$E2E_XVFB_PID" 2>/dev/null || true
}

# Starts openbox on the display and waits until it manages new windows: it runs its start-up
# command only then (its properties on the root window come earlier). Exits 77 without it.
e2e_start_openbox() {
    if ! command -v openbox >/dev/null 2>&1; then
        echo "SKIP: openbox is not installed (scripts/deps --test installs it)"
        exit 77
    fi
    openbox --sm-disable --startup "touch $E2E_TMP/managing" >"$E2E_TMP/openbox.log" 2>&1 &
    E2E_PIDS+=("$!")
    e2e_poll "the window manager" test -e "$E2E_TMP/managing"
}

# Sets E2E_UNSHARE to a command prefix that runs its command in a private mount namespace, where
# a bind mount over /dev/random stays invisible to the rest of the system: `unshare -m` as root,
# a user namespace (`unshare -r -m`) otherwise. Fails when the system allows neither.
e2e_private_mounts() {
    if [ "$(id -u)" -eq 0 ] && unshare -m true 2>/dev/null; then
        E2E_UNSHARE=(unshare -m --propagation private)
    elif unshare -r -m true 2>/dev/null; then
        E2E_UNSHARE=(unshare -r -m --propagation private)
    else
        return 1
    fi
}

# With E2E_WM=openbox, starts the window manager, for scripts that run with and without one.
e2e_start_wm_if_asked() {
    if [ "${E2E_WM:-}" = openbox ]; then
        e2e_start_openbox
    fi
}

# Prints the id of the shown drop-down list window; fails when none is shown.
e2e_open_list() {
    local id
    for id in $(xwininfo -root -children | awk '/^ +0x/{print $1}'); do
        xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q DROPDOWN_MENU &&
            xwininfo -id "$id" | grep -q IsViewable && echo "$id" && return 0
    done
    return 1
}

# Starts a program in the background with its output in files; sets E2E_PID, E2E_OUT, E2E_ERR.
e2e_start() {
    E2E_OUT="$E2E_TMP/out.$RANDOM"
    E2E_ERR="$E2E_TMP/err.$RANDOM"
    "$@" >"$E2E_OUT" 2>"$E2E_ERR" &
    E2E_PID=$!
    E2E_PIDS+=("$E2E_PID")
}

_e2e_viewable() {
    local id
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1)
    [ -n "$id" ] && xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' &&
        echo "$id" >"$E2E_TMP/found"
}

# Waits until a window with exactly this title is viewable; prints its id.
e2e_wait_for_window() {
    rm -f "$E2E_TMP/found"
    e2e_poll "a window titled '$1'" _e2e_viewable "$1"
    cat "$E2E_TMP/found"
}

# Waits until the program's standard output has a line matching the pattern (grep -E).
e2e_wait_for_output() {
    e2e_poll "output '$1'" grep -qE "$1" "$E2E_OUT"
}

# Waits until the process has ended; sets E2E_STATUS to its exit status.
e2e_wait_for_exit() {
    local pid=$1
    e2e_poll "process $pid to end" _e2e_ended "$pid"
    E2E_STATUS=0
    wait "$pid" 2>/dev/null || E2E_STATUS=$?
}
_e2e_ended() { ! kill -0 "$1" 2>/dev/null || grep -q '^Z' <(ps -o stat= -p "$1"); }

# Reads a window back as a binary PPM.
e2e_grab() {
    xwd -silent -id "$1" >"$E2E_TMP/grab.xwd" || return 1
    if ((E2E_SCALE > 1)); then
        convert "xwd:$E2E_TMP/grab.xwd" "ppm:$E2E_TMP/grab-scaled.ppm" &&
            python3 "$E2E_LIB_DIR/downscale.py" "$E2E_SCALE" "$E2E_TMP/grab-scaled.ppm" "$2"
    else
        convert "xwd:$E2E_TMP/grab.xwd" "ppm:$2"
    fi
}

# Prints "R G B" of the pixel at x, y of a binary PPM (comment lines in the header allowed).
e2e_pixel() {
    local file=$1 x=$2 y=$3 line header=0 fields=()
    while ((${#fields[@]} < 4)) && IFS= read -r line; do
        header=$((header + ${#line} + 1))
        [[ $line == \#* ]] && continue
        read -ra words <<<"$line"
        fields+=("${words[@]}")
    done <"$file"
    [ "${fields[0]:-}" = P6 ] && [ "${fields[3]:-}" = 255 ] ||
        e2e_fail "$file is not an 8-bit binary PPM"
    local offset=$((header + (y * fields[1] + x) * 3))
    od -An -tu1 -j "$offset" -N3 "$file" | awk '{print $1, $2, $3}'
}

e2e_expect_pixel() {
    local actual
    actual=$(e2e_pixel "$1" "$2" "$3")
    [ "$actual" = "$4" ] || e2e_fail "pixel ($2, $3) of $1 is '$actual', expected '$4'"
}

_e2e_pixel_is() {
    e2e_grab "$1" "$E2E_TMP/poll.ppm" 2>/dev/null && [ "$(e2e_pixel "$E2E_TMP/poll.ppm" "$2" "$3")" = "$4" ]
}

# Waits until the window shows the colour at x, y.
e2e_wait_for_pixel() {
    e2e_poll "pixel ($2, $3) of window $1 to be '$4'" _e2e_pixel_is "$@"
}

# Processor time (user + system) the process has used so far, in clock ticks.
e2e_cpu_ticks() {
    # Fields after the command name, which is in parentheses and may hold spaces.
    sed 's/^.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'
}

# Starts a program whose random device holds the 4-byte SEED, bound over /dev/random in a private
# mount namespace; skips the test (status 77) where that is not allowed.
#   e2e_start_seeded 20261222 "$wendlow"
e2e_start_seeded() {
    if [ "$(id -u)" -ne 0 ] || ! unshare -m true 2>/dev/null; then
        echo "SKIP: needs a private mount namespace (root) to fix the seed"
        exit 77
    fi
    python3 -c "import struct,sys; sys.stdout.buffer.write(struct.pack('=I', $1))" >"$E2E_TMP/seed"
    e2e_start unshare -m --propagation private sh -c \
        'mount --bind "$1" /dev/random && exec "$2"' sh "$E2E_TMP/seed" "$2"
}
