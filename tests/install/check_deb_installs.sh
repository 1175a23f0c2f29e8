#!/usr/bin/env bash
# Installs a Debian package with dpkg into a throw-away root whose package database is a copy of
# this system's, so that dpkg checks the package's dependencies against what is really installed;
# then starts the installed program on a private Xvfb, waits for its window and closes it.
# Nothing outside the throw-away root changes, so no root rights are needed.
# usage: check_deb_installs.sh DEB
set -euo pipefail
deb=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../e2e/lib.sh"
e2e_require_xvfb

root=$E2E_TMP/root
db=$root/var/lib/dpkg
mkdir -p "$db/info" "$db/updates" "$db/triggers"
cp /var/lib/dpkg/status "$db/status"
# Empty file lists for the packages the copy names: dpkg only reads them to find clashes with
# files already installed, and warns for each one missing.
(cd "$db/info" && dpkg-query -W -f='${binary:Package}\n' | sed 's/$/.list/' | xargs touch)

force=()
[ "$(id -u)" -eq 0 ] || force=(--force-not-root)
dpkg --root="$root" --log=/dev/null "${force[@]}" -i "$deb" >"$E2E_TMP/dpkg.log" 2>&1 || {
    cat "$E2E_TMP/dpkg.log"
    e2e_fail "dpkg -i $(basename "$deb") into a throw-away root"
}
status=$(dpkg-query --admindir="$db" -W -f='${Status}' wendlow)
[ "$status" = "install ok installed" ] || e2e_fail "after dpkg -i the package is '$status'"

program=$root/usr/games/wendlow
[ -x "$program" ] || e2e_fail "the package installed no usr/games/wendlow"
e2e_start_xvfb 800x600x24
e2e_start "$program"
e2e_wait_for_main >/dev/null
# Its backend comes from the package, beside the program, not from a build tree.
grep -qF "$root/usr/lib/wendlow/backends/wendlow-x11.so" "/proc/$E2E_PID/maps" ||
    e2e_fail "the installed program does not run on the package's X11 module"
e2e_close_main "the installed program"
[ ! -s "$E2E_ERR" ] || e2e_fail "the installed program wrote to stderr: $(cat "$E2E_ERR")"
echo "$(basename "$deb") installs into a throw-away root; its program shows its window and closes"
