#!/usr/bin/env bash
# maze-dump's output is whole or absent, and its status says which: standard output that cannot
# be written (a full device, a closed descriptor), pictures whose folder or path cannot take them,
# the same file named twice, too few descriptors, too little memory and a full disk each end with
# one line on standard error and status 1 (2 for the command line), and an existing picture is
# left as it was, with no temporary file beside it. A good run replaces both pictures.
# usage: maze_dump_failed_writes.sh linux|linux-sanitized|wine TOOL
#   linux-sanitized leaves out the address-space and descriptor limits, which the sanitizers'
#   runtime cannot work under;
#   wine runs TOOL (a .exe without a PNG library) under Wine, where limits and mounts do not
#   reach the program.
set -uo pipefail
kind=$1
tool=$(realpath "$2")
run=("$tool")
[ "$kind" = wine ] && run=(wine "$tool")
# Descriptors the test runner left open would count against the descriptor limit below.
for fd in /proc/$$/fd/*; do
    fd=${fd##*/}
    if [ "$fd" -gt 2 ]; then
        eval "exec $fd>&-" 2>/dev/null || true
    fi
done
# The end-to-end library's temporary folder and private mounts serve here too.
. "$(dirname "$0")/../e2e/lib.sh"
work=$E2E_TMP
cd "$work" || exit 1
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

# expect STATUS SAYS SHELL-CODE: runs the code (with "$@" as the tool) and checks its status and
# that standard error is the one line "maze-dump: ..." holding SAYS.
expect() {
    local want=$1 says=$2 code=$3 status err
    bash -c "$code" tool "${run[@]}" 2>"$work/err" >/dev/null
    status=$?
    err=$(tr -d '\r' <"$work/err")
    [ "$status" -eq "$want" ] || fail "$code: status $status, expected $want ($err)"
    [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] && [[ "$err" == "maze-dump: "*"$says"* ]] ||
        fail "$code: said '$err', expected one line with '$says'"
}

# Fresh pictures to keep; afterwards they must be unchanged and alone in the folder.
keep() {
    rm -rf "$work/pics" && mkdir -p "$work/pics/folder" && echo keep >"$work/pics/k.png" &&
        echo keep >"$work/pics/k.svg"
}
kept() {
    local what=$1
    [ "$(cat "$work/pics/k.png")" = keep ] && [ "$(cat "$work/pics/k.svg")" = keep ] ||
        fail "$what: an existing picture was changed"
    [ "$(ls -A "$work/pics" | tr '\n' ' ')" = "folder k.png k.svg " ] ||
        fail "$what: left in the folder: $(ls -A "$work/pics" | tr '\n' ' ')"
}

# Standard output.
expect 1 "cannot write standard output: " '"$@" 1 gen:1:1000x1000 --ascii >/dev/full'
expect 1 "cannot write standard output: " '"$@" 1 gen:1:5x5 >/dev/full'
expect 1 "cannot write standard output: " '"$@" --help >/dev/full'
expect 1 "cannot write standard output: " '"$@" 1 gen:1:5x5 >&-'

# Pictures. The Windows build has no PNG library: there the SVG goes alone.
first=(--png k.png)
[ "$kind" = wine ] && first=()
cases=(
    "1|'folder': it is a folder|${first[*]} --svg folder"
    "1|'missing/k.svg': |${first[*]} --svg missing/k.svg"
)
[ "$kind" = wine ] || cases+=(
    "2|name the same file|--png k.svg --svg ./k.svg"
    "2|name the same file|--png x.png --svg ../pics/x.png"
)
[ "$kind" = linux ] && cases+=(
    "1|'k.svg': Too many open files|--png k.png --svg k.svg|ulimit -n 4;"
    "1|not enough memory for the board of 1000 x 1000 cells|--png k.png 1 gen:2:1000x1000 --cell 16|ulimit -v 16000;"
    "1|not enough memory for|--svg k.svg 1 gen:4:1000x1000|ulimit -v 30000;"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r status says arguments limit <<<"$entry"
    [[ "$arguments" == *gen:* ]] || arguments+=" 1 gen:1:5x5"
    keep
    expect "$status" "$says" "cd '$work/pics' && ${limit:-} \"\$@\" $arguments"
    kept "$arguments"
done

# A full disk, where a private mount can be had (as root, or in a user namespace).
if [ "$kind" != wine ]; then
    mounts=()
    if e2e_private_mounts; then
        mounts=("${E2E_UNSHARE[@]}")
    fi
    if [ ${#mounts[@]} -gt 0 ]; then
        for arguments in "--png k.png" "--svg k.svg" "--png k.png --svg k.svg"; do
            keep
            expect 1 "No space left on device" "cd '$work/pics' && ${mounts[*]} sh -c 'mount \
                -t tmpfs -o size=64k tmpfs folder && cp k.png k.svg folder && cd folder && \
                \"\$0\" 1 gen:1:300x300 $arguments; status=\$?; ls -A | tr \"\\n\" \" \" \
                >../in-folder; cat k.png k.svg >../contents; exit \$status' \"\$@\""
            [ "$(cat "$work/pics/in-folder")" = "k.png k.svg " ] &&
                cmp -s "$work/pics/contents" <(printf 'keep\nkeep\n') ||
                fail "full disk, $arguments: left $(cat "$work/pics/in-folder")"
        done
        keep
        expect 1 "cannot write standard output: No space left on device" "cd '$work/pics' && \
            ${mounts[*]} sh -c 'mount -t tmpfs -o size=64k tmpfs folder && \"\$0\" 1 gen:1:300x300 --ascii \
            >folder/out' \"\$@\""
    else
        echo "no private mount here: the full-disk cases are left out"
    fi
fi

# A good run replaces both pictures, whole.
keep
(cd "$work/pics" && "${run[@]}" 1 gen:1:5x5 "${first[@]}" --svg k.svg >/dev/null 2>&1) ||
    fail "a good run failed"
grep -q '</svg>' "$work/pics/k.svg" || fail "the SVG was not replaced whole"
if [ "$kind" != wine ]; then
    [ "$(head -c 4 "$work/pics/k.png" | od -An -tx1 | tr -d ' ')" = 89504e47 ] ||
        fail "the PNG was not replaced"
fi
[ "$(ls -A "$work/pics" | tr '\n' ' ')" = "folder k.png k.svg " ] || fail "a good run left files"

[ "$failed" -eq 0 ] && echo "every failed write said so and left the pictures as they were"
exit "$failed"
