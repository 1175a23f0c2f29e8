#!/usr/bin/env bash
# The real program when its surroundings fail: no display, a screen number the display lacks,
# standard streams closed at start-up, the X server going away while it idles and while it
# animates a solve, the random device missing, short or a FIFO that never gives anything, and
# neither of the requested font families installed.
# usage: faults.sh WENDLOW MAZE_DUMP
set -euo pipefail
wendlow=$1
dump=$2
here=$(dirname "$0")
. "$here/lib.sh"
e2e_require_xvfb

# ---- No display ------------------------------------------------------------------------------

e2e_start env -u DISPLAY "$wendlow"
e2e_expect_one_line_and_status_1 "DISPLAY unset"

number=999
while [ -e "/tmp/.X11-unix/X$number" ] || xwininfo -root -display ":$number" >/dev/null 2>&1; do
    number=$((number + 1))
done
e2e_start env DISPLAY=":$number" "$wendlow"
e2e_expect_one_line_and_status_1 "DISPLAY=:$number with no server there"

# ---- A screen the display lacks, closed standard streams --------------------------------------

e2e_start_xvfb 1024x768x24
for screen in 1 -1 -2 2147483648 4294967295; do
    e2e_start env DISPLAY="$DISPLAY.$screen" "$wendlow"
    e2e_expect_one_line_and_status_1 "DISPLAY=$DISPLAY.$screen"
done

# A library's warning (fontconfig's, for a language tag it cannot read) must not go into the X
# connection in place of standard error.
for closing in "2>&-" "<&- >&- 2>&-"; do
    e2e_start env LANG=C.bogus sh -c "exec \"\$0\" $closing" "$wendlow"
    main=$(e2e_wait_for_main)
    e2e_close_main "started with $closing" "$main"
    e2e_note "started with $closing: the window came and closed"
done
e2e_stop_xvfb

# ---- The X server going away -----------------------------------------------------------------

e2e_start_xvfb 1024x768x24
e2e_start "$wendlow"
e2e_wait_for_window "Wendlow" >/dev/null
e2e_stop_xvfb
e2e_expect_one_line_and_status_1 "server gone while idle"

# A 10 x 10 maze takes a minute or more to walk: the program must not finish the walk first.
e2e_start_xvfb 1024x768x24
e2e_start "$wendlow"
main=$(e2e_wait_for_window "Wendlow")
e2e_generate "$main" 0 10 10
e2e_click "$main" 310 30
e2e_wait_for_pixel "$main" 30 70 "0 0 255" # the start cell is marked: the walk is under way
e2e_stop_xvfb
e2e_expect_one_line_and_status_1 "server gone during an animated solve"

# ---- The random device -----------------------------------------------------------------------

e2e_start_xvfb 1024x768x24

# Runs the program with /dev/random replaced as `setup` says, generates a Binary 22 x 10 maze
# and checks it against the board of the expected seed: a number, or "clock" for any
# millisecond count from the start until the window showed.
device_case() {
    local what=$1 setup=$2 expected=$3
    local before after seed
    before=$(e2e_now_ms)
    e2e_start "${E2E_UNSHARE[@]}" sh -c "$setup"' && exec "$0"' "$wendlow"
    main=$(e2e_wait_for_window "Wendlow")
    after=$(e2e_now_ms)
    e2e_generate "$main" 0 22 10
    e2e_grab "$main" "$E2E_TMP/device.ppm"
    if [ "$expected" = clock ]; then
        seed=$(python3 "$here/find_clock_seed.py" "$E2E_TMP/device.ppm" "$dump" \
            "$before" "$after" gen:0:22x10) || e2e_fail "$what: not a maze of a clock seed"
    else
        seed=$expected
    fi
    "$dump" "$seed" gen:0:22x10 >"$E2E_TMP/device.txt"
    python3 "$here/check_maze_picture.py" "$E2E_TMP/device.ppm" "$E2E_TMP/device.txt" >/dev/null ||
        e2e_fail "$what: the maze is not the one of seed $seed"
    e2e_close_main "$what" "$main"
    e2e_note "$what: seed $seed"
}

skipped=""
if ! e2e_private_mounts; then
    skipped="the random device cases need a private mount namespace (root, or unshare -r -m)"
else
    # 100 bytes: too short for a whole state; a fresh opening gives the first word.
    python3 -c "import sys; sys.stdout.buffer.write(bytes((i * 37 + 11) % 256 for i in range(100)))" \
        >"$E2E_TMP/short"
    shortSeed=$(python3 -c "import struct; print(struct.unpack('=I', open('$E2E_TMP/short', 'rb').read(4))[0])")
    device_case "/dev/random reads nothing" "mount --bind /dev/null /dev/random" clock
    device_case "/dev/random is 100 bytes" "mount --bind $E2E_TMP/short /dev/random" "$shortSeed"
    mkfifo "$E2E_TMP/fifo"
    device_case "/dev/random is a FIFO without a writer" "mount --bind $E2E_TMP/fifo /dev/random" clock
    device_case "/dev/random is a directory" "mount -t tmpfs none /dev && mkdir /dev/random" clock
    device_case "no /dev/random" "mount -t tmpfs none /dev" clock
