# Windows on the test's server, any client's (sourced by lib.sh). A window is its X id.

# True while the window is viewable.
e2e_viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

# True once the window is not viewable (unmapped or destroyed).
e2e_gone() { ! e2e_viewable "$1"; }

# Waits until the window is no longer viewable; WHAT says which.
e2e_wait_gone() {
    e2e_poll "$2 to close" e2e_gone "$1"
}

# Prints the id of a viewable window with exactly this title; false when none is shown.
e2e_shown_titled() {
    local id
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1)
    [ -n "$id" ] && e2e_viewable "$id" && echo "$id"
}

_e2e_titled_viewable() { e2e_shown_titled "$1" >"$E2E_TMP/found"; }

# Waits until a window with exactly this title is viewable; prints its id.
e2e_wait_for_window() {
    rm -f "$E2E_TMP/found"
    e2e_poll "a window titled '$1'" _e2e_titled_viewable "$1"
    cat "$E2E_TMP/found"
}

_e2e_titled_focused() {
    local id
    id=$(e2e_shown_titled "$1") && e2e_focused "$id" && echo "$id" >"$E2E_TMP/found"
}

# Waits until a window with exactly this title is viewable and has the keyboard focus, so that
# keys sent next reach it (a window manager may give the focus a moment after the map); prints
# its id.
e2e_wait_for_input_window() {
    rm -f "$E2E_TMP/found"
    e2e_poll "a window titled '$1' with the keyboard focus" _e2e_titled_focused "$1"
    cat "$E2E_TMP/found"
}

# "X Y" of a window's top-left corner on the screen.
e2e_place_of() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x, y}'
}

# "W H" of a window on the screen.
e2e_size_of() { xwininfo -id "$1" | awk '/^ +Width:/{w=$2} /^ +Height:/{h=$2} END{print w, h}'; }

# The manager's frame: the child of the root that holds the window (the window itself without
# a manager).
e2e_frame_of() {
    local id=$1 line
    while line=$(xwininfo -children -id "$id" | grep 'Parent window id:') &&
        [[ $line != *"(the root window)"* ]]; do
        id=$(awk '{print $4}' <<<"$line")
    done
    echo "$id"
}

# True while the window manager has reparented the window into a frame.
e2e_framed() { (($(e2e_frame_of "$1") != $1)); }

# True while the window has the keyboard focus.
e2e_focused() { [ "$(xdotool getwindowfocus)" = "$(($1))" ]; }

# True while _NET_WM_STATE names the state (a part of the name is enough: MAXIMIZED).
e2e_has_state() { xprop -id "$1" -notype _NET_WM_STATE | grep -q "$2"; }
e2e_lacks_state() { ! e2e_has_state "$@"; }

# The manager handles requests in order: once a later, harmless request shows, every earlier
# one (a click, a maximise, a restore) has been dealt with.
e2e_wm_settle() {
    wmctrl -i -r "$1" -b add,skip_pager
    e2e_poll "the manager to keep $1 off the pager" e2e_has_state "$1" _NET_WM_STATE_SKIP_PAGER
    wmctrl -i -r "$1" -b remove,skip_pager
    e2e_poll "the manager to put $1 back on the pager" e2e_lacks_state "$1" _NET_WM_STATE_SKIP_PAGER
}

# Prints the id of the shown drop-down list window; false when none is shown.
e2e_open_list() {
    local id
    for id in $(xwininfo -root -children | awk '/^ +0x/{print $1}'); do
        xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q DROPDOWN_MENU &&
            e2e_viewable "$id" && echo "$id" && return 0
    done
    return 1
}
e2e_list_is_open() { e2e_open_list >/dev/null; }
e2e_no_open_list() { ! e2e_list_is_open; }

# Waits until a drop-down list is shown; prints its id.
e2e_wait_for_list() {
    e2e_poll "the drop-down list to open" e2e_list_is_open
    e2e_open_list
}

# True when the pointer shape the peer printed ("... hot X,Y ...") has its hot spot near the top
# left, as an arrow's is (the server's default cross has it in the middle).
e2e_arrow_hotspot() { [[ $1 =~ hot\ ([0-9]+),([0-9]+) ]] && ((BASH_REMATCH[1] < 6 && BASH_REMATCH[2] < 6)); }
