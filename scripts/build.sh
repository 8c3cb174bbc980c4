#!/usr/bin/env bash
# Configures and builds one build tree: `release` (optimised, with debug info)
# or `asan` (AddressSanitizer + UndefinedBehaviorSanitizer). Extra arguments
# are passed to the build step (for example `--target voxtrail`).
set -euo pipefail
cd "$(dirname "$0")/.."

config="${1:-release}"
shift || true

case "$config" in
  release) options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  asan) options=(-DCMAKE_BUILD_TYPE=Debug -DVOXTRAIL_SANITIZE=ON -DVOXTRAIL_BUILD_BENCHMARKS=OFF) ;;
  *) echo "usage: scripts/build.sh [release|asan] [build options...]" >&2; exit 2 ;;
esac

cmake -S . -B "build/$config" -G Ninja "${options[@]}" >/dev/null
cmake --build "build/$config" "$@"