fi

# ---- Fonts -----------------------------------------------------------------------------------

# At least a few dark (text) pixels inside a rectangle of a screenshot.
expect_text() {
    local shot=$1 what=$2
    shift 2
    python3 -c "
import sys
sys.dont_write_bytecode = True
sys.path.insert(0, sys.argv[1])
from check_maze_picture import read_ppm
width, _, pixels = read_ppm(sys.argv[2])
l, t, r, b = map(int, sys.argv[3:7])
dark = sum(1 for y in range(t, b) for x in range(l, r)
           if max(pixels[3 * (y * width + x):3 * (y * width + x) + 3]) < 96)
sys.exit(0 if dark >= 8 else 1)
" "$here" "$shot" "$@" || e2e_fail "fonts: no text drawn in $what"
}

face=/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf
if [ ! -f "$face" ]; then
    face=$(fc-list --format '%{file}\n' 2>/dev/null | grep -i dejavu | sort | head -n1 || true)
fi
[ -n "$face" ] && [ -f "$face" ] || e2e_fail "fonts: no DejaVu face (scripts/deps installs one)"
mkdir -p "$E2E_TMP/fonts" "$E2E_TMP/fontcache"
cp "$face" "$E2E_TMP/fonts/"
cat >"$E2E_TMP/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$E2E_TMP/fonts</dir>
  <cachedir>$E2E_TMP/fontcache</cachedir>
</fontconfig>
EOF
e2e_start env FONTCONFIG_FILE="$E2E_TMP/fonts.conf" "$wendlow"
main=$(e2e_wait_for_main)
e2e_grab "$main" "$E2E_TMP/main.ppm"
expect_text "$E2E_TMP/main.ppm" "Generate" 20 20 120 40
expect_text "$E2E_TMP/main.ppm" "Solve" 140 20 240 40
expect_text "$E2E_TMP/main.ppm" "Solve Visually" 260 20 360 40
expect_text "$E2E_TMP/main.ppm" "the label" 390 20 479 40

e2e_click "$main" 70 30
dialog=$(e2e_wait_for_input_window "Create Maze")
xdotool key Tab # the list loses its marked look: its text is drawn black on white
# Dialog units from the dialog's size: 142 x 50 of them.
read -r dw dh < <(e2e_size_of "$dialog")
px() { echo $((($1 * dw + 71) / 142)); }
py() { echo $((($1 * dh + 25) / 50)); }
e2e_wait_for_pixel "$dialog" $(($(px 40) + 4)) $(($(py 3) + 5)) "255 255 255"
e2e_grab "$dialog" "$E2E_TMP/dialog.ppm"
expect_text "$E2E_TMP/dialog.ppm" "Algorithm:" "$(px 4)" "$(py 5)" "$(px 36)" "$(py 13)"
expect_text "$E2E_TMP/dialog.ppm" "Width:" "$(px 4)" "$(py 20)" "$(px 36)" "$(py 28)"
expect_text "$E2E_TMP/dialog.ppm" "Height:" "$(px 76)" "$(py 20)" "$(px 108)" "$(py 28)"
expect_text "$E2E_TMP/dialog.ppm" "the list's Binary" $(($(px 40) + 3)) $(($(py 3) + 4)) \
    $(($(px 138) - 20)) $(($(py 3) + 17))
# Buttons without their frames (the default button has a dark one).
expect_text "$E2E_TMP/dialog.ppm" "Ok" $(($(px 18) + 4)) $(($(py 33) + 4)) \
    $(($(px 68) - 4)) $(($(py 46) - 4))
expect_text "$E2E_TMP/dialog.ppm" "Cancel" $(($(px 72) + 4)) $(($(py 33) + 4)) \
    $(($(px 122) - 4)) $(($(py 46) - 4))

xdotool key Return # empty fields: the alert
alert=$(e2e_wait_for_input_window "Alert")
read -r aw ah < <(e2e_size_of "$alert")
e2e_wait_for_pixel "$alert" 2 2 "192 192 192"
e2e_grab "$alert" "$E2E_TMP/alert.ppm"
# Right of the sign (11 + 32 + 10 pixels in), above the button.
expect_text "$E2E_TMP/alert.ppm" "the alert's text" 53 11 $((aw - 11)) 43
expect_text "$E2E_TMP/alert.ppm" "the alert's OK" $(((aw - 75) / 2 + 4)) $((ah - 34 + 4)) \
    $(((aw + 75) / 2 - 4)) $((ah - 11 - 4))

xdotool key Return
e2e_poll "the alert to close" e2e_gone "$alert"
e2e_click "$dialog" $((($(px 72) + $(px 122)) / 2)) $((($(py 33) + $(py 46)) / 2)) # Cancel
e2e_poll "the dialog to close" e2e_gone "$dialog"
e2e_close_main "fonts" "$main"
e2e_note "fonts: every text drawn with only $(basename "$face") installed"
if [ -n "$skipped" ]; then
    echo "SKIP: $skipped; the other fault cases passed"
    exit 77
fi
echo "fault cases passed"
