#!/usr/bin/env bash
# Installs the speech engines, voices and recogniser that the voice generator
# and its intelligibility measurement need. They are large (about 200 MB) and
# are not needed to build, run or test Voxtrail, so scripts/install-deps.sh
# leaves them out. Only missing packages are installed; runs as root or
# through sudo.
set -euo pipefail

packages=(
  sox
  festival festvox-us-slt-hts festvox-kdlpc16k
  flite
  espeak-ng
  pocketsphinx pocketsphinx-en-us
)

exec bash "$(dirname "$0")/../../scripts/install-deps.sh" "${packages[@]}"
