#!/usr/bin/env bash
# Installs what is missing, builds Voxtrail and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
bash scripts/build.sh release --target voxtrail app voxtrail_assets

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display is available, so Voxtrail cannot open its window; start it under a virtual display with: xvfb-run -a build/release/voxtrail" >&2
  exit 1
fi
# Without any sound card the audio device cannot open; say so once here and
# let Voxtrail run silently instead of reporting a failed device at every start.
if [ -z "${SDL_AUDIODRIVER:-}" ] && [ ! -d /dev/snd ] && [ -z "${PULSE_SERVER:-}" ] \
  && [ ! -S "${XDG_RUNTIME_DIR:-/nonexistent}/pulse/native" ]; then
  echo "No sound card was found: Voxtrail starts without audio." >&2
  export VOXTRAIL_DISABLE_AUDIO=1
fi
exec build/release/voxtrail "$@"
