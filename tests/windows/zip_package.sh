#!/usr/bin/env bash
# CPack makes the Windows package: a .zip with wendlow.exe at its top.
# usage: zip_package.sh BUILD_DIR
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 ||
    { cat "$out/cpack.log"; exit 1; }
zips=("$out"/*.zip)
[ -f "${zips[0]}" ] || { echo "no .zip made"; cat "$out/cpack.log"; exit 1; }
echo "$(basename "${zips[0]}")"
python3 - "${zips[0]}" <<'PY'
import sys, zipfile
names = zipfile.ZipFile(sys.argv[1]).namelist()
print(" ".join(names))
sys.exit(0 if names == ["wendlow.exe"] else "the package should hold wendlow.exe alone")
PY
