#!/usr/bin/env bash
# wendlow.exe under Wine and the Linux build, one after the other on one Xvfb with the same seed
# and the same keys: the window centred at its size, the dialog's placement and size, then
# Generate through the dialog with the keyboard and Solve, then Solve Visually on a small Prim maze
# with every frame of the walk recorded. Each maze picture must match the board maze-dump prints,
# and the two builds' maze areas must be alike pixel for pixel, frame by frame during the walk,
# each step on the screen for its pause.
# usage: wine_program_round.sh WENDLOW_EXE LINUX_WENDLOW LINUX_MAZE_DUMP WALK_FRAMES
#                              [SEED ALGORITHM WxH]
#        (the defaults: 20261222, 1 for Subdivision, 10x5)
set -euo pipefail
exe=$(realpath "$1")
linux=$2
dump=$3
walk_frames=$4
seed=${5:-20261222}
algorithm=${6:-1}
size=${7:-10x5}
# The walked maze: Prim's, 4 x 3, smaller than either round's first maze.
walk_algorithm=3
walk_width=4
walk_height=3
pause_ms=350
width=${size%x*}
height=${size#*x}
here=$(dirname "$0")
e2e="$here/../e2e"
. "$e2e/lib.sh"
. "$here/wine_lib.sh"
e2e_require_xvfb
wine_require_namespace
screen_w=1024
screen_h=768
e2e_start_xvfb "${screen_w}x${screen_h}x24"
e2e_seed_file "$seed" "$E2E_TMP/seed"

# Left, top, width and height of a window on the screen. With no window manager, the X window of
# either build is the client area alone.
geometry() { echo "$(e2e_place_of "$1") $(e2e_size_of "$1")"; }

# The colour of the class background at (5, 5) once the window is painted: the button face,
# which the Generate button's inside (25, 25) shows as well.
_painted_face() {
    e2e_grab "$1" "$E2E_TMP/face.ppm" 2>/dev/null || return 1
    local corner inside
    corner=$(e2e_pixel "$E2E_TMP/face.ppm" 5 5)
    inside=$(e2e_pixel "$E2E_TMP/face.ppm" 25 25)
    [ "$corner" = "$inside" ] && [ "$corner" != "0 0 0" ] && echo "$corner" >"$E2E_TMP/face"
}

# Generate through the dialog: the algorithm DOWNS entries below the first, the size typed digit
# by digit, the dialog's geometry written to the file GEOMETRY first. Without a window manager
# Wine's dialog does not take the keyboard focus itself (e2e_generate waits for that): the keys
# are sent to it with the focus set.
generate_focused() {
    local main=$1 downs=$2 w=$3 h=$4 geometry_file=$5 dialog keys=() i
    e2e_click "$main" 70 30
    dialog=$(e2e_wait_for_window "Create Maze")
    geometry "$dialog" >"$geometry_file"
    for ((i = 0; i < downs; i++)); do keys+=(Down); done
    # shellcheck disable=SC2046 # one key a digit
    keys+=(Tab $(fold -w1 <<<"$w") Tab $(fold -w1 <<<"$h") Return)
    xdotool windowfocus --sync "$dialog" key "${keys[@]}"
}

# Solve Visually with every frame of the maze area recorded in $E2E_TMP/NAME.walk; the walk is
# over once the area has stayed unchanged for four pauses.
walk() {
    local name=$1 main=$2 program=$E2E_PID program_out=$E2E_OUT program_err=$E2E_ERR
    mkdir "$E2E_TMP/$name.walk"
    e2e_start "$walk_frames" "$main" 20 60 $((22 * 20 + 1)) $((10 * 20 + 1)) $((4 * pause_ms)) \
        "$E2E_TMP/$name.walk"
    local watcher=$E2E_PID
    e2e_wait_for_output '^ready$'
    e2e_click "$main" 310 30
    E2E_TIMEOUT=120 e2e_wait_for_exit "$watcher"
    [ "$E2E_STATUS" -eq 0 ] || e2e_fail "$name: the walk's frames: $(cat "$E2E_ERR")"
    e2e_note "$name walk: $(cat "$E2E_OUT")"
    E2E_PID=$program E2E_OUT=$program_out E2E_ERR=$program_err
}

# The round both builds go through; NAME prefixes what it leaves in $E2E_TMP.
round() {
    local name=$1 main face
    main=$(e2e_wait_for_window "Wendlow")
    e2e_poll "the $name window to be painted" _painted_face "$main"
    face=$(tr ' ' , <"$E2E_TMP/face")
    echo "$face" >"$E2E_TMP/$name.face"
    geometry "$main" >"$E2E_TMP/$name.main"
    e2e_grab "$main" "$E2E_TMP/$name.empty.ppm"
    python3 "$e2e/check_maze_picture.py" --empty --face "$face" "$E2E_TMP/$name.empty.ppm"

    generate_focused "$main" "$algorithm" "$width" "$height" "$E2E_TMP/$name.dialog"
    # The maze's bottom-right corner.
    e2e_wait_for_pixel "$main" $((20 + width * 20)) $((60 + height * 20)) "0 0 0"
    e2e_grab "$main" "$E2E_TMP/$name.generated.ppm"
    python3 "$e2e/check_maze_picture.py" --face "$face" "$E2E_TMP/$name.generated.ppm" \
        "$E2E_TMP/generated.txt"

    # Solve: the top-left cell gets its blue dot at once.
    e2e_click "$main" 190 30
    e2e_wait_for_pixel "$main" 30 70 "0 0 255"
    e2e_grab "$main" "$E2E_TMP/$name.solved.ppm"
    python3 "$e2e/check_maze_picture.py" --face "$face" "$E2E_TMP/$name.solved.ppm" \
        "$E2E_TMP/solved.txt"

    # The walk, on a fresh maze: its corner drawn, the first maze's last cell cleared.
    generate_focused "$main" "$walk_algorithm" "$walk_width" "$walk_height" /dev/null
    e2e_wait_for_pixel "$main" $((20 + walk_width * 20)) $((60 + walk_height * 20)) "0 0 0"
    e2e_wait_for_pixel "$main" $((10 + width * 20)) $((50 + height * 20)) "$(cat "$E2E_TMP/face")"
    walk "$name" "$main"
    e2e_grab "$main" "$E2E_TMP/$name.walked.ppm"
    python3 "$e2e/check_maze_picture.py" --face "$face" --marker "$walk_width,$walk_height" \
        "$E2E_TMP/$name.walked.ppm" "$E2E_TMP/walked.txt"

    xdotool windowfocus --sync "$main"
    e2e_close_main "$name"
}

"$dump" "$seed" "gen:$algorithm:$size" >"$E2E_TMP/generated.txt"
"$dump" "$seed" "gen:$algorithm:$size" solve >"$E2E_TMP/solved.txt"
"$dump" "$seed" "gen:$algorithm:$size" solve "gen:$walk_algorithm:${walk_width}x$walk_height" solve \
    >"$E2E_TMP/walked.txt"

e2e_start_seeded "$seed" "$linux"
round linux

# Wine opens the host's file for "/dev/random", so the program sees the seed as the Linux build
# does.
wine_start "$E2E_TMP" "$exe" "$E2E_TMP/seed"
round wine

# The window is centred at the size the program asks for: 485 x 300 outside, inside the classic
# frame of 3-pixel borders and a 19-pixel caption.
centred="$((screen_w / 2 - 485 / 2 + 3)) $((screen_h / 2 - 300 / 2 + 22)) 479 275"
for name in linux wine; do
    [ "$(cat "$E2E_TMP/$name.main")" = "$centred" ] ||
        e2e_fail "$name: the main window's client area is at $(cat "$E2E_TMP/$name.main"), not $centred"
done

# The dialog's client area sits at the template's (6, 6) from the owner's client area and is
# 142 x 50 dialog units, in the units of each build's dialog font. The fonts differ (Wine brings
# its own MS Sans Serif, the layer takes fontconfig's closest sans face); the two give the same
# units here, so the two dialogs must agree to the pixel.
read -r mx my _ _ <"$E2E_TMP/wine.main"
read -r dx dy dw dh <"$E2E_TMP/wine.dialog"
mul_div() { echo $(((2 * $1 * $2 + $3) / (2 * $3))); }
for bx in $(seq 1 40); do [ "$(mul_div 142 "$bx" 4)" -eq "$dw" ] && break; done
for by in $(seq 1 40); do [ "$(mul_div 50 "$by" 8)" -eq "$dh" ] && break; done
[ "$((dx - mx))" -eq "$(mul_div 6 "$bx" 4)" ] && [ "$((dy - my))" -eq "$(mul_div 6 "$by" 8)" ] ||
    e2e_fail "wine: the dialog's client area is at ($((dx - mx)), $((dy - my))) from the owner's, units $bx x $by"
[ "$(cat "$E2E_TMP/linux.dialog")" = "$(cat "$E2E_TMP/wine.dialog")" ] ||
    e2e_fail "the dialogs differ: Linux $(cat "$E2E_TMP/linux.dialog"), Wine $(cat "$E2E_TMP/wine.dialog")"

for step in empty generated solved walked; do
    python3 "$here/same_maze_area.py" "$E2E_TMP/linux.$step.ppm" "$(cat "$E2E_TMP/linux.face")" \
        "$E2E_TMP/wine.$step.ppm" "$(cat "$E2E_TMP/wine.face")" ||
        e2e_fail "the $step maze areas differ between the builds"
done
python3 "$here/same_walk.py" "$E2E_TMP/linux.walk" "$(cat "$E2E_TMP/linux.face")" \
    "$E2E_TMP/wine.walk" "$(cat "$E2E_TMP/wine.face")" "$pause_ms" ||
    e2e_fail "the walks differ between the builds"
e2e_note "wine round passed: main window $(cat "$E2E_TMP/wine.main"), dialog $(cat "$E2E_TMP/wine.dialog")"
