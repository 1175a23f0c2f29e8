#!/usr/bin/env bash
# Installs a build into a fresh prefix and checks that maze-dump arrives with its manual page, and
# that both work from there: the tool answers --help, the page renders without a warning and
# documents every option --help names; and, where Debian packages can be made, that the package
# carries both.
# usage: maze_dump_install.sh BUILD_DIR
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
tool=$prefix/bin/maze-dump
page=$(find "$prefix/share/man/man1" -name 'maze-dump.1*' 2>/dev/null | head -n 1)
[ -x "$tool" ] || fail "bin/maze-dump missing or not executable"
[ -n "$page" ] || fail "no share/man/man1/maze-dump.1 page"
[ "$failed" -eq 0 ] || exit 1

help=$("$tool" --help) || fail "installed maze-dump --help failed"
source=$(zcat -f "$page")
warnings=$(groff -man -t -ww -z <<<"$source" 2>&1) || fail "groff failed on the page"
[ -z "$warnings" ] || fail "the page renders with warnings: $warnings"
text=$(groff -man -t -Tutf8 -P-c <<<"$source" 2>/dev/null | sed 's/.\x08//g')
for option in $(grep -oE -- '--[a-z][a-z-]+' <<<"$help" | sort -u); do
  grep -qF -- "$option" <<<"$text" || fail "the page does not document $option"
done
for name in binary subdivision dfs depth-first prim kruskal; do
  grep -qw -- "$name" <<<"$text" || fail "the page does not name the algorithm $name"
done

if command -v dpkg-deb >/dev/null && command -v cpack >/dev/null; then
  (cd "$build" && cpack -G DEB -B "$prefix/package" >"$prefix/cpack.log" 2>&1) || {
    cat "$prefix/cpack.log"
    exit 1
  }
  deb=$(find "$prefix/package" -maxdepth 1 -name '*.deb' | head -n 1)
  contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
  for path in ./usr/bin/maze-dump "./usr/share/man/man1/$(basename "$page")"; do
    grep -qxF "$path" <<<"$contents" || fail "package lacks $path"
  done
fi

[ "$failed" -eq 0 ] && echo "maze-dump and its manual page installed and in agreement"
exit "$failed"
