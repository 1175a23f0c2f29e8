#!/usr/bin/env bash
# Checks that a desktop finds everything an install put under a prefix: the programs, the menu
# entry and the icon it names in every size of the hicolor theme, the software-centre listing,
# the manual pages and the licence.
# usage: check_install.sh PREFIX
set -euo pipefail
prefix=$1
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

entry=$prefix/share/applications/wendlow.desktop
metainfo=$prefix/share/metainfo/invalid.wendlow.wendlow.metainfo.xml
for f in bin/wendlow bin/maze-dump; do
    [ -x "$prefix/$f" ] || fail "$f missing or not executable"
done
# The game loads its backend from lib/wendlow/backends beside its own directory.
for f in lib/wendlow/backends/wendlow-x11.so lib/wendlow/backends/wendlow-wayland.so; do
    [ -f "$prefix/$f" ] || fail "$f missing"
done
for f in "$entry" "$metainfo" "$prefix/share/doc/wendlow/copyright" \
    "$prefix/share/doc/wendlow/changelog.gz"; do
    [ -f "$f" ] || fail "${f#"$prefix"/} missing"
done
[ "$failed" -eq 0 ] || exit 1

# The entry launches by name through PATH and finds its icon by name in the theme, so both names
# must be the ones installed.
key() { sed -n "s/^$1=//p" "$entry"; }
exec_name=$(key Exec)
exec_name=${exec_name%% *}
[ -x "$prefix/bin/$exec_name" ] || fail "Exec=$exec_name is not the installed program"
[ -n "$(key Keywords)" ] || fail "the entry has no Keywords"
icon=$(key Icon)
[ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] ||
    fail "Icon=$icon has no scalable/apps/$icon.svg"

# Each size folder must hold a picture of that size: the PNG signature, then IHDR's width and
# height as big-endian 32-bit numbers.
for size in 16 32 48 64 128 256; do
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png
    if [ ! -f "$png" ]; then
        fail "Icon=$icon has no ${size}x${size}/apps/$icon.png"
        continue
    fi
    signature=$(od -An -tx1 -N8 "$png" | tr -d ' \n')
    [ "$signature" = 89504e470d0a1a0a ] || fail "${size}x${size}/apps/$icon.png is not a PNG file"
    read -r width height < <(od -An -tu4 --endian=big -j16 -N8 "$png")
    [ "$width $height" = "$size $size" ] ||
        fail "${size}x${size}/apps/$icon.png is ${width}x${height}"
done

# The listing must name the entry that is installed, and pass the validator as software centres
# read it.
grep -qF '<launchable type="desktop-id">wendlow.desktop</launchable>' "$metainfo" ||
    fail "the metainfo does not launch wendlow.desktop"
if command -v appstreamcli >/dev/null; then
    report=$(appstreamcli validate --no-net "$metainfo" 2>&1) || {
        echo "$report"
        fail "appstreamcli rejects the metainfo"
    }
fi

# Both manual pages must render without a complaint from the formatter.
for page in man6/wendlow.6 man1/maze-dump.1; do
    file=$prefix/share/man/$page.gz
    if [ ! -f "$file" ]; then
        fail "share/man/$page.gz missing"
    elif command -v man >/dev/null; then
        complaints=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null || echo "man failed")
        [ -z "$complaints" ] || fail "$page.6: $complaints"
        LC_ALL=C.UTF-8 man -l "$file" 2>/dev/null | grep -q "^NAME" || fail "$page.6 has no NAME section"
    fi
done

[ "$failed" -eq 0 ] && echo "install complete under $prefix"
exit "$failed"
