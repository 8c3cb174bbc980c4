#!/usr/bin/env bash
# Installs the speech engines, voices and recogniser that the voice generator
# and its intelligibility measurement need. They are large (about 230 MB) and
# are not needed to build, run or test Voxtrail, so scripts/install-deps.sh
# leaves them out. Only missing packages are installed; runs as root or
# through sudo.
set -euo pipefail

packages=(
  sox
  festival festvox-us-slt-hts festvox-ru festvox-hi-nsk festival-hi
  flite
  espeak-ng
  pocketsphinx pocketsphinx-en-us
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 update
"${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends "${missing[@]}"
