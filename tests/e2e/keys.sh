#!/usr/bin/env bash
# Keys on a real X server. With the probe: what keypad keys mean with NumLock off and on, and a
# held key as repeated presses with the repeat bit and a single release. With the program:
# keypad digits and keypad Enter in the dialog, the keypad moving the caret with NumLock off, and
# a held Space on "Ok" acting once, on release. With E2E_WM=openbox, under a window manager;
# with E2E_SCALE=2, on a desktop at twice the resolution.
# usage: keys.sh PROBE WENDLOW
set -euo pipefail
probe=$1
wendlow=$2
here=$(dirname "$0")
. "$here/lib.sh"
e2e_require_xvfb
e2e_require_tools xev
e2e_start_xvfb 1024x768x24
e2e_start_wm_if_asked

# Key codes of the server's keyboard (evdev): keypad 1/End, 4/Left, 7/Home, 0/Insert, Enter.
kp1=87 kp4=83 kp7=79 kp0=90 kpEnter=104

e2e_start "$probe"
id=$(e2e_wait_for_window "Wendlow Probe")
e2e_wait_for_pixel "$id" 60 35 "255 0 0"

# Each block ends with a click, whose release marks where it ends in the output.
mark=0
mark_end() {
    mark=$((mark + 1))
    e2e_click "$id" "$mark" 30
    e2e_wait_for_output "^up $mark 30\$"
}
block() { # the key lines between the previous mark and this one
    sed -n "/^up $(($1 - 1)) 30\$/,/^up $1 30\$/p" "$E2E_OUT" | grep -E '^(key|char)'
}
mark_end

# NumLock off: navigation keys that type nothing; keypad Enter is Enter.
xdotool key $kp1 $kp4 $kp7 $kpEnter
mark_end
expected="keydown 35 repeat 0
keyup 35
keydown 37 repeat 0
keyup 37
keydown 36 repeat 0
keyup 36
keydown 13 repeat 0
keyup 13"
[ "$(block 2)" = "$expected" ] || e2e_fail "NumLock off: $(block 2)"

# NumLock on: the numeric-pad codes with their digits.
xdotool key Num_Lock
xdotool key $kp1 $kp4 $kp0 $kpEnter
mark_end
expected="keydown 97 repeat 0
char 1
keyup 97
keydown 100 repeat 0
char 4
keyup 100
keydown 96 repeat 0
char 0
keyup 96
keydown 13 repeat 0
keyup 13"
[ "$(block 3)" = "$expected" ] || e2e_fail "NumLock on: $(block 3)"

# A held key: the server repeats it; the program sees presses, all but the first flagged as
# repeats, and one release.
xdotool keydown x
e2e_poll "the key to repeat" sh -c "grep -c '^keydown 88 repeat 1\$' '$E2E_OUT' | grep -qv '^[01]\$'"
xdotool keyup x
mark_end
held=$(block 4)
[ "$(grep -c '^keyup 88$' <<<"$held")" = 1 ] || e2e_fail "a held key was released more than once: $held"
[ "$(grep -m1 '^keydown' <<<"$held")" = "keydown 88 repeat 0" ] || e2e_fail "first press: $held"
[ "$(grep -c '^keydown 88 repeat 0$' <<<"$held")" = 1 ] || e2e_fail "repeats unflagged: $held"
e2e_note "a held key: $(grep -c '^keydown 88 repeat 1$' <<<"$held") repeats, one release"
xdotool key alt+F4
e2e_wait_for_exit "$E2E_PID"

# The program: keypad digits and keypad Enter with NumLock on (NumLock is still on).
e2e_start "$wendlow"
main=$(e2e_wait_for_main)

dialog=$(e2e_open_dialog "$main")
xdotool key Tab $kp1 $kp4 Tab $kp1 $kp0 $kpEnter
e2e_wait_for_pixel "$main" 300 260 "0 0 0" # the bottom-right corner of a 14 x 10 maze
e2e_viewable "$dialog" && e2e_fail "keypad Enter left the dialog open"

# NumLock off: keypad Home moves the caret to the start of the field.
xdotool key Num_Lock
dialog=$(e2e_open_dialog "$main")
xdotool key Tab 2 $kp7 1 Tab 5 $kpEnter
e2e_wait_for_pixel "$main" 260 160 "0 0 0" # the bottom-right corner of a 12 x 5 maze
e2e_wait_for_pixel "$main" 300 260 "192 192 192"

# A held Space on "Ok" with empty fields: nothing while it is held, the alert once on release.
# xev, a second client listening to the dialog's keys, sees when the server repeats the key.
dialog=$(e2e_open_dialog "$main")
xdotool key Tab Tab Tab # the list, width, height, Ok
keysSeen=$E2E_TMP/keys-seen.txt
xev -id "$dialog" -event keyboard >"$keysSeen" 2>&1 &
E2E_PIDS+=("$!")
e2e_poll "xev to listen to the dialog's keys" sh -c \
    "xdotool key Shift_L && grep -q '^KeyRelease' '$keysSeen'"
space_repeated() { (($(grep -A2 '^KeyPress' "$keysSeen" | grep -c 'keycode 65 ') >= 3)); }
xdotool keydown space
e2e_poll "the server to repeat the held Space" space_repeated
e2e_sync "$dialog"
e2e_shown_titled Alert >/dev/null && e2e_fail "the held Space activated Ok before its release"
xdotool keyup space
alert=$(e2e_wait_for_input_window "Alert")
xdotool key Return
e2e_poll "the alert to close" e2e_gone "$alert"
e2e_poll "the focus back on the dialog" e2e_focused "$dialog"
e2e_sync "$dialog"
e2e_viewable "$dialog" || e2e_fail "the dialog closed"
e2e_shown_titled Alert >/dev/null && e2e_fail "a second alert"
xdotool key Escape Tab Return # Escape does nothing; from Ok, Tab goes to Cancel
e2e_poll "the dialog to close" e2e_gone "$dialog"
e2e_close_main "Alt+F4" "$main"
e2e_note "keys passed"
