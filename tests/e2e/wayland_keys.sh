#!/usr/bin/env bash
# Keys on a Wayland compositor (weston), read through its keymap with xkbcommon: the keypad with
# NumLock off and on means what it means on X11, and a held key, which Wayland leaves the client
# to repeat, comes as presses flagged as repeats after the first, and one release; the repeats
# stop with the release.
# usage: wayland_keys.sh PROBE
set -euo pipefail
probe=$1
here=$(dirname "$0")
. "$here/lib.sh"
. "$here/wayland_lib.sh"
wl_start_weston

# Key codes of the X server's keyboard, which weston takes over (evdev): keypad 1/End, 4/Left,
# 7/Home, 0/Insert, Enter.
kp1=87 kp4=83 kp7=79 kp0=90 kpEnter=104

e2e_start "$probe"
# The kiosk shell gives the keyboard to the new window once it shows.
e2e_wait_for_output "^paint"
keys() { grep -E '^(key|char)' "$E2E_OUT" || true; }
_key_lines() { (($(keys | wc -l) >= $1)); }
# The key lines after the first SKIP ones, once there are COUNT of them.
block() {
    e2e_poll "$2 key lines" _key_lines $(($1 + $2))
    keys | sed -n "$(($1 + 1)),$(($1 + $2))p"
}

# NumLock off: navigation keys that type nothing; keypad Enter is Enter.
e2e_poll "the probe to have the keyboard" sh -c "xdotool key $kp7 && grep -q '^keyup 36' '$E2E_OUT'"
seen=$(keys | wc -l)
xdotool key $kp1 $kp4 $kpEnter
expected="keydown 35 repeat 0
keyup 35
keydown 37 repeat 0
keyup 37
keydown 13 repeat 0
keyup 13"
got=$(block "$seen" 6)
[ "$got" = "$expected" ] || e2e_fail "NumLock off: $got"

# NumLock on: the numeric-pad codes with their digits.
xdotool key Num_Lock
seen=$(keys | wc -l)
xdotool key $kp1 $kp0 $kpEnter
expected="keydown 97 repeat 0
char 1
keyup 97
keydown 96 repeat 0
char 0
keyup 96
keydown 13 repeat 0
keyup 13"
got=$(block "$seen" 8)
[ "$got" = "$expected" ] || e2e_fail "NumLock on: $got"

# A held key: the client repeats it at the compositor's rate once its delay is over.
seen=$(keys | wc -l)
xdotool keydown x
_repeated() { (($(grep -c '^keydown 88 repeat 1$' "$E2E_OUT") >= 3)); }
e2e_poll "the key to repeat" _repeated
xdotool keyup x
e2e_poll "the release" grep -q '^keyup 88$' "$E2E_OUT"
held=$(keys | sed -n "$((seen + 1)),\$p")
[ "$(grep -m1 '^keydown' <<<"$held")" = "keydown 88 repeat 0" ] || e2e_fail "first press: $held"
[ "$(grep -c '^keydown 88 repeat 0$' <<<"$held")" = 1 ] || e2e_fail "repeats unflagged: $held"
[ "$(grep -c '^keyup 88$' <<<"$held")" = 1 ] || e2e_fail "more than one release: $held"
# Nothing after the release: a sure end is a key of its own, whose press follows at once.
xdotool key y
_next_key() { sed -n "$((seen + 1)),\$p" "$E2E_OUT" | grep -q '^keyup 89'; }
e2e_poll "the next key" _next_key
after=$(keys | sed -n "$((seen + 1)),\$p" | sed -n '/^keyup 88$/,$p' | grep -c '^keydown 88' || true)
[ "$after" = 0 ] || e2e_fail "the key repeated after its release: $held"
e2e_note "a held key: $(grep -c '^keydown 88 repeat 1$' <<<"$held") repeats, one release"
kill -TERM "$E2E_PID"
e2e_wait_for_exit "$E2E_PID"
[ "$E2E_STATUS" = 0 ] || e2e_fail "SIGTERM: status $E2E_STATUS"
