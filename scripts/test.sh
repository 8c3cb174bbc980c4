#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole test suite twice:
# a normal build and an AddressSanitizer + UndefinedBehaviorSanitizer build;
# then cross-builds the Windows host's Win32 layer and runs its tests under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

for config in release asan; do
  echo "== $config build =="
  bash scripts/build.sh "$config"
  ctest --test-dir "build/$config" --output-on-failure --timeout 300 -j "$(nproc)"
done

echo "== windows build =="
bash scripts/build.sh windows
ctest --test-dir build/windows --output-on-failure --timeout 300 -j "$(nproc)"
