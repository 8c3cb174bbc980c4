#!/usr/bin/env bash
# Installs every Debian package Voxtrail needs to build, run and test, or,
# when packages are named as arguments, just those (the voice generator's own
# install step uses that). Only missing packages are installed; runs as root
# or through sudo.
set -euo pipefail

packages=("$@")
[ ${#packages[@]} -gt 0 ] || packages=(
  build-essential cmake ninja-build pkg-config ccache clang-format
  # Qt Charts' CMake package needs the OpenGL modules' one, which its package leaves out.
  qt6-base-dev qt6-charts-dev libqt6opengl6-dev qcoro-qt6-dev
  nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlitecpp-dev libsqlite3-dev
  libsdl2-dev libzip-dev unzip
  xvfb xauth x11-utils xdotool imagemagick libx11-dev dbus-daemon tesseract-ocr tesseract-ocr-eng
  hamradio-files python3
  desktop-file-utils appstream dpkg-dev
  g++-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64 googletest wine64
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
