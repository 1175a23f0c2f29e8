#!/usr/bin/env bash
# Every test's name must be readable and the same in every build: letters, digits and a few
# separators only (a printed parameter could carry raw bytes that differ between builds).
# usage: check_test_names.sh CTEST BUILD_DIR
set -euo pipefail
names=$(cd "$2" && "$1" -N | sed -n 's/^ *Test *#[0-9]*: //p')
[ -n "$names" ] || {
    echo "FAIL: ctest lists no tests"
    exit 1
}
bad=$(grep -vE '^[A-Za-z0-9_./:<>-]+$' <<<"$names" || true)
twice=$(sort <<<"$names" | uniq -d)
[ -z "$bad" ] || echo "FAIL: names that are not plain words:"$'\n'"$bad"
[ -z "$twice" ] || echo "FAIL: names used twice:"$'\n'"$twice"
[ -z "$bad$twice" ] && echo "$(wc -l <<<"$names") test names, all plain and distinct"
