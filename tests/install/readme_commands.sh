#!/usr/bin/env bash
# Runs the README's install and package commands exactly as written, with HOME in a scratch
# folder so that `~/.local` lands there.
#   readme_commands.sh --fresh SOURCE_COPY HOME        the whole block, in a copy of the tree
#   readme_commands.sh --existing BUILD_DIR WORK_DIR   the commands after the configure-and-build
#                                                      line, on an existing build seen as build/
set -euo pipefail
mode=$1
here=$(cd "$(dirname "$0")" && pwd)
readme=$here/../../README.md

# The first sh block after the "## Install" heading.
block=$(awk '/^## Install/ { section = 1; next }
    section && /^```sh/ { inside = 1; next }
    inside && /^```/ { exit }
    inside { print }' "$readme")
first=$(head -n1 <<<"$block")
case $first in
cmake\ -S\ .\ -B\ build\ *) ;;
*)
    echo "FAIL: the README's install block does not start with configuring build/: $first"
    exit 1
    ;;
esac

case $mode in
--fresh)
    work=$2
    home=$3
    commands=$block
    ;;
--existing)
    build=$(cd "$2" && pwd)
    work=$3
    home=$work/home
    rm -rf "$work"
    mkdir -p "$work"
    ln -s "$build" "$work/build"
    commands=$(tail -n +2 <<<"$block")
    ;;
*)
    echo "usage: $0 --fresh SOURCE_COPY HOME | --existing BUILD_DIR WORK_DIR" >&2
    exit 2
    ;;
esac
rm -rf "$home"
mkdir -p "$home"
rm -f "$work"/build/wendlow_*.deb
printf '%s\n' "$commands" >"$work/readme-commands.sh"
(cd "$work" && HOME=$home bash -euo pipefail readme-commands.sh) || {
    echo "FAIL: the README's commands failed:"
    cat "$work/readme-commands.sh"
    exit 1
}
echo "README commands ran in $work: $(grep -c . "$work/readme-commands.sh") lines"
