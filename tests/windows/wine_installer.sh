#!/usr/bin/env bash
# The Windows Installer package under Wine, in a prefix of the test's own (a copy of the
# session's) with a wineserver of its own on the test's Xvfb:
#   - `msiexec /i PACKAGE /qn` installs the programs, the licence, the README and maze-dump's
#     manual into Program Files\Wendlow, byte for byte the staged files; a Start-menu shortcut
#     to wendlow.exe with the package's icon; an uninstall entry with the name, the version and
#     the publisher; and the installed wendlow.exe opens its window;
#   - a package of the next version, made by the same recipe, replaces it in place: one entry,
#     of the new version, the files where they were; the older package is then refused;
#   - `msiexec /x` takes away every file it made and every registry key or value that names the
#     product, its upgrade code or its folder.
# usage: wine_installer.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(realpath "$1")
source=$(realpath "$2")
here=$(dirname "$0")
. "$here/../e2e/lib.sh"
e2e_require_xvfb
e2e_require_tools wixl
: "${WINEPREFIX:?the Wine prefix of the test session}"
e2e_start_xvfb 1024x768x24

cmake --build "$build" --target msi >"$E2E_TMP/msi.log" 2>&1 ||
    { cat "$E2E_TMP/msi.log"; e2e_fail "the msi target failed"; }
version=$(sed -nE 's/^project\(Wendlow VERSION ([0-9.]+).*/\1/p' "$source/CMakeLists.txt")
package="$build/wendlow-$version-windows-x86_64.msi"
stage="$build/data/windows/msi-stage"
[ -f "$package" ] || e2e_fail "no $package"
next="${version%.*}.$((${version##*.} + 1))"
holder=$(sed -nE 's/^Copyright \(c\) [0-9, -]+ (.+)$/\1/p' "$source/LICENSE")
cmake -DWIXL="$(command -v wixl)" -DSTAGE="$stage" -DICON="$build/data/windows/wendlow.ico" \
    -DVERSION="$next" "-DPUBLISHER=$holder" -DOUTPUT="$E2E_TMP/next.msi" \
    -P "$source/data/windows/make_msi.cmake" >"$E2E_TMP/next.log" 2>&1 ||
    { cat "$E2E_TMP/next.log"; e2e_fail "the package of version $next could not be made"; }
e2e_note "$(basename "$package"): $(stat -c %s "$package") bytes"

# The prefix: the session's, copied, with a server of its own (Debian's Wine names the server's
# directory in the file "wineserver", which must not be the session's). No menu entries on the
# host: winemenubuilder is off.
prefix="$E2E_TMP/prefix"
cp -a "$WINEPREFIX" "$prefix"
rm -f "$prefix/wineserver"
export WINEPREFIX=$prefix
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
trap 'wineserver -k >/dev/null 2>&1 || true; e2e_cleanup' EXIT
wineserver -p >/dev/null 2>&1

files() { (cd "$prefix/drive_c" && find . | sort); }
export_registry() { # NAME: HKLM and HKCU as text, one file each
    local hive
    for hive in HKLM HKCU; do
        wine reg export "$hive" "$E2E_TMP/$1.$hive.reg" /y >/dev/null 2>&1 ||
            e2e_fail "reg export $hive failed"
    done
}
msi() { # WHAT ARGS...: msiexec, which must succeed
    local what=$1
    shift
    wine msiexec "$@" >"$E2E_TMP/msiexec.log" 2>&1 ||
        e2e_fail "$what: msiexec $* ended with status $?"
}
uninstall_entries() { # the Uninstall subkeys that are Wendlow's, one "KEY|VERSION|PUBLISHER" each
    python3 - "$1" <<'PY'
import re, sys
text = open(sys.argv[1], encoding="utf-16").read()
prefix = r"[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall" + "\\"
for block in text.split("\n\n"):
    lines = block.strip().splitlines()
    if not lines or not lines[0].startswith(prefix):
        continue
    values = dict(re.findall(r'^"([^"]+)"="(.*)"$', "\n".join(lines[1:]), re.M))
    if values.get("DisplayName") == "Wendlow":
        print(lines[0][len(prefix):-1], values.get("DisplayVersion"), values.get("Publisher"),
              sep="|")
PY
}

export_registry before
files >"$E2E_TMP/files.before"

# Install.
msi "install $version" /i "$package" /qn
installed="$prefix/drive_c/Program Files/Wendlow"
for name in wendlow.exe maze-dump.exe LICENSE.txt README.txt maze-dump.txt; do
    cmp -s "$installed/$name" "$stage/$name" || e2e_fail "installed $name is missing or not the staged one"
