#!/usr/bin/env bash
# Seats coming and going under the program (sway): the keyboard and the pointer moved to a seat
# that appears while the program runs, and back, which takes the first seat's capabilities away
# and gives them back. Keys and clicks reach the program through whichever seat has them.
# usage: wayland_seats.sh PROBE
set -euo pipefail
probe=$1
here=$(dirname "$0")
. "$here/lib.sh"
. "$here/wayland_lib.sh"
wl_start_sway
export WAYLAND_DEBUG=1
e2e_start "$probe"
log=$E2E_ERR
e2e_wait_for_output "^paint"

# A click and a key reach the probe (sway floats its fixed-size window in the output's middle).
# The click comes first, which gives a seat that has just appeared its focus on the window: with
# the key first, once in a loaded run no key reached the program through the new seat in 10 s.
reaches() {
    local key=$1 code=$2 downs
    downs=$(grep -c '^down ' "$E2E_OUT" || true)
    e2e_poll "a click to reach the program" _clicked "$downs"
    e2e_poll "key $key to reach the program" _typed "$key" "$code"
}
_typed() { xdotool key "$1" && grep -q "^keydown $2 " "$E2E_OUT"; }
_clicked() {
    xdotool mousemove --window "$WL_OUTPUT" 512 384 click 1 &&
        (($(grep -c '^down ' "$E2E_OUT" || true) > $1))
}
move_devices_to() {
    swaymsg -s "$WL_SWAY_IPC" "seat $1 attach \"0:0:X11_keyboard\"" >/dev/null
    swaymsg -s "$WL_SWAY_IPC" "seat $1 attach \"0:0:X11_pointer\"" >/dev/null
}
reaches a 65

# A second seat appears and takes the keyboard and the pointer.
move_devices_to seat1
_second_seat() { (($(grep -c 'wl_registry@[0-9]*\.global([0-9]*, "wl_seat"' "$log") >= 2)); }
e2e_poll "the new seat" _second_seat
e2e_poll "the first seat to let its keyboard go" grep -qE 'wl_keyboard@[0-9]*\.release\(\)' "$log"
reaches b 66

# Back to the first seat, whose capabilities come again.
move_devices_to seat0
first=$(grep -o 'wl_seat@[0-9]*\.capabilities' "$log" | head -n1 | cut -d. -f1)
_keyboard_back() {
    local caps
    caps=$(grep -o "$first\.capabilities([0-9]*)" "$log" | tail -n1 | grep -o '[0-9]*)' | tr -d ')')
    (((caps & 2) != 0))
}
e2e_poll "the first seat's keyboard to come back" _keyboard_back
reaches c 67
kill -TERM "$E2E_PID"
e2e_wait_for_exit "$E2E_PID"
[ "$E2E_STATUS" = 0 ] || e2e_fail "SIGTERM: status $E2E_STATUS"
e2e_note "keys and clicks came through seats that came and went"
