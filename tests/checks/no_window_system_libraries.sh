#!/usr/bin/env bash
# A text tool links nothing from a window system: no X11 library, no fontconfig, no FreeType.
set -euo pipefail
binary="$1"
libraries="$(ldd "$binary")"
found="$(grep -iE 'libX|libxcb|fontconfig|freetype' <<<"$libraries" || true)"
if [ -n "$found" ]; then
  echo "$binary links window-system libraries:"
  echo "$found"
  exit 1
fi
echo "$(basename "$binary") links no window-system library"
