#!/usr/bin/env bash
# Takes the screenshots in docs/screenshots/ from the real program as a user's
# desktop shows it: Voxtrail on a virtual X display (Xvfb, the xcb platform)
# whose screen is exactly the window's 1280 × 720, captured with `import`.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build.sh release --target voxtrail app voxtrail_assets voxtrail-tool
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
# Audio plays on SDL's dummy device, in real time but silent.
export DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy

# await HOME TEXT [COUNT]: waits until the logs below HOME hold COUNT (1)
# lines containing TEXT.
await() {
  local home=$1 text=$2 count=${3:-1}
  for _ in $(seq 300); do
    [ "$(grep -rhF --include='*.log' -- "$text" "$home" | wc -l)" -ge "$count" ] && return
    sleep 0.1
  done
  echo "never logged: $text" >&2
  exit 1
}

# still_screen FILE: waits until two captures of the screen, 0.2 s apart, are
# the same, and leaves that capture in FILE.
still_screen() {
  local previous="$work/previous.ppm"
  import -window root "$previous"
  for _ in $(seq 300); do
    sleep 0.2
    import -window root "$1"
    cmp -s "$previous" "$1" && return
    mv "$1" "$previous"
  done
  echo "the screen never stopped changing" >&2
  exit 1
}

# shoot NAME LOG_MESSAGE [PREPARE [ACT [CROP]]]: starts Voxtrail in a fresh home
# (after running PREPARE with that home as its argument), waits until some log
# line carries LOG_MESSAGE, runs ACT with the home, waits until the screen has
# stopped changing, and saves the screen, or only its CROP region (an
# ImageMagick geometry such as 370x480+894+16). SCHEME (light or dark) chooses
# the colours.
shoot() {
  local name=$1 message=$2 prepare=${3:-true} act=${4:-true} crop=${5:-}
  local home="$work/$name" shot="$work/$name.ppm"
  mkdir -p "$home/tmp"
  "$prepare" "$home"
  HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config \
    XDG_CACHE_HOME=$home/cache TMPDIR=$home/tmp VOXTRAIL_COLOR_SCHEME=${SCHEME:-light} \
    build/release/voxtrail >/dev/null 2>&1 &
  program_pid=$!
  await "$home" "msg=\"$message\""
  "$act" "$home"
  still_screen "$shot"
  convert "$shot" ${crop:+-crop "$crop" +repage} -strip "$out/$name.png"
  echo "wrote $out/$name.png"
  kill "$program_pid"
  wait "$program_pid" 2>/dev/null || true
  program_pid=""
}

# A file where the application-support folder belongs: settings cannot open.
block_support() { mkdir -p "$1/data/com.pilewright" && touch "$1/data/com.pilewright/voxtrail"; }
# A file where the history folder belongs: history moves to a fallback folder.
block_history() { mkdir -p "$1/data/com.pilewright/voxtrail" && touch "$1/data/com.pilewright/voxtrail/db"; }

# A station, CQ WPX for ten minutes and the question seed 7, locked.
store_settings() {
  mkdir -p "$1/data/com.pilewright/voxtrail"
  cat >"$1/data/com.pilewright/voxtrail/settings.json" <<'JSON'
{"setting_station_callsign": "DL1ABC", "setting_contest_id": "CQ-WPX",
 "setting_contest_duration": 10, "setting_question_seed": 7, "setting_lock_question_seed": true}
JSON
}

# The callers the seed brings, "CALL EXCHANGE" per line.
callers=$(build/release/tools/voxtrail-tool answers --contest CQ-WPX --mode run \
  --difficulty standard --seed 7 --count 2 --station DL1ABC |
  sed -E 's/.*"callsign":"([^"]*)","exchange":"([^"]*)".*/\1 \2/')

# work_two_contacts HOME: RUN, then the first caller logged right and the
# second with a wrong exchange, typed and logged with Enter.
work_two_contacts() {
  local home=$1 number=0 call exchange
  xdotool mousemove 756 661 click 1
  while read -r call exchange; do
    number=$((number + 1))
    [ "$number" -eq 2 ] && exchange=1
    await "$home" "questionIndex=$number "
    xdotool type --delay 40 "${call,,}"
    xdotool key Return
    await "$home" "to=WaitingSubmitMyExchange(" "$number"
    xdotool type --delay 40 "$exchange"
    xdotool key Return
    await "$home" "qsoId=$number "
  done <<<"$callers"
  xdotool mousemove 1270 700
}

# changes_screen COMMAND...: once the screen is still, runs the command (keys
# or a click) and waits until the screen shows its effect, so that the screen
# before the program has handled the input is not taken for the result.
changes_screen() {
  local before="$work/before.ppm" after="$work/after.ppm"
  still_screen "$before"
  "$@"
  for _ in $(seq 100); do
    import -window root "$after"
    cmp -s "$before" "$after" || return 0
    sleep 0.1
  done
  echo "the screen never changed after: $*" >&2
  exit 1
}

# walk_back_from_call COUNT: puts the cursor in the QSO Call input and moves
# COUNT steps back through the Tab order, into the settings column above it.
walk_back_from_call() {
  xdotool mousemove 121 546 click 1
  for _ in $(seq "$1"); do
    xdotool key shift+Tab
  done
}

# open_key_bindings HOME: the "Function keys" dialog, opened from the keyboard
# with "Customize function keys".
open_key_bindings() {
  walk_back_from_call 7
  changes_screen xdotool key space
  xdotool mousemove 1270 700
}

# open_keyboard_reference HOME: the keyboard reference, from the round "i".
open_keyboard_reference() {
  xdotool mousemove 590 624
  changes_screen xdotool click 1
  xdotool mousemove 1270 700
}

# review_run HOME: two contacts, then STOP; the review shows the run.
review_run() {
  work_two_contacts "$1"
  xdotool mousemove 756 661 click 1
  await "$1" 'msg="Training stopped"'
  xdotool mousemove 1270 700
}

# open_history HOME: after a reviewed run, Escape closes the review and
# "Review past sessions" opens the list of past runs from the keyboard.
open_history() {
  review_run "$1"
  changes_screen xdotool key Escape
  walk_back_from_call 4
  changes_screen xdotool key space
  xdotool mousemove 1270 700
}

# The settings column at the top right of the main page.
settings_column=370x480+894+16

for SCHEME in light dark; do
  suffix=""
  [ "$SCHEME" = dark ] && suffix="-dark"
  shoot "main-page$suffix" "application ready" store_settings
  shoot "main-page-run$suffix" "application ready" store_settings work_two_contacts
  shoot "settings-column$suffix" "application ready" store_settings true "$settings_column"
  shoot "key-bindings$suffix" "application ready" store_settings open_key_bindings
  shoot "keyboard-reference$suffix" "application ready" store_settings open_keyboard_reference
  shoot "review$suffix" "application ready" store_settings review_run
  shoot "history$suffix" "application ready" store_settings open_history
done
SCHEME=light
shoot startup-failure "startup failed" block_support
shoot startup-warning-toast "application ready" block_history
