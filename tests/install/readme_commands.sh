#!/usr/bin/env bash
# Runs the README's install and package commands exactly as written, with HOME in a scratch
# folder so that `~/.local` lands there, then checks what they delivered: the installed tree,
# the package's fields and contents, lintian's verdict, and the package installed and started.
#   readme_commands.sh --fresh SOURCE WORK   the whole block, in a copy of SOURCE's files in WORK
#   readme_commands.sh --existing BUILD      the commands after the configure-and-build line, on
#                                            an existing build seen as build/ from a scratch folder
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
readme=$here/../../README.md
usage() {
    echo "usage: $0 --fresh SOURCE WORK | --existing BUILD" >&2
    exit 2
}
mode=${1:-}
case $mode in
--fresh) [ $# -eq 3 ] || usage ;;
--existing) [ $# -eq 2 ] || usage ;;
*) usage ;;
esac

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
    work=$3
    rm -rf "$work"
    mkdir -p "$work"
    work=$(cd "$work" && pwd)
    # The files a fresh clone has, with the edits not yet committed: tracked and untracked ones
    # that are not ignored. Outside a git checkout, everything but build folders.
    tree=$work/tree
    mkdir -p "$tree"
    if git -C "$2" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        (cd "$2" && git ls-files -z --cached --others --exclude-standard |
            xargs -0 -r sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh |
            tar --null -T - -cf -) | tar -xf - -C "$tree"
    else
        tar -C "$2" --exclude='./build*' --exclude='./.git' -cf - . | tar -xf - -C "$tree"
    fi
    commands=$block
    ;;
--existing)
    # Outside the build: a link to the build from inside it would make cpack's file search
    # go round in circles.
    work=$(mktemp -d "${TMPDIR:-/tmp}/wendlow-readme.XXXXXX")
    trap 'rm -rf "$work"' EXIT
    tree=$work/tree
    mkdir -p "$tree"
    ln -s "$(cd "$2" && pwd)" "$tree/build"
    commands=$(tail -n +2 <<<"$block")
    ;;
esac

home=$work/home
mkdir -p "$home"
rm -f "$tree"/build/wendlow_*.deb
printf '%s\n' "$commands" >"$work/readme-commands.sh"
(cd "$tree" && HOME=$home bash -euo pipefail "$work/readme-commands.sh") >"$work/commands.log" 2>&1 || {
    tail -n 60 "$work/commands.log"
    echo "FAIL: the README's commands failed (log: $work/commands.log):"
    cat "$work/readme-commands.sh"
    exit 1
}

failed=0
bash "$here/check_install.sh" "$home/.local" || failed=1
debs=("$tree"/build/wendlow_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    echo "FAIL: the README's package command made no single build/wendlow_*.deb"
    exit 1
fi
bash "$here/check_package.sh" "${debs[0]}" || failed=1
bash "$here/check_lintian.sh" "${debs[0]}" || failed=1
bash "$here/check_deb_installs.sh" "${debs[0]}" || failed=1
exit "$failed"