done
[ "$(ls "$installed" | wc -l)" -eq 5 ] || e2e_fail "installed more than the five files: $(ls "$installed")"
# Windows puts a per-machine package's shortcut in the all-users Start menu; Wine's installer
# puts it in the user's.
shortcuts=()
for menu in "ProgramData/Microsoft/Windows/Start Menu/Programs" \
    "users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"; do
    [ -f "$prefix/drive_c/$menu/Wendlow.lnk" ] && shortcuts+=("$prefix/drive_c/$menu/Wendlow.lnk")
done
[ "${#shortcuts[@]}" -eq 1 ] || e2e_fail "${#shortcuts[@]} Start-menu shortcuts named Wendlow"
bad_shortcut="the shortcut does not lead to the installed wendlow.exe with its icon"
python3 - "${shortcuts[0]}" <<'PY' || e2e_fail "$bad_shortcut"
import sys
data = open(sys.argv[1], "rb").read()
texts = data.decode("latin-1") + data.decode("utf-16-le", "replace")
if data[:4] != b"\x4c\0\0\0":
    sys.exit("not a shell link")
if "Program Files\\Wendlow\\wendlow.exe" not in texts or "wendlow.ico" not in texts:
    sys.exit("wrong target or icon")
PY
export_registry installed
entries=$(uninstall_entries "$E2E_TMP/installed.HKLM.reg")
[ "$(wc -l <<<"$entries")" -eq 1 ] && [ "$(cut -d'|' -f2- <<<"$entries")" = "$version|$holder" ] ||
    e2e_fail "uninstall entries after installing $version: '$entries'"
product=$(cut -d'|' -f1 <<<"$entries")
e2e_note "installed: $product, the shortcut $(basename "${shortcuts[0]}")"

# The installed program opens its window.
e2e_start wine "C:\\Program Files\\Wendlow\\wendlow.exe"
main=$(e2e_wait_for_window "Wendlow")
xdotool windowfocus --sync "$main" key alt+F4
e2e_expect_exit "$E2E_PID" 0 "the installed wendlow.exe"

# The next version upgrades in place; the older package is refused afterwards.
msi "upgrade to $next" /i "$E2E_TMP/next.msi" /qn
export_registry upgraded
entries=$(uninstall_entries "$E2E_TMP/upgraded.HKLM.reg")
[ "$(wc -l <<<"$entries")" -eq 1 ] && [ "$(cut -d'|' -f2- <<<"$entries")" = "$next|$holder" ] ||
    e2e_fail "uninstall entries after the upgrade to $next: '$entries'"
next_product=$(cut -d'|' -f1 <<<"$entries")
[ "$next_product" != "$product" ] || e2e_fail "the upgrade kept the product code"
cmp -s "$installed/wendlow.exe" "$stage/wendlow.exe" || e2e_fail "wendlow.exe is gone after the upgrade"
if wine msiexec /i "$package" /qn >"$E2E_TMP/msiexec.log" 2>&1; then
    e2e_fail "version $version installed over $next"
fi
e2e_note "upgraded in place to $next; $version then refused"

# Uninstall: the files as before, but for the installer service's own (empty) cache folder.
msi "uninstall" /x "$E2E_TMP/next.msi" /qn
files | grep -vxF './windows/Installer' | diff "$E2E_TMP/files.before" - >"$E2E_TMP/files.diff" ||
    e2e_fail "files left or taken by the uninstall: $(cat "$E2E_TMP/files.diff")"
export_registry removed
upgrade_code=$(sed -nE 's/.*UpgradeCode="([0-9A-F-]+)".*/\1/p' "$source/data/windows/wendlow.wxs")
left="the uninstall left registry entries"
python3 - "$E2E_TMP" "$upgrade_code" "$product" "$next_product" <<'PY' || e2e_fail "$left"
import sys, uuid
tmp, upgrade, *products = sys.argv[1:]


def packed(guid):
    """The form the installer keeps a GUID in under its own keys."""
    h = uuid.UUID(guid).hex.upper()
    return h[7::-1] + h[11:7:-1] + h[15:11:-1] + "".join(h[i + 1] + h[i] for i in range(16, 32, 2))


def entries(name):
    """Every key and value line, with the key it belongs to."""
    found, key = set(), ""
    for hive in ("HKLM", "HKCU"):
        for line in open(f"{tmp}/{name}.{hive}.reg", encoding="utf-16").read().splitlines():
            if line.startswith("["):
                key = line
                found.add(key)
            elif line.strip():
                found.add(key + " " + line)
    return found


marks = ["Wendlow", upgrade, packed(upgrade)] + [m for p in products for m in (p, packed(p))]
left = [line for line in entries("removed") - entries("before")
        if any(mark.lower() in line.lower() for mark in marks)]
for line in left[:10]:
    print("left:", line[:160])
sys.exit(1 if left else 0)
PY
e2e_note "uninstalled: no file and no registry entry of the product left"
