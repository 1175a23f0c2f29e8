#!/usr/bin/env bash
# The monkey test: the real program under Xvfb takes a long stream of random but plausible user
# actions (tests/e2e/monkey.py) and must never crash, never hang, never report a sanitizer
# finding, and end with status 0 when it is closed at the end.
#
# usage: monkey.sh WENDLOW [ACTIONS]
#   MONKEY_SEED=N   the driver's seed (default 1); printed, so a failing run can be replayed
#   MONKEY_LOG=FILE keep the log of every action there
# Where a private mount namespace is allowed (root), the program's own seed is fixed too, from
# the driver's seed, so that a replay also meets the same mazes.
set -euo pipefail
wendlow=$1
actions=${2:-1500}
here=$(dirname "$0")
. "$here/lib.sh"
e2e_require_xvfb
seed=${MONKEY_SEED:-1}
log=${MONKEY_LOG:-$E2E_TMP/actions.log}

# A sanitizer finding must fail the run even where the build lets it go on: stop at the first
# report with a status of its own; leaks are reported at the exit.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1:halt_on_error=1:exitcode=86"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}print_stacktrace=1:halt_on_error=1:exitcode=87"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}exitcode=88"

e2e_start_xvfb 1024x768x24
if e2e_private_mounts; then
    programSeed=$(((seed * 2654435761 + 12345) % 4294967296))
    e2e_seed_file "$programSeed" "$E2E_TMP/seed"
    e2e_start "${E2E_UNSHARE[@]}" sh -c \
        'mount --bind "$1" /dev/random && exec "$2"' sh "$E2E_TMP/seed" "$wendlow"
    e2e_note "monkey seed $seed, program seed $programSeed (replay: MONKEY_SEED=$seed $0 $*)"
else
    e2e_start "$wendlow"
    e2e_note "monkey seed $seed, program seeded by itself (replay: MONKEY_SEED=$seed $0 $*)"
fi
e2e_wait_for_window "Wendlow" >/dev/null

started=$SECONDS
driverStatus=0
python3 "$here/monkey.py" --actions "$actions" --seed "$seed" --pid "$E2E_PID" --log "$log" ||
    driverStatus=$?
if [ "$driverStatus" -ne 0 ] && kill -0 "$E2E_PID" 2>/dev/null; then
    # Still running after a failure, perhaps stuck: show where, then stop it.
    if command -v gdb >/dev/null 2>&1; then
        timeout 60 gdb -batch -p "$E2E_PID" -ex "thread apply all bt" 2>/dev/null |
            grep -E '^(#|Thread)' >&2 || true
    fi
    kill "$E2E_PID" 2>/dev/null || true
fi
E2E_TIMEOUT=30 e2e_wait_for_exit "$E2E_PID"
e2e_note "$actions actions: $((SECONDS - started)) s, program exit status $E2E_STATUS"

if [ -s "$E2E_ERR" ]; then
    echo "--- the program's standard error:" >&2
    head -c 20000 "$E2E_ERR" >&2
fi
if grep -qE 'ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error|LeakSanitizer' "$E2E_ERR"; then
    e2e_fail "a sanitizer report (monkey seed $seed)"
fi
if [ "$driverStatus" -ne 0 ]; then
    [ -n "${MONKEY_LOG:-}" ] && where="the log is $log" || where="MONKEY_LOG=FILE keeps the log"
    e2e_fail "the monkey found a fault (seed $seed; $where)"
fi
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "exit status $E2E_STATUS (seed $seed)"
[ ! -s "$E2E_ERR" ] || e2e_fail "the program wrote to standard error (seed $seed)"
e2e_note "monkey passed"
