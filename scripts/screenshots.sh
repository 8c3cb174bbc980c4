#!/usr/bin/env bash
# Renders the start-up surfaces off screen into docs/screenshots/ for review.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh release --target voxtrail-screenshots
build/release/tools/voxtrail-screenshots docs/screenshots
