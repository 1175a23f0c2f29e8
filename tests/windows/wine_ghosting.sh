#!/usr/bin/env bash
# wendlow.exe turns off the system's hung-window stand-in ("ghosting") once, before it makes its
# first window: the import is there, and Wine's relay log of the program's own calls shows it
# first, ahead of the class and the window. (Wine itself does nothing on the call; what it shows
# here is that the program makes it, and when.)
# usage: wine_ghosting.sh WENDLOW_EXE OBJDUMP
set -euo pipefail
exe=$(realpath "$1")
objdump=$2
here=$(dirname "$0")
. "$here/../e2e/lib.sh"
. "$here/wine_lib.sh"
e2e_require_xvfb
wine_require_namespace
e2e_start_xvfb 1024x768x24

imports=$("$objdump" -p "$exe")
grep -qE '^\s+[0-9a-f]+\s+[0-9]+\s+DisableProcessWindowsGhosting$' <<<"$imports" ||
    e2e_fail "wendlow.exe does not import DisableProcessWindowsGhosting"
# The relay log is kept to the calls in question; the filter stays in the session's prefix,
# where it acts only on a program run with the relay channel on.
calls="DisableProcessWindowsGhosting RegisterClassExA CreateWindowExA"
export WINE_SETUP="WINEDEBUG=-all wine reg add 'HKCU\\Software\\Wine\\Debug' /v RelayInclude /t REG_SZ /f \
    /d '$(printf 'user32.%s;' $calls)' >/dev/null 2>&1"
WINEDEBUG=+relay wine_start "$E2E_TMP" "$exe"
main=$(e2e_wait_for_window "Wendlow")
xdotool windowfocus --sync "$main" key alt+F4
e2e_wait_for_exit "$E2E_PID"
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "exit status $E2E_STATUS"

# Only calls made from the executable's own image count: Wine's DLLs call user32 too.
read -r base size < <("$objdump" -p "$exe" |
    awk '/^ImageBase/ {b = $2} /^SizeOfImage/ {s = $2} END {print b, s}')
python3 - "$E2E_ERR" "$base" "$size" $calls <<'PY'
import re, sys
log, base, size, *names = sys.argv[1:]
base, end = int(base, 16), int(base, 16) + int(size, 16)
order = []
for line in open(log, errors="replace"):
    m = re.search(r"Call user32\.(\w+)\(.*\) ret=([0-9a-f]+)$", line)
    if m and m.group(1) in names and base <= int(m.group(2), 16) < end:
        order.append(m.group(1))
print("the program's calls:", " ".join(order))
if order.count("DisableProcessWindowsGhosting") != 1:
    sys.exit("DisableProcessWindowsGhosting is not called exactly once")
if "CreateWindowExA" not in order or order[0] != "DisableProcessWindowsGhosting":
    sys.exit("DisableProcessWindowsGhosting does not come before the first window")
PY
