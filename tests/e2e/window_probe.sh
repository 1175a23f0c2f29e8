#!/usr/bin/env bash
# The window part on a real X server: placement and properties of the X window, the painted
# picture read back with xwd, an idle program using no processor time, mouse and keys, drawing
# outside WM_PAINT during pauses with input held until after them, and Alt+F4.
# usage: window_probe.sh PROBE
set -euo pipefail
probe=$1
. "$(dirname "$0")/lib.sh"
e2e_require_xvfb
e2e_start_xvfb 800x600x24

launched=$(date +%s%N)
e2e_start "$probe"
id=$(e2e_wait_for_window "Wendlow Probe")
e2e_wait_for_pixel "$id" 60 35 "255 0 0"
shown=$(date +%s%N)
e2e_wait_for_output '^first-paint-us '
e2e_note "start to first paint: $(($(sed -n 's/^first-paint-us //p' "$E2E_OUT") / 1000)) ms in" \
    "the program; launch to the picture read back: $(((shown - launched) / 1000000)) ms"

# Without a window manager the X window is the client area at outer corner + (3, 22).
info=$(xwininfo -id "$id")
grep -q 'Absolute upper-left X:  103$' <<<"$info" || e2e_fail "x position: $info"
grep -q 'Absolute upper-left Y:  72$' <<<"$info" || e2e_fail "y position: $info"
grep -q 'Width: 479$' <<<"$info" || e2e_fail "width: $info"
grep -q 'Height: 275$' <<<"$info" || e2e_fail "height: $info"

props=$(xprop -id "$id")
for expected in 'WM_CLASS(STRING) = "wendlow", "Wendlow"' \
    '_NET_WM_NAME(UTF8_STRING) = "Wendlow Probe"' \
    'WM_NAME(STRING) = "Wendlow Probe"' \
    'WM_PROTOCOLS(ATOM): protocols  WM_DELETE_WINDOW, _NET_WM_PING' \
    "_NET_WM_PID(CARDINAL) = $E2E_PID" \
    'program specified minimum size: 479 by 275' \
    'program specified maximum size: 479 by 275' \
    '_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_NORMAL'; do
    grep -qF "$expected" <<<"$props" || e2e_fail "property '$expected' missing in: $props"
done
grep -q '^WM_CLIENT_MACHINE' <<<"$props" || e2e_fail "WM_CLIENT_MACHINE missing"
grep -q '^_MOTIF_WM_HINTS' <<<"$props" || e2e_fail "_MOTIF_WM_HINTS missing"

# The picture: fills cover left/top and not right/bottom edges, the line leaves out its end, the
# ellipse is outlined with the default black pen and filled with the default white brush, the
# rest is the class brush (button face).
e2e_grab "$id" "$E2E_TMP/picture.ppm"
while read -r x y rgb; do
    e2e_expect_pixel "$E2E_TMP/picture.ppm" "$x" "$y" "$rgb"
done <<'EOF'
10 10 255 0 0
109 59 255 0 0
110 59 192 192 192
109 60 192 192 192
170 35 0 128 0
280 35 0 0 255
10 80 0 0 0
199 80 0 0 0
200 80 192 192 192
320 120 255 255 255
300 120 0 0 0
400 200 192 192 192
478 274 192 192 192
EOF

# Idle: blocked in poll, no timer; over three seconds at most one tick of processor time.
before=$(e2e_cpu_ticks "$E2E_PID")
sleep 3 # the measuring interval itself, not a wait for anything
after=$(e2e_cpu_ticks "$E2E_PID")
e2e_note "idle processor time over 3 s: $((after - before)) ticks"
((after - before <= 1)) || e2e_fail "idle program used $((after - before)) ticks in 3 s"

# The keyboard focus came with showing the window (there is no window manager to give it).
e2e_click "$id" 40 30
e2e_wait_for_output '^up 40 30$'
grep -q '^down 40 30$' "$E2E_OUT" || e2e_fail "no press before the release"

# A drag ending outside the window: the release never reaches it.
xdotool mousemove --window "$id" 50 30 mousedown 1 mousemove --window "$id" 600 30 mouseup 1
e2e_click "$id" 70 30
e2e_wait_for_output '^up 70 30$'
! grep -q '^up 600 ' "$E2E_OUT" || e2e_fail "a release outside the window arrived"

# The animation draws through GetDC outside WM_PAINT, pausing 350 ms a step; a click made
# meanwhile is handled after it, and no paint happens during it.
paints=$(grep -c '^paint$' "$E2E_OUT")
xdotool key g
e2e_wait_for_output '^animation-start$'
e2e_click "$id" 90 30
e2e_wait_for_pixel "$id" 30 170 "255 128 0"
e2e_wait_for_output '^up 90 30$'
sed -n '/^animation-start$/,$p' "$E2E_OUT" | grep -E '^(animation-end|up 90 30)$' | head -n1 |
    grep -q '^animation-end$' || e2e_fail "the click was handled during the animation"
[ "$(sed -n '/^animation-start$/,/^animation-end$/p' "$E2E_OUT" | grep -c '^paint$')" = 0 ] ||
    e2e_fail "a paint ran during the animation"
e2e_note "paints so far: $paints before the animation"

# Alt+F4 without a window manager: the default handling closes and the program ends with 0.
xdotool key alt+F4
e2e_expect_exit "$E2E_PID" 0 "Alt+F4"
grep -q '^close$' "$E2E_OUT" || e2e_fail "no WM_CLOSE before the exit"
[ ! -s "$E2E_ERR" ] || e2e_fail "standard error: $(cat "$E2E_ERR")"
echo "window probe passed"
