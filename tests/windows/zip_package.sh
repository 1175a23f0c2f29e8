#!/usr/bin/env bash
# CPack makes the Windows package for those who want no installer: a .zip with the two programs,
# stripped and carrying their identity (exe_identity.py), the licence, the README and maze-dump's
# manual, all at its top; the text files with Windows line ends.
# usage: zip_package.sh BUILD_DIR SOURCE_DIR OBJDUMP
set -euo pipefail
build=$1
source=$2
objdump=$3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 ||
    { cat "$out/cpack.log"; exit 1; }
zips=("$out"/*.zip)
[ -f "${zips[0]}" ] || { echo "no .zip made"; cat "$out/cpack.log"; exit 1; }
echo "$(basename "${zips[0]}")"
mkdir "$out/unpacked"
python3 - "${zips[0]}" "$out/unpacked" "$source/LICENSE" <<'PY'
import sys, zipfile
package = zipfile.ZipFile(sys.argv[1])
names = sorted(package.namelist())
print(" ".join(names))
expected = ["LICENSE.txt", "README.txt", "maze-dump.exe", "maze-dump.txt", "wendlow.exe"]
if names != expected:
    sys.exit(f"the package should hold {' '.join(expected)}")
package.extractall(sys.argv[2])
for name in names:
    data = package.read(name)
    if name.endswith(".txt") and (data.count(b"\n") != data.count(b"\r\n") or not data.strip()):
        sys.exit(f"{name} is empty or has lines not ended with CR LF")
licence = open(sys.argv[3], "rb").read()
if package.read("LICENSE.txt").replace(b"\r\n", b"\n") != licence:
    sys.exit("LICENSE.txt is not LICENSE")
if b"maze-dump" not in package.read("maze-dump.txt") or b"wendlow.exe" not in package.read("README.txt"):
    sys.exit("the README or the manual page is not what it should be")
PY
python3 -B "$source/tests/windows/exe_identity.py" "$source" "$objdump" \
    "$out/unpacked/wendlow.exe" "$out/unpacked/maze-dump.exe"
