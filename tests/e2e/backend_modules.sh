#!/usr/bin/env bash
# The backends as modules: on X11 the process maps the X11 module and neither the Wayland module
# nor its libraries; the modules are found beside the executable's own directory, wherever it is
# started from; a missing module counts as a backend that cannot be used (the other is tried,
# then the one-line error).
# usage: backend_modules.sh WENDLOW
set -euo pipefail
wendlow=$(realpath "$1")
here=$(dirname "$0")
. "$here/lib.sh"
e2e_require_xvfb
e2e_start_xvfb 800x600x24
unset WENDLOW_BACKEND WAYLAND_DISPLAY
export XDG_RUNTIME_DIR=$E2E_TMP/runtime
mkdir -p "$XDG_RUNTIME_DIR"
modules=$(dirname "$wendlow")/../lib/wendlow/backends

# Fails unless the running program maps each of the first list and none of the second.
expect_maps() {
    local pid=$1 want=$2 shun=$3 name
    for name in $want; do
        grep -q "/$name" "/proc/$pid/maps" || e2e_fail "$name is not mapped"
    done
    for name in $shun; do
        ! grep -q "/$name" "/proc/$pid/maps" || e2e_fail "$name is mapped on X11"
    done
}

e2e_start "$wendlow"
e2e_wait_for_main >/dev/null
expect_maps "$E2E_PID" "wendlow-x11.so libX11.so" \
    "wendlow-wayland.so libwayland-client.so libxkbcommon.so libffi.so"
e2e_close_main "the program on X11"

# A copy without the modules beside it: started from there, it finds none (not the build's).
copy=$E2E_TMP/copy
mkdir -p "$copy/bin"
cp "$wendlow" "$copy/bin/wendlow"
WENDLOW_BACKEND=x11 e2e_start "$copy/bin/wendlow"
e2e_expect_one_line_and_status_1 "no X11 module"
grep -qF "cannot load $copy/bin/../lib/wendlow/backends/wendlow-x11.so" "$E2E_ERR" ||
    e2e_fail "the missing module is not named: $(cat "$E2E_ERR")"
e2e_start "$copy/bin/wendlow"
e2e_expect_one_line_and_status_1 "no module at all"
grep -qF "wendlow-x11.so" "$E2E_ERR" && grep -qF "wendlow-wayland.so" "$E2E_ERR" ||
    e2e_fail "not both modules named: $(cat "$E2E_ERR")"

# With only the X11 module there, a session that asks for Wayland first falls back to X11.
mkdir -p "$copy/lib/wendlow/backends"
ln -s "$(realpath "$modules/wendlow-x11.so")" "$copy/lib/wendlow/backends/wendlow-x11.so"
WAYLAND_DISPLAY=wayland-absent e2e_start "$copy/bin/wendlow"
e2e_wait_for_main >/dev/null
[ ! -s "$E2E_ERR" ] || e2e_fail "the fallback wrote to stderr: $(cat "$E2E_ERR")"
expect_maps "$E2E_PID" "wendlow-x11.so" "wendlow-wayland.so libwayland-client.so"
e2e_close_main "the fallback to X11"
echo "backend modules: only the chosen one loaded, found beside the executable, missing ones fall back"
