#!/usr/bin/env bash
# Regenerates the shipped DXCC prefix table (app/model/dxcc/prefix_data.tsv) and the
# callsign pool (assets/callsign/callsigns.txt) from the country file and the
# super-check-partial list of Debian's hamradio-files package. Running it again
# on the same package gives byte-identical files.
set -euo pipefail
cd "$(dirname "$0")/.."

source_dir="${HAMRADIO_FILES_DIR:-/usr/share/hamradio-files}"

bash scripts/build.sh release --target voxtrail-datagen
mkdir -p assets/callsign
build/release/tools/voxtrail-datagen \
  "$source_dir/cty.csv" "$source_dir/MASTER.SCP" \
  app/model/dxcc/prefix_data.tsv assets/callsign/callsigns.txt
