#!/usr/bin/env bash
# Fails when a file of app/ includes a file of a higher layer. The layers, from
# the bottom: platform, model, engine, ui (see app/CMakeLists.txt and
# docs/architecture.md).
set -euo pipefail
cd "$(dirname "$0")/../app"

# The layer rank of a path below app/.
rank() {
  case "$1" in
    common/* | logging/* | settings/settings_store* | settings/setting.h) echo 0 ;;
    callsign/* | dxcc/* | contest_type/* | training/* | db/* | run_data/* | settings/*) echo 1 ;;
    state_machine/* | contest_run/* | audio/*) echo 2 ;;
    *) echo 3 ;;
  esac
}

names=(platform model engine ui)
status=0
while IFS= read -r file; do
  from=$(rank "$file")
  while IFS= read -r included; do
    to=$(rank "$included")
    if [ "$to" -gt "$from" ]; then
      echo "$file (${names[$from]}) includes $included (${names[$to]})"
      status=1
    fi
  done < <(sed -nE 's/^#include "([^"]+)".*/\1/p' "$file")
done < <(find . -name '*.h' -o -name '*.cpp' | sed 's#^\./##' | sort)
exit $status
