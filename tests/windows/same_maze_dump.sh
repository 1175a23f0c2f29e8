#!/usr/bin/env bash
# maze-dump.exe under Wine prints what the Linux maze-dump prints, line endings aside, and ends with
# the same status, on a table of seeds and actions: every generator, the solve, several boards on
# one random stream, the extreme seeds and sizes, and refused input.
# usage: same_maze_dump.sh WINDOWS_MAZE_DUMP LINUX_MAZE_DUMP
set -uo pipefail
windows=$1
linux=$2
cases=(
    "0 gen:0:3x3 solve"
    "1 gen:1:22x10 solve"
    "20261222 gen:1:10x5 solve gen:4:3x3 solve"
    "4294967295 gen:2:22x10 solve"
    "7 gen:3:22x10 solve gen:3:5x9"
    "123456789 gen:4:22x10 solve gen:0:22x10 gen:2:3x10"
    "42 gen:3:3x3 gen:4:4x4 gen:1:7x3 gen:2:22x3 solve"
    "5 gen:0:2x2 gen:0:0x3"
    "5 gen:5:3x3"
    "x gen:0:3x3"
)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
status=0
for args in "${cases[@]}"; do
    # shellcheck disable=SC2086 # each case is a list of words
    "$linux" $args >"$out/want" 2>&1
    wantStatus=$?
    # shellcheck disable=SC2086
    wine "$windows" $args >"$out/got.crlf" 2>&1
    gotStatus=$?
    tr -d '\r' <"$out/got.crlf" >"$out/got"
    if ! cmp -s "$out/want" "$out/got" || [ "$gotStatus" -ne "$wantStatus" ]; then
        echo "maze-dump $args: Windows (status $gotStatus) and Linux (status $wantStatus) differ:"
        diff "$out/want" "$out/got" | head -20
        status=1
    fi
done
[ "$status" -eq 0 ] && echo "${#cases[@]} cases alike"
exit "$status"
