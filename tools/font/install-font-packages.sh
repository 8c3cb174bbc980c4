#!/usr/bin/env bash
# Installs what the font generator needs: npm to fetch the font package and
# fonttools (with Brotli for WOFF2) to subset it. Not needed to build, run or
# test Voxtrail, so scripts/install-deps.sh leaves them out. Runs as root or
# through sudo.
set -euo pipefail

exec bash "$(dirname "$0")/../../scripts/install-deps.sh" npm python3-fonttools python3-brotli
