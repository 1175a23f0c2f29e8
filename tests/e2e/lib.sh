# The one library of the end-to-end tests, on a private Xvfb server. Source it from a test
# script (tests/windows and tests/install source it too):
#
#   . "$(dirname "$0")/lib.sh"
#   e2e_require_xvfb                 # fails when Xvfb or the X tools are missing
#   e2e_start_xvfb 800x600x24        # own server on a free display; DISPLAY is exported
#   e2e_start "$wendlow"             # sets E2E_PID, E2E_OUT, E2E_ERR
#   main=$(e2e_wait_for_main)        # the main window, painted
#   e2e_click "$main" 70 30          # program coordinates, at any E2E_SCALE
#   e2e_expect_exit "$E2E_PID" 0 "the close"
#
# Everything waits on what it expects, with a timeout (E2E_TIMEOUT seconds, default 10); nothing
# sleeps a fixed time and hopes. Servers and programs started here are stopped on exit. A test
# exits 77 (skipped) only where the kernel lacks a feature it needs (e2e_private_mounts); a
# missing tool is a failure, as scripts/deps --test installs every one.
#
# The parts, one concern each, all sourced here:
#   lib_display.sh   the X server, the window manager, the scale (E2E_SCALE, e2e_at)
#   lib_windows.sh   windows: waiting for them, their state, place, size, frame
#   lib_pictures.sh  pixels: grabs, colours, comparing pictures
#   lib_program.sh   the real program: its windows, clicks, the dialog, Generate
# Every helper has one signature: a window always comes first, then program coordinates.

E2E_TIMEOUT=${E2E_TIMEOUT:-10}
E2E_SCALE=${E2E_SCALE:-1}
E2E_LIB_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/wendlow-e2e.XXXXXX")
E2E_PIDS=()

e2e_cleanup() {
    local pid
    # A stopped process (a server a test holds still) takes the signal once it goes on.
    for pid in "${E2E_PIDS[@]}"; do
        kill "$pid" 2>/dev/null && kill -CONT "$pid" 2>/dev/null || true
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

# Fails unless every named command is installed.
e2e_require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || e2e_fail "$tool is missing (scripts/deps --test)"
    done
}

e2e_require_xvfb() {
    e2e_require_tools Xvfb xdotool xwd xwininfo xprop convert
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

# ---- Processes -------------------------------------------------------------------------------

# Starts a program in the background with its output in files; sets E2E_PID, E2E_OUT, E2E_ERR.
e2e_start() {
    E2E_OUT="$E2E_TMP/out.$RANDOM"
    E2E_ERR="$E2E_TMP/err.$RANDOM"
    "$@" >"$E2E_OUT" 2>"$E2E_ERR" &
    E2E_PID=$!
    E2E_PIDS+=("$E2E_PID")
}

# Waits until the last started program's standard output has a line matching the pattern
# (grep -E).
e2e_wait_for_output() {
    e2e_poll "output '$1'" grep -qE "$1" "$E2E_OUT"
}

# True once the process has ended (a zombie has ended too).
e2e_ended() { ! kill -0 "$1" 2>/dev/null || grep -q '^Z' <(ps -o stat= -p "$1"); }

# Waits until the process has ended; sets E2E_STATUS to its exit status.
e2e_wait_for_exit() {
    local pid=$1
    e2e_poll "process $pid to end" e2e_ended "$pid"
    E2E_STATUS=0
    wait "$pid" 2>/dev/null || E2E_STATUS=$?
}

# Waits until the process has ended and fails unless with STATUS; WHAT names the case.
e2e_expect_exit() {
    local pid=$1 status=$2 what=$3
    e2e_wait_for_exit "$pid"
    [ "$E2E_STATUS" = "$status" ] ||
        e2e_fail "$what: exit status $E2E_STATUS, expected $status: $(cat "$E2E_ERR")"
}

# The last started program must end with status 1 and one line on standard error.
e2e_expect_one_line_and_status_1() {
    local what=$1
    e2e_expect_exit "$E2E_PID" 1 "$what"
    [ "$(wc -l <"$E2E_ERR")" = 1 ] || e2e_fail "$what: standard error is not one line: $(cat "$E2E_ERR")"
    e2e_note "$what: $(cat "$E2E_ERR")"
}

# The wall clock in milliseconds.
e2e_now_ms() { date +%s%3N; }

# Processor time (user + system) the process has used so far, in clock ticks.
e2e_cpu_ticks() {
    # Fields after the command name, which is in parentheses and may hold spaces.
    sed 's/^.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'
}

# True when the program is a sanitizer build, whose runtime needs room a tight limit denies.
e2e_sanitized() { ldd "$1" | grep -q libasan; }

# The number of shared-memory segments the process made.
e2e_segments_of() { ipcs -m -p | awk -v pid="$1" '$3 == pid' | wc -l; }

# Sets E2E_UNSHARE to a command prefix that runs its command in a private mount namespace, where
# a bind mount over /dev/random stays invisible to the rest of the system: `unshare -m` as root,
# a user namespace (`unshare -r -m`) otherwise. Fails when the kernel allows neither.
e2e_private_mounts() {
    if [ "$(id -u)" -eq 0 ] && unshare -m true 2>/dev/null; then
        E2E_UNSHARE=(unshare -m --propagation private)
    elif unshare -r -m true 2>/dev/null; then
        E2E_UNSHARE=(unshare -r -m --propagation private)
    else
        return 1
    fi
}

# Writes the 4-byte SEED as the random device's content into FILE.
e2e_seed_file() {
    python3 -c "import struct,sys; sys.stdout.buffer.write(struct.pack('=I', $1))" >"$2"
}

# Starts a program whose random device holds the 4-byte SEED, bound over /dev/random in a private
# mount namespace; skips the test (status 77) where the kernel allows none.
#   e2e_start_seeded 20261222 "$wendlow"
e2e_start_seeded() {
    local seed=$1
    shift
    if ! e2e_private_mounts; then
        echo "SKIP: needs a private mount namespace (root, or unshare -r -m) to fix the seed"
        exit 77
    fi
    e2e_seed_file "$seed" "$E2E_TMP/seed"
    e2e_start "${E2E_UNSHARE[@]}" sh -c 'mount --bind "$1" /dev/random && shift && exec "$@"' \
        sh "$E2E_TMP/seed" "$@"
}

. "$E2E_LIB_DIR/lib_display.sh"
. "$E2E_LIB_DIR/lib_windows.sh"
. "$E2E_LIB_DIR/lib_pictures.sh"
. "$E2E_LIB_DIR/lib_program.sh"
