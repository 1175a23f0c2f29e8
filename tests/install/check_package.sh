#!/usr/bin/env bash
# Builds the Debian package from a build directory and checks its control fields and contents.
# usage: check_package.sh BUILD_DIR
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) || {
  cat "$out/cpack.log"
  exit 1
}
deb=$(find "$out" -maxdepth 1 -name 'wendlow_*.deb')
[ -n "$deb" ] || {
  echo "FAIL: cpack made no wendlow_*.deb"
  exit 1
}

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
for dep in libx11-6 libxext6 libfreetype6 libfontconfig1 fonts-dejavu-core; do
  grep -qE "(^|[ ,|])$dep([ ,(]|$)" <<<"$depends" || fail "Depends lacks $dep: $depends"
done

contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for path in ./usr/bin/wendlow ./usr/share/applications/wendlow.desktop \
  ./usr/share/icons/hicolor/48x48/apps/wendlow.png \
  ./usr/share/icons/hicolor/scalable/apps/wendlow.svg; do
  grep -qxF "$path" <<<"$contents" || fail "package lacks $path"
done

[ "$failed" -eq 0 ] && echo "package $(basename "$deb"): fields and contents as expected"
exit "$failed"
