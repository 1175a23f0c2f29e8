#!/usr/bin/env bash
# A cursor theme that names what no theme should hold: an index.theme or a cursor that is a pipe,
# /dev/zero or /dev/urandom, an index.theme of a gigabyte, and well-formed cursor files of
# 16384 and 32767 pixels a side. Each time the program shows its window with an arrow over it,
# within a 1 GB address space (unbounded in a sanitizer build), and the first SIGTERM ends it with status 0.
# usage: cursor_theme_faults.sh WENDLOW POINTER_SHAPE
set -euo pipefail
wendlow=$1
shape=$2
here=$(dirname "$0")
. "$here/lib.sh"
e2e_require_xvfb
e2e_require_tools python3 truncate mkfifo
e2e_start_xvfb 1024x768x24

themes=$E2E_TMP/themes
# A cursor file with one image of SIDE x SIDE pixels, nominal size 24, its pixels left sparse.
cursor_file() {
    python3 -B - "$1" "$2" <<'EOF'
import struct, sys
path, side = sys.argv[1], int(sys.argv[2])
header = struct.pack("<4I", 0x72756358, 16, 0x10000, 1)
toc = struct.pack("<3I", 0xFFFD0002, 24, 28)
image = struct.pack("<9I", 36, 0xFFFD0002, 24, 1, side, side, 0, 0, 0)
with open(path, "wb") as out:
    out.write(header + toc + image)
    out.truncate(28 + 36 + 4 * side * side)
EOF
}
make_theme() {
    local name=$1 what=$2 target=$3
    mkdir -p "$themes/$name/cursors"
    case $what in
    fifo) mkfifo "$themes/$name/$target" ;;
    zero) ln -s /dev/zero "$themes/$name/$target" ;;
    urandom) ln -s /dev/urandom "$themes/$name/$target" ;;
    huge) truncate -s 1G "$themes/$name/$target" ;;
    side=*) cursor_file "$themes/$name/$target" "${what#side=}" ;;
    esac
}
cases=(
    "indexFifo fifo index.theme"
    "indexZero zero index.theme"
    "indexUrandom urandom index.theme"
    "indexOfAGigabyte huge index.theme"
    "cursorFifo fifo cursors/default"
    "cursorZero zero cursors/default"
    "cursor16384 side=16384 cursors/default"
    "cursor32767 side=32767 cursors/default"
)

# The sanitizers reserve far more address space than the bound: there it is left off.
address_space=1000000
if e2e_sanitized "$wendlow"; then
    address_space=unlimited
fi

xdotool mousemove 1000 700
cross=$("$shape")

for entry in "${cases[@]}"; do
    read -r name what target <<<"$entry"
    make_theme "$name" "$what" "$target"
    e2e_start env XCURSOR_PATH="$themes" XCURSOR_THEME="$name" bash -c 'ulimit -v "$1" &&
        exec "$0"' "$wendlow" "$address_space"
    main=$(e2e_wait_for_main)
    xdotool mousemove --window "$main" 5 5
    e2e_poll "an arrow over the window ($name)" sh -c "[ \"\$('$shape')\" != '$cross' ]"
    seen=$("$shape")
    e2e_arrow_hotspot "$seen" || e2e_fail "$name: the pointer over the window is $seen"
    xdotool mousemove 1000 700
    sent=$(e2e_now_ms)
    kill -TERM "$E2E_PID"
    E2E_TIMEOUT=5 e2e_expect_exit "$E2E_PID" 0 "$name, the first SIGTERM"
    e2e_note "$name: window with $seen, ended $(($(e2e_now_ms) - sent)) ms after SIGTERM"
done
