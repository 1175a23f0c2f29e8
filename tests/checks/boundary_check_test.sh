#!/usr/bin/env bash
# The boundary check on small trees: each case plants one include in an otherwise empty tree and
# says whether the check must pass.
set -euo pipefail
check="$1"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
failures=0

# file | line | expected (pass or fail)
cases=(
  'solver/solve.cpp|#include "ui/platform_api.h"|pass'
  'ui/platform_api.h|#include "ui/platform/facade.h"|pass'
  'ui/platform/engine/windows.cpp|#include "ui/platform/facade.h"|pass'
  'ui/platform/x11/x11_backend.cpp|#include <X11/Xlib.h>|pass'
  'tests/e2e/peers/peer.cpp|#include <X11/Xlib.h>|pass'
  'ui/main_window.h|#include "ui/platform/facade.h"|fail'
  'model/maze.h|#include "ui/platform/basic_types.h"|fail'
  'tests/platform/gdi_test.cpp|#include "ui/platform/facade.h"|fail'
  'ui/maze_renderer.cpp|#include <X11/Xlib.h>|fail'
  'tools/maze_dump.cpp|#  include <fontconfig/fontconfig.h>|fail'
  'tests/unit/x.cpp|#include <ft2build.h>|fail'
  'ui/platform/wayland/wayland_backend.cpp|#include <wayland-client.h>|pass'
  'ui/main_window.cpp|#include <wayland-client.h>|fail'
  'ui/main_window.cpp|#include <wayland/xdg-shell.h>|fail'
  'tests/platform/keys.cpp|#include <xkbcommon/xkbcommon.h>|fail'
)
for entry in "${cases[@]}"; do
  IFS='|' read -r file line expected <<<"$entry"
  rm -rf "${tree:?}"/*
  mkdir -p "$tree/$(dirname "$file")"
  printf '%s\n' "$line" >"$tree/$file"
  if bash "$check" "$tree" >/dev/null; then got=pass; else got=fail; fi
  if [ "$got" != "$expected" ]; then
    echo "FAIL: $file with '$line': check said $got, expected $expected"
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] && echo "boundary check: every case as expected"
exit "$failures"
