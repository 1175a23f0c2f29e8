#!/usr/bin/env bash
# wendlow.exe under Wine and the Linux build, one after the other on one Xvfb with the same seed
# and the same keys: the window centred at its size, the dialog's placement and size, then
# Generate through the dialog with the keyboard and Solve. Each maze picture must match the board
# maze-dump prints, and the two builds' maze areas must be alike pixel for pixel.
# usage: wine_program_round.sh WENDLOW_EXE LINUX_WENDLOW LINUX_MAZE_DUMP [SEED ALGORITHM WxH]
#        (the defaults: 20261222, 1 for Subdivision, 10x5)
set -euo pipefail
exe=$(realpath "$1")
linux=$2
dump=$3
seed=${4:-20261222}
algorithm=${5:-1}
size=${6:-10x5}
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

# The round both builds go through; NAME prefixes what it leaves in $E2E_TMP.
round() {
    local name=$1 main dialog face
    main=$(e2e_wait_for_window "Wendlow")
    e2e_poll "the $name window to be painted" _painted_face "$main"
    face=$(tr ' ' , <"$E2E_TMP/face")
    echo "$face" >"$E2E_TMP/$name.face"
    geometry "$main" >"$E2E_TMP/$name.main"
    e2e_grab "$main" "$E2E_TMP/$name.empty.ppm"
    python3 "$e2e/check_maze_picture.py" --empty --face "$face" "$E2E_TMP/$name.empty.ppm"

    # Generate: the algorithm as the number of Downs from the first, the size typed digit by digit.
    e2e_click "$main" 70 30
    dialog=$(e2e_wait_for_window "Create Maze")
    geometry "$dialog" >"$E2E_TMP/$name.dialog"
    local keys=() i
    for ((i = 0; i < algorithm; i++)); do keys+=(Down); done
    keys+=(Tab $(echo "$width" | fold -w1) Tab $(echo "$height" | fold -w1) Return)
    xdotool windowfocus --sync "$dialog" key "${keys[@]}"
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

    xdotool windowfocus --sync "$main"
    e2e_close_main "$name"
}

"$dump" "$seed" "gen:$algorithm:$size" >"$E2E_TMP/generated.txt"
"$dump" "$seed" "gen:$algorithm:$size" solve >"$E2E_TMP/solved.txt"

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

for step in empty generated solved; do
    python3 "$here/same_maze_area.py" "$E2E_TMP/linux.$step.ppm" "$(cat "$E2E_TMP/linux.face")" \
        "$E2E_TMP/wine.$step.ppm" "$(cat "$E2E_TMP/wine.face")" ||
        e2e_fail "the $step maze areas differ between the builds"
done
e2e_note "wine round passed: main window $(cat "$E2E_TMP/wine.main"), dialog $(cat "$E2E_TMP/wine.dialog")"
