#!/usr/bin/env bash
# Validates the desktop entry against the desktop entry rules (keys, types, registered categories).
# usage: check_desktop_entry.sh DESKTOP_FILE
set -euo pipefail
if ! command -v desktop-file-validate >/dev/null; then
  echo "FAIL: desktop-file-validate is not installed (bash scripts/deps --test installs it)"
  exit 1
fi
# It prints hints and errors and still exits 0 for some of them; any output is a failure here.
status=0
report=$(desktop-file-validate "$1" 2>&1) || status=$?
if [ "$status" -ne 0 ] || [ -n "$report" ]; then
  echo "$report"
  exit 1
fi
echo "$1: valid"
