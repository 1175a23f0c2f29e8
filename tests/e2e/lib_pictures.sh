# Pixels of windows on the test's server (sourced by lib.sh). Coordinates are the program's: at
# E2E_SCALE=N a grab is scaled down by N first, each N x N block checked to be one colour.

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

# True while the window shows the picture in the PPM file; the grab stays in $E2E_TMP/now.ppm.
e2e_same_picture() { e2e_grab "$1" "$E2E_TMP/now.ppm" 2>/dev/null && cmp -s "$E2E_TMP/now.ppm" "$2"; }

# True once the window shows another picture than the one in the PPM file; the grab stays in
# $E2E_TMP/now.ppm.
e2e_new_picture() { e2e_grab "$1" "$E2E_TMP/now.ppm" 2>/dev/null && ! cmp -s "$E2E_TMP/now.ppm" "$2"; }
