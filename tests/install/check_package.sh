#!/usr/bin/env bash
# Checks a Debian package's control fields and contents: Debian's places for the game, the tool,
# manual pages and documentation, a copyright file that carries LICENSE, and a changelog of this
# version.
# usage: check_package.sh DEB
set -euo pipefail
deb=$1
here=$(cd "$(dirname "$0")" && pwd)
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = wendlow ] || fail "Package is '$(field Package)'"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)', not games"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
for dep in libx11-6 libxext6 libxrandr2 libxrender1 libwayland-client0 libxkbcommon0 libfreetype6 \
    libfontconfig1 fonts-dejavu-core; do
    grep -qE "(^|[ ,|])$dep([ ,(]|$)" <<<"$depends" || fail "Depends lacks $dep: $depends"
done

contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for path in ./usr/games/wendlow ./usr/bin/maze-dump ./usr/share/applications/wendlow.desktop \
    ./usr/share/metainfo/invalid.wendlow.wendlow.metainfo.xml \
    ./usr/share/icons/hicolor/16x16/apps/wendlow.png \
    ./usr/share/icons/hicolor/256x256/apps/wendlow.png \
    ./usr/share/icons/hicolor/scalable/apps/wendlow.svg \
    ./usr/share/man/man6/wendlow.6.gz ./usr/share/man/man1/maze-dump.1.gz \
    ./usr/share/doc/wendlow/copyright ./usr/share/doc/wendlow/changelog.gz \
    ./usr/lib/wendlow/backends/wendlow-x11.so \
    ./usr/lib/wendlow/backends/wendlow-wayland.so; do
    grep -qxF "$path" <<<"$contents" || fail "package lacks $path"
done
# The game in usr/games, the tool in usr/bin, nothing else in either.
programs=$(grep -E '^\./usr/(bin|games)/.' <<<"$contents" | sort | tr '\n' ' ')
[ "$programs" = "./usr/bin/maze-dump ./usr/games/wendlow " ] || fail "programs: $programs"

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
doc=$unpacked/usr/share/doc/wendlow

# The copyright file's licence text, unindented, is LICENSE from its copyright line on.
license=$here/../../LICENSE
holder=$(sed -n 's/^Copyright (c) //p' "$license")
grep -qxF "Copyright: $holder" "$doc/copyright" || fail "copyright does not name '$holder'"
from_copyright=$(sed -n '/^License: Expat$/,$p' "$doc/copyright" | tail -n +2 | sed 's/^ //; s/^\.$//')
from_license=$(sed -n '/^Copyright (c) /,$p' "$license" | tail -n +2 | sed '/./,$!d')
[ "$from_copyright" = "$from_license" ] || fail "the copyright file's licence text is not LICENSE's"

# The newest changelog entry is this package's version.
top=$(zcat "$doc/changelog.gz" | head -n1)
[[ $top == "wendlow ($(field Version)) "* ]] ||
    fail "the changelog starts with '$top', not version $(field Version)"

[ "$failed" -eq 0 ] && echo "package $(basename "$deb"): fields and contents as expected"
exit "$failed"
