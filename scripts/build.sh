#!/usr/bin/env bash
# Configures and builds one build tree: `release` (optimised, with debug info),
# `asan` (AddressSanitizer + UndefinedBehaviorSanitizer) or `windows` (the
# Windows host's Win32 layer and its tests, cross-built with MinGW-w64; its
# tests run under Wine with `ctest --test-dir build/windows`). Extra arguments
# are passed to the build step (for example `--target voxtrail`).
set -euo pipefail
cd "$(dirname "$0")/.."

config="${1:-release}"
shift || true

case "$config" in
  release) options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  asan) options=(-DCMAKE_BUILD_TYPE=Debug -DVOXTRAIL_SANITIZE=ON -DVOXTRAIL_BUILD_BENCHMARKS=OFF) ;;
  windows)
    options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOXTRAIL_WINDOWS_LAYER_ONLY=ON
      "-DCMAKE_TOOLCHAIN_FILE=$PWD/cmake/toolchains/mingw-w64-x86_64.cmake")
    ;;
  *) echo "usage: scripts/build.sh [release|asan|windows] [build options...]" >&2; exit 2 ;;
esac

cmake -S . -B "build/$config" -G Ninja "${options[@]}" >/dev/null
cmake --build "build/$config" "$@"
