#!/usr/bin/env bash
# Excel export and best-seller benchmark: writes 100,000 rows of 20 columns to .xlsx
# (median time, peak resident memory), then times the best-seller list on a demo catalogue
# (1,000,000 items unless told otherwise) made with servanto-admin.
# Usage: bench/export_bench.sh [ITEMS] [DATABASE]
# With DATABASE (an existing demo database, for example the one search_bench.sh made)
# nothing is generated; ITEMS 0 skips the best-seller part.
# Targets: export under 5 s and 300 MB, best sellers under 1 s.
set -euo pipefail
cd "$(dirname "$0")/.."
items="${1:-1000000}"
database="${2:-}"

scripts/configure
cmake --build build -j"$(nproc)" --target export_bench servanto-admin >/dev/null

if [[ -z "$database" && "$items" != 0 ]]; then
  demo=$(mktemp -d)
  trap 'rm -rf "$demo"' EXIT
  start=$(date +%s.%N)
  build/tools/admin/servanto-admin init-demo "$demo" --items "$items" >/dev/null
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "demo catalogue of '"$items"' items made in %.1f s\n", b - a }'
  database="$demo/servanto.db"
fi
QT_QPA_PLATFORM=offscreen build/bench/export_bench ${database:+"$database"}
