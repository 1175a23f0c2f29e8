#!/usr/bin/env bash
# maze-dump --png against the real program: the same seed, the same generator and size chosen in
# the dialog, a solve; the window's maze area and the picture must agree pixel for pixel.
# usage: dump_picture.sh WENDLOW MAZE_DUMP
set -euo pipefail
wendlow=$1
dump=$2
here=$(dirname "$0")
. "$here/lib.sh"
e2e_require_xvfb
e2e_start_xvfb 1024x768x24

seed=3141592653
e2e_start_seeded "$seed" "$wendlow"
main=$(e2e_wait_for_main)

# Prim's (three Down from Binary, where the list starts), the largest size, then Solve; then
# Kruskal's (four Down) 13 x 7 on the same stream, drawn where the larger maze was cleared.
compare() {
    "$dump" --png "$E2E_TMP/$1.png" "$seed" "${@:2}" >/dev/null
    e2e_grab "$main" "$E2E_TMP/$1.ppm"
    convert "$E2E_TMP/$1.png" "ppm:$E2E_TMP/$1-dump.ppm"
    python3 - "$E2E_TMP/$1.ppm" "$E2E_TMP/$1-dump.ppm" <<'PY' || e2e_fail "$1: the picture is not the window's maze area"
import sys
def ppm(path):
    data = open(path, "rb").read()
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace(): at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at); continue
        end = at
        while not data[end:end + 1].isspace(): end += 1
        fields.append(data[at:end]); at = end
    w, h = int(fields[1]), int(fields[2])
    return w, h, data[at + 1:]
ww, wh, window = ppm(sys.argv[1])
pw, ph, picture = ppm(sys.argv[2])
ox, oy = 20, 60
bad = [(x, y) for y in range(ph) for x in range(pw)
       if window[3 * ((oy + y) * ww + ox + x):3 * ((oy + y) * ww + ox + x) + 3]
       != picture[3 * (y * pw + x):3 * (y * pw + x) + 3]]
if bad:
    print("%d of %d pixels differ, first at %s" % (len(bad), pw * ph, bad[0]))
    sys.exit(1)
print("%d x %d picture equals the window's maze area" % (pw, ph))
PY
}

e2e_open_dialog "$main" >/dev/null
xdotool key Down Down Down Tab 2 2 Tab 1 0 Return
e2e_wait_for_pixel "$main" 460 260 "0 0 0" # the bottom-right corner of a 22 x 10 maze
e2e_click "$main" 190 30
e2e_wait_for_pixel "$main" 30 70 "0 0 255"
compare prim gen:3:22x10 solve

e2e_open_dialog "$main" >/dev/null
xdotool key Down Down Down Down Tab 1 3 Tab 7 Return
e2e_wait_for_pixel "$main" 460 260 "192 192 192" # the larger maze cleared
e2e_wait_for_pixel "$main" 280 200 "0 0 0"       # the bottom-right corner of 13 x 7
compare kruskal gen:3:22x10 solve gen:4:13x7
