#!/usr/bin/env bash
# Runs lintian over a Debian package at every level down to pedantic; an error or a warning fails,
# the notes of lower levels are shown.
# usage: check_lintian.sh DEB
set -euo pipefail
deb=$1
if ! command -v lintian >/dev/null; then
    echo "FAIL: lintian is missing (bash scripts/deps --test installs it)"
    exit 1
fi
status=0
report=$(lintian --pedantic --info --display-experimental --fail-on error,warning "$deb" 2>&1) ||
    status=$?
# lintian says this of every run as root, and a CI container often is root.
report=$(grep -v '^running with root privileges is not recommended!$' <<<"$report" || true)
[ -z "$report" ] || echo "$report"
if [ "$status" -ne 0 ] || grep -qE '^[EW]: ' <<<"$report"; then
    echo "FAIL: lintian reports errors or warnings for $(basename "$deb")"
    exit 1
fi
echo "lintian --pedantic: $(basename "$deb") has no error and no warning"
