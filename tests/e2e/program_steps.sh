# Steps on the real program's windows, for end-to-end tests that have sourced lib.sh.

click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }

# True once the window is not viewable (unmapped or destroyed).
gone() { ! xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }

# Opens the dialog and confirms the algorithm `downs` entries below Binary with the size.
generate() {
    local main=$1 downs=$2 width=$3 height=$4 keys=()
    click "$main" 70 30
    e2e_wait_for_window "Create Maze" >/dev/null
    for ((i = 0; i < downs; i++)); do keys+=(Down); done
    xdotool key "${keys[@]}" Tab $(echo "$width" | sed 's/./& /g') Tab \
        $(echo "$height" | sed 's/./& /g') Return
    # The maze's bottom-right corner.
    e2e_wait_for_pixel "$main" $((20 + 20 * width)) $((60 + 20 * height)) "0 0 0"
}

has_state() { xprop -id "$1" -notype _NET_WM_STATE | grep -q "$2"; }
lacks_state() { ! has_state "$@"; }

# The manager handles requests in order: once a later, harmless request shows, every earlier
# one (a click, a maximise, a restore) has been dealt with.
wm_settle() {
    wmctrl -i -r "$1" -b add,skip_pager
    e2e_poll "the manager to keep $1 off the pager" has_state "$1" _NET_WM_STATE_SKIP_PAGER
    wmctrl -i -r "$1" -b remove,skip_pager
    e2e_poll "the manager to put $1 back on the pager" lacks_state "$1" _NET_WM_STATE_SKIP_PAGER
}

# "W H" of a window.
size_of() { xwininfo -id "$1" | awk '/^ +Width:/{w=$2} /^ +Height:/{h=$2} END{print w, h}'; }

# The manager's frame: the child of the root that holds the window.
frame_of() {
    local id=$1 line
    while line=$(xwininfo -children -id "$id" | grep 'Parent window id:') &&
        [[ $line != *"(the root window)"* ]]; do
        id=$(awk '{print $4}' <<<"$line")
    done
    echo "$id"
}
