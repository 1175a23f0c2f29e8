#!/usr/bin/env bash
# Each Windows executable imports only DLLs every Windows system has: the runtime is linked in
# statically, so nothing from the compiler (libstdc++, libgcc, winpthread) has to travel with it.
# usage: system_dlls.sh OBJDUMP EXE...
set -euo pipefail
objdump=$1
shift
allowed=" gdi32.dll kernel32.dll msvcrt.dll user32.dll "
status=0
for exe in "$@"; do
    dlls=$("$objdump" -p "$exe" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z')
    [ -n "$dlls" ] || { echo "$exe: no imports found"; status=1; }
    for dll in $dlls; do
        if [[ $allowed != *" $dll "* ]]; then
            echo "$exe imports $dll, which is not a system DLL"
            status=1
        fi
    done
    echo "$(basename "$exe"):" $dlls
done
exit "$status"
