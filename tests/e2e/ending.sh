#!/usr/bin/env bash
# Ending the real program: SIGTERM and SIGINT when idle, in the dialog, in the alert and during
# the longest animated solve, each with status 0 and no shared-memory segment left behind; a
# second signal ending a program that cannot finish cleanly; SIGTERM under a descriptor limit
# that leaves no room for one more; and Alt+F4 and the window manager's
# close request during the animated solve of the largest maze, which must not wait for the walk
# nor for the walk that clicks on "Solve Visually" queued during it would start (a flood of them
# included).
# usage: ending.sh WENDLOW
set -euo pipefail
wendlow=$1
here=$(dirname "$0")
. "$here/lib.sh"
e2e_require_xvfb
e2e_require_tools ipcs
e2e_start_xvfb 1024x768x24

start_program() {
    e2e_start "$wendlow"
    main=$(e2e_wait_for_main)
}

# The largest maze, then Solve Visually; returns once the walker has left the start cell. A walk
# over 22 x 10 cells takes at least 31 pauses of 350 ms.
start_longest_walk() {
    e2e_generate "$main" 0 22 10
    e2e_click "$main" 310 30
    e2e_wait_for_pixel "$main" 30 70 "0 0 255"
}

# Waits for the program to end, well within the 10 s and more that the rest of the longest walk
# would take; sets E2E_STATUS and `took`, the milliseconds since `from`.
wait_for_end() {
    local from=$1
    E2E_TIMEOUT=9 e2e_wait_for_exit "$E2E_PID"
    took=$((($(date +%s%N) - from) / 1000000))
}

expect_clean_end() {
    local what=$1 pid=$2
    [ "$E2E_STATUS" -eq 0 ] || e2e_fail "$what: exit status $E2E_STATUS: $(cat "$E2E_ERR")"
    [ "$(e2e_segments_of "$pid")" -eq 0 ] || e2e_fail "$what: a shared-memory segment outlived it"
}

for signal in TERM INT; do
    for moment in idle dialog alert walk; do
        start_program
        [ "$(e2e_segments_of "$E2E_PID")" -gt 0 ] || e2e_fail "no shared-memory segment to check"
        case $moment in
        dialog) e2e_open_dialog "$main" >/dev/null ;;
        alert)
            e2e_open_dialog "$main" >/dev/null
            xdotool key Return
            e2e_wait_for_window "Alert" >/dev/null
            ;;
        walk) start_longest_walk ;;
        esac
        pid=$E2E_PID
        sent=$(date +%s%N)
        kill -s "$signal" "$pid"
        wait_for_end "$sent"
        expect_clean_end "SIG$signal $moment" "$pid"
        e2e_note "SIG$signal $moment: ended with 0 after $took ms"
    done
done

# With no descriptor to spare beyond the X connection (other descriptors the test runner left
# open are closed first), SIGTERM still ends the program cleanly.
# The sanitizers' runtime cannot work under such a limit: there these cases are left out.
limits=(4 5)
if e2e_sanitized "$wendlow"; then
    e2e_note "a sanitizer build: SIGTERM under a descriptor limit is left out"
    limits=()
fi
for limit in "${limits[@]}"; do
    e2e_start bash -c 'for fd in /proc/$$/fd/*; do
        fd=${fd##*/}; if [ "$fd" -gt 2 ]; then eval "exec $fd>&-"; fi
    done 2>/dev/null; ulimit -n "$1" && exec "$0"' "$wendlow" "$limit"
    e2e_wait_for_window "Wendlow" >/dev/null
    sent=$(date +%s%N)
    kill -TERM "$E2E_PID"
    wait_for_end "$sent"
    [ "$E2E_STATUS" -eq 0 ] || e2e_fail "SIGTERM under ulimit -n $limit: status $E2E_STATUS"
    e2e_note "SIGTERM under ulimit -n $limit: ended with 0 after $took ms"
done

# A program that cannot finish cleanly (its X server stopped) ends at the second signal. The
# first one is taken by the program's handler, which the kernel then resets (SigCgt loses
# SIGTERM); the program must then try its clean end and stay blocked on the stopped server,
# asleep, not end.
sigterm_taken() { (((0x$(awk '/^SigCgt:/{print $2}' "/proc/$1/status") & (1 << 14)) == 0)); }
asleep() { [[ $(sed 's/^.*) //' "/proc/$1/stat" | cut -d' ' -f1) == [SD] ]]; }
taken_and_blocked() { e2e_ended "$1" || { sigterm_taken "$1" && asleep "$1"; }; }
start_program
pid=$E2E_PID
sigterm_taken "$pid" && e2e_fail "the program has no handler for SIGTERM"
kill -STOP "$E2E_XVFB_PID"
kill -TERM "$pid"
e2e_poll "the program to take the signal and wait on the server" taken_and_blocked "$pid"
if e2e_ended "$pid"; then
    kill -CONT "$E2E_XVFB_PID"
    e2e_fail "the first signal ended the program: no clean end was tried"
fi
kill -TERM "$pid"
E2E_TIMEOUT=5 e2e_wait_for_exit "$pid"
kill -CONT "$E2E_XVFB_PID"
[ "$E2E_STATUS" -eq 143 ] || e2e_fail "second signal: status $E2E_STATUS, expected 143"

# During the longest walk: `clicks` clicks on "Solve Visually", queued before the request to end
# (the command that follows); the end must wait neither for this walk nor for one they start.
end_during_walk() {
    local what=$1 clicks=$2
    shift 2
    start_program
    start_longest_walk
    for ((i = 0; i < clicks; i++)); do
        e2e_click "$main" 310 30
    done
    pid=$E2E_PID
    sent=$(date +%s%N)
    "$@"
    wait_for_end "$sent"
    expect_clean_end "$what" "$pid"
    e2e_note "$what: ended with 0 after $took ms"
}

send_signal() { kill -s "$1" "$E2E_PID"; }

for signal in TERM INT; do
    end_during_walk "SIG$signal after 3 queued clicks on Solve Visually" 3 send_signal "$signal"
done
# A flood of 20,000 clicks on "Solve Visually" fills what a pause may hold; the signal needs no
# room there and still ends the walk and the program.
flood_then_signal() {
    "${E2E_PEERS:?the directory of the test peers}/wendlow_event_flood" "$main" 20000 b \
        "$(e2e_at 310)" "$(e2e_at 30)" || e2e_fail "the flood of clicks"
    send_signal TERM
}
end_during_walk "SIGTERM after a flood of 20,000 clicks on Solve Visually" 0 flood_then_signal
# Alt+F4, with no window manager to turn it into a close request.
end_during_walk "Alt+F4 during the longest walk" 0 xdotool key alt+F4
end_during_walk "Alt+F4 after a queued click on Solve Visually" 1 xdotool key alt+F4

# The manager's close request.
e2e_start_openbox
end_during_walk "close after a queued click on Solve Visually" 1 wmctrl -c Wendlow
end_during_walk "close request during the longest walk" 0 wmctrl -c Wendlow
echo "close-latency-ms $took" >>"${E2E_LATENCY_LOG:-/dev/null}"
