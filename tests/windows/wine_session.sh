#!/usr/bin/env bash
# The Wine session the Windows tests share (a CTest fixture): `start` makes the prefix named by
# WINEPREFIX when it is missing and leaves one wineserver running for the whole test run, `stop`
# ends it. Wine's own start-up is paid here once, not in every test.
# usage: wine_session.sh start|stop
set -euo pipefail
: "${WINEPREFIX:?}"
case "${1:-}" in
start)
    mkdir -p "$WINEPREFIX"
    # A server left over from a run that was cut short is ended first.
    wineserver -k >/dev/null 2>&1 && wineserver -w
    # Wine writes the time stamp last: without it the prefix was left half made.
    if [ ! -f "$WINEPREFIX/system.reg" ] || [ ! -f "$WINEPREFIX/.update-timestamp" ]; then
        echo "making the Wine prefix $WINEPREFIX"
        rm -rf "$WINEPREFIX"
        mkdir -p "$WINEPREFIX"
        wineboot -i >/dev/null 2>&1
        # A server writes the registry out when it ends: the seeded program round runs a server
        # of its own on this prefix, which must find the prefix complete on disk.
        wineserver -k >/dev/null 2>&1 && wineserver -w
    fi
    # One server for the whole run, until it is stopped; its output is of no use to the tests.
    wineserver -p >/dev/null 2>&1
    # The first process of a session starts Wine's services; let that happen here.
    wine cmd /c exit >/dev/null 2>&1
    ;;
stop)
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w
    ;;
*)
    echo "usage: wine_session.sh start|stop" >&2
    exit 2
    ;;
esac
