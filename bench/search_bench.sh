#!/usr/bin/env bash
# Catalogue search benchmark: makes a demo catalogue with servanto-admin (1,000,000 items
# unless told otherwise), prints the time the search index took to build, then runs
# search_bench on it: latency of a fixed mix of searches through ap_Liste (median, 95th
# percentile, rows), the same mix as a plain LIKE scan, their ratio and the index size.
# Usage: bench/search_bench.sh [ITEMS] [DATABASE]
# With DATABASE (an existing demo database) nothing is generated.
set -euo pipefail
cd "$(dirname "$0")/.."
items="${1:-1000000}"
database="${2:-}"

scripts/configure
cmake --build build -j"$(nproc)" --target search_bench servanto-admin >/dev/null

if [[ -z "$database" ]]; then
  demo=$(mktemp -d)
  trap 'rm -rf "$demo"' EXIT
  start=$(date +%s.%N)
  build/tools/admin/servanto-admin init-demo "$demo" --items "$items" >"$demo/init.txt"
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "demo catalogue of '"$items"' items made in %.1f s\n", b - a }'
  grep '^search index built in' "$demo/init.txt"
  database="$demo/servanto.db"
fi
printf 'database file: %.1f MiB\n' "$(awk -v s="$(stat -c %s "$database")" 'BEGIN { print s / 1048576 }')"
build/bench/search_bench "$database"
