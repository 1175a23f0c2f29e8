# Helpers for running a Windows program under Wine on an end-to-end test's Xvfb. Source it after
# tests/e2e/lib.sh, with WINEPREFIX naming the test session's prefix:
#
#   wine_require_namespace                  # exit 77 (skipped) unless a private mount namespace
#                                           # can be made (root)
#   wine_start DIRECTORY EXE [DEVICE]       # as e2e_start, with the program started in DIRECTORY
#                                           # and the file DEVICE bound over /dev/random
#   WINE_SETUP='wine reg add ...' wine_start ...   # runs that shell command on the program's
#                                           # server before the program (the server writes the
#                                           # prefix out when it ends, so it lasts)
#
# Each program gets a wineserver of its own, in a private mount namespace, on the session's
# prefix. The session's server has a desktop process without a display; and the wineserver, not
# the program, opens the files a program asks for, so only a server inside the namespace sees a
# file bound over /dev/random. Debian's Wine finds a prefix's server through the directory named
# in $WINEPREFIX/wineserver, upstream's through /tmp/.wine-UID: the namespace gets its own of
# each. The trap inside ends the server and its programs when the test stops the namespace.

wine_require_namespace() {
    if [ "$(id -u)" -ne 0 ] || ! unshare -m true 2>/dev/null; then
        echo "SKIP: needs a private mount namespace (root) for a wineserver of its own"
        exit 77
    fi
    : "${WINEPREFIX:?the Wine prefix of the test session}"
}

wine_start() {
    local directory=$1 exe=$2 device=${3:-}
    if [ -z "${WINE_SERVER_DIR:-}" ]; then
        WINE_SERVER_DIR=$(mktemp -d /tmp/wine-XXXXXX)
        printf '%s' "$(basename "$WINE_SERVER_DIR")" >"$E2E_TMP/wineserver"
        chmod 400 "$E2E_TMP/wineserver"
        mkdir -p -m 700 "/tmp/.wine-$(id -u)"
        trap 'e2e_cleanup; rm -rf "$WINE_SERVER_DIR"' EXIT
    fi
    e2e_start unshare -m --propagation private sh -c '
        if [ -f "$WINEPREFIX/wineserver" ]; then
            mount --bind "$1/wineserver" "$WINEPREFIX/wineserver" || exit 1
        fi
        mount -t tmpfs -o mode=700 wine-sockets "/tmp/.wine-$(id -u)" || exit 1
        if [ -n "$4" ]; then
            mount --bind "$4" /dev/random || exit 1
        fi
        cd "$2" && wineserver -p >/dev/null 2>&1 || exit 1
        if [ -n "$5" ]; then
            sh -c "$5" || exit 1
        fi
        trap "wineserver -k; exit 143" TERM
        wine "$3" & wait $!
        status=$?
        wineserver -k
        wineserver -w
        exit $status' sh "$E2E_TMP" "$directory" "$exe" "$device" "${WINE_SETUP:-}"
}
