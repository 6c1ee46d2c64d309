#!/usr/bin/env bash
# Result grid benchmark: filling the result model with 1,000 rows, and the broadest
# one-word name search on a 1,000,000-item catalogue shown in the grid, with the resident
# memory after it. Usage: bench/search_grid_bench.sh [ITEMS] [WORD]
# SEARCH_BENCH_DIR reuses a catalogue folder made earlier.
set -euo pipefail
cd "$(dirname "$0")/.."
items=${1:-1000000}
word=${2:-FİLTRE}

scripts/configure
cmake --build build -j2 --target search_grid_bench servanto-admin >/dev/null
dir=${SEARCH_BENCH_DIR:-}
if [[ -z "$dir" ]]; then
  dir=$(mktemp -d)
  trap 'rm -rf "$dir"' EXIT
fi
if [[ ! -f "$dir/servanto.db" ]]; then
  start=$(date +%s.%N)
  build/tools/admin/servanto-admin init-demo "$dir" --items "$items" >/dev/null
  echo "catalogue_items=$items built_in_s=$(echo "$(date +%s.%N) - $start" | bc)"
fi
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
build/bench/search_grid_bench "$dir" "$word"
echo "targets: fill_1000_rows < 20 ms; broad search shown < 300 ms; rss < 250 MB"
