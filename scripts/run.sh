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
exec build/release/voxtrail "$@"
