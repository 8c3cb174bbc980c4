#!/usr/bin/env bash
# Takes the screenshots in docs/screenshots/ from the real program as a user's
# desktop shows it: Voxtrail on a virtual X display (Xvfb, the xcb platform)
# whose screen is exactly the window's 1280 × 720, captured with `import`.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build.sh release --target voxtrail app voxtrail_assets
out=docs/screenshots
mkdir -p "$out"
# A fixed folder, so that paths shown on screen are the same at every run.
work=/tmp/voxtrail-screenshots
rm -rf "$work"
mkdir -p "$work"
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display number and writes it once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 300); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb VOXTRAIL_DISABLE_AUDIO=1

# shoot NAME LOG_MESSAGE [PREPARE]: starts Voxtrail in a fresh home (after
# running PREPARE with that home as its argument), waits until some log line
# carries LOG_MESSAGE and the screen has stopped changing, and saves the screen.
shoot() {
  local name=$1 message=$2 prepare=${3:-true}
  local home="$work/$name"
  mkdir -p "$home/tmp"
  "$prepare" "$home"
  HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config \
    XDG_CACHE_HOME=$home/cache TMPDIR=$home/tmp build/release/voxtrail >/dev/null 2>&1 &
  program_pid=$!
  local previous="" shot
  for i in $(seq 300); do
    if grep -rqs --include='*.log' "msg=\"$message\"" "$home"; then
      shot="$work/$name-$i.ppm"
      import -window root "$shot"
      if [ -n "$previous" ] && cmp -s "$previous" "$shot"; then
        convert "$shot" -strip "$out/$name.png"
        echo "wrote $out/$name.png"
        kill "$program_pid"
        wait "$program_pid" 2>/dev/null || true
        program_pid=""
        return
      fi
      previous=$shot
    fi
    sleep 0.2
  done
  echo "no stable screen with \"$message\" for $name" >&2
  exit 1
}

# A file where the application-support folder belongs: settings cannot open.
block_support() { mkdir -p "$1/data/com.pilewright" && touch "$1/data/com.pilewright/voxtrail"; }
# A file where the history folder belongs: history moves to a fallback folder.
block_history() { mkdir -p "$1/data/com.pilewright/voxtrail" && touch "$1/data/com.pilewright/voxtrail/db"; }

shoot main-page "application ready"
shoot startup-failure "startup failed" block_support
shoot startup-warning-toast "application ready" block_history
