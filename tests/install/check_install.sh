#!/usr/bin/env bash
# Installs a build into a fresh prefix and checks that a desktop finds everything there: the
# program, its menu entry, and the icon the entry names, in both sizes of the hicolor theme.
# usage: check_install.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

[ -x "$prefix/bin/wendlow" ] || fail "bin/wendlow missing or not executable"
entry=$prefix/share/applications/wendlow.desktop
png=$prefix/share/icons/hicolor/48x48/apps/wendlow.png
svg=$prefix/share/icons/hicolor/scalable/apps/wendlow.svg
for f in "$entry" "$png" "$svg"; do
  [ -f "$f" ] || fail "${f#"$prefix"/} missing"
done
[ "$failed" -eq 0 ] || exit 1

# The entry launches by name through PATH and finds its icon by name in the theme, so both names
# must be the ones installed.
key() { sed -n "s/^$1=//p" "$entry"; }
exec_name=$(key Exec)
exec_name=${exec_name%% *}
[ -x "$prefix/bin/$exec_name" ] || fail "Exec=$exec_name is not the installed program"
icon=$(key Icon)
for f in "48x48/apps/$icon.png" "scalable/apps/$icon.svg"; do
  [ -f "$prefix/share/icons/hicolor/$f" ] || fail "Icon=$icon has no share/icons/hicolor/$f"
done

# A theme's 48x48 folder must hold a 48 x 48 picture: the PNG signature, then IHDR's width and
# height as big-endian 32-bit numbers.
signature=$(od -An -tx1 -N8 "$png" | tr -d ' \n')
[ "$signature" = 89504e470d0a1a0a ] || fail "wendlow.png is not a PNG file"
read -r width height < <(od -An -tu4 --endian=big -j16 -N8 "$png")
[ "$width" = 48 ] && [ "$height" = 48 ] || fail "wendlow.png is ${width}x${height}, not 48x48"

if command -v xmllint >/dev/null; then
  xmllint --noout "$svg" || fail "wendlow.svg is not well-formed"
fi

[ "$failed" -eq 0 ] && echo "install layout complete under a fresh prefix"
exit "$failed"
