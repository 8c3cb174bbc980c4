#!/usr/bin/env bash
# Starts or stops the Wine session the Win32 layer's tests run in:
#   wine-session.sh start STATE_DIR   an X server of our own (Xvfb, large
#                                     enough for a 1920 × 1080 window), and a
#                                     Wine prefix in STATE_DIR at 144 DPI
#   wine-session.sh stop STATE_DIR    ends the Wine server and the X server
# wine-run.sh runs a program in that session.
set -euo pipefail

action="$1"
state="$(mkdir -p "$2" && cd "$2" && pwd)"
session="$state/session.env"

find_wine_tool() {
  local name
  for name in "$@"; do
    if command -v "$name" >/dev/null; then command -v "$name"; return; fi
    if [ -x "/usr/lib/wine/$name" ]; then echo "/usr/lib/wine/$name"; return; fi
  done
  echo "wine-session.sh: Wine is not installed ($*)" >&2
  exit 1
}

case "$action" in
  start)
    wine=$(find_wine_tool wine64 wine)
    wineserver=$(find_wine_tool wineserver64 wineserver)
    # Xvfb picks a free display and writes its number once it accepts clients.
    rm -f "$state/display"
    Xvfb -displayfd 3 -screen 0 2560x1600x24 -nolisten tcp 3>"$state/display" >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
      [ -s "$state/display" ] && break
      sleep 0.1
    done
    display_number=$(cat "$state/display")
    if [ -z "$display_number" ]; then
      echo "wine-session.sh: Xvfb did not start" >&2
      exit 1
    fi
    cat >"$session" <<SESSION
export DISPLAY=:$display_number
export WINEPREFIX='$state/prefix'
export WINEDEBUG=-all
# No .NET or HTML engine: the tests need neither, and installing them slows
# the prefix's creation.
export WINEDLLOVERRIDES='mscoree,mshtml='
WINE='$wine'
WINESERVER='$wineserver'
XVFB_PID=$xvfb_pid
SESSION
    # shellcheck source=/dev/null
    source "$session"
    # What Wine says while starting goes to a log: its background services
    # would otherwise hold the caller's output open.
    log="$state/wine-session.log"
    # One Wine server for all the tests, until the session stops.
    mkdir -p "$WINEPREFIX"
    "$WINESERVER" --persistent </dev/null >"$log" 2>&1
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      "$WINE" wineboot --init </dev/null >>"$log" 2>&1
    fi
    # Every monitor of the session at 144 DPI.
    if ! "$WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f \
      </dev/null >>"$log" 2>&1; then
      cat "$log" >&2
      exit 1
    fi
    ;;
  stop)
    [ -f "$session" ] || exit 0
    # shellcheck source=/dev/null
    source "$session"
    "$WINESERVER" -k 2>/dev/null || true
    kill "$XVFB_PID" 2>/dev/null || true
    rm -f "$session"
    ;;
  *)
    echo "usage: wine-session.sh start|stop STATE_DIR" >&2
    exit 2
    ;;
esac
