#!/usr/bin/env bash
# Builds the release configuration, runs every benchmark in bench/ and the
# simulator's two-hour run, and prints one table of what each measures, its
# figure, the unit and the goal (scripts/bench-table.py holds the goals).
# Takes a few minutes: two benchmarks work runs in real time.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
bash scripts/build.sh release >&2

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

for bench in build/release/bench/*_bench; do
  echo "running $(basename "$bench")" >&2
  QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy "$bench" \
    --benchmark_min_time=0.5 --benchmark_format=json \
    --benchmark_out="$results/$(basename "$bench").json" --benchmark_out_format=json >/dev/null
done

echo "running voxtrail-tool simulate (120 minutes)" >&2
start=$(date +%s.%N)
build/release/tools/voxtrail-tool simulate --contest CQ-WPX --mode run --difficulty standard \
  --seed 7 --minutes 120 --station DL1ABC >"$results/simulate.review" 2>/dev/null
end=$(date +%s.%N)
echo "$start $end" >"$results/simulate.times"

python3 scripts/bench-table.py "$results"
