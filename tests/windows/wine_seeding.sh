#!/usr/bin/env bash
# wendlow.exe seeds as the Linux build does: from the file "/dev/random" when it can be read,
# otherwise from the clock (as on a real Windows system, which has no such file). Wine opens the
# host's file for that path. Each case generates a Binary 22 x 10 maze: with the device reading
# nothing, the maze must be that of exactly one millisecond count between the start and the
# window showing; with the host's device, that of none. (The 4-byte seed is the program round's.)
# usage: wine_seeding.sh WENDLOW_EXE LINUX_MAZE_DUMP
set -euo pipefail
exe=$(realpath "$1")
dump=$2
here=$(dirname "$0")
e2e="$here/../e2e"
. "$e2e/lib.sh"
. "$here/wine_lib.sh"
e2e_require_xvfb
wine_require_namespace
e2e_start_xvfb 1024x768x24

seed_case() {
    local what=$1 device=$2 expected=$3 before after main dialog shot seed
    before=$(e2e_now_ms)
    wine_start "$E2E_TMP" "$exe" "$device"
    main=$(e2e_wait_for_window "Wendlow")
    after=$(e2e_now_ms)
    e2e_click "$main" 70 30
    dialog=$(e2e_wait_for_window "Create Maze")
    xdotool windowfocus --sync "$dialog" key Tab 2 2 Tab 1 0 Return
    e2e_wait_for_pixel "$main" 460 260 "0 0 0"
    shot="$E2E_TMP/$expected.ppm"
    e2e_grab "$main" "$shot"
    if seed=$(python3 "$e2e/find_clock_seed.py" "$shot" "$dump" "$before" "$after" gen:0:22x10 \
        2>"$E2E_TMP/search.txt"); then
        [ "$expected" = clock ] || e2e_fail "$what: the maze of clock seed $seed"
        e2e_note "$what: clock seed $seed"
    else
        [ "$expected" = device ] || e2e_fail "$what: $(cat "$E2E_TMP/search.txt")"
        e2e_note "$what: not a clock seed"
    fi
    xdotool windowfocus --sync "$main"
    e2e_close_main "$what"
}

seed_case "/dev/random reads nothing" /dev/null clock
seed_case "the host's /dev/random" "" device
