#!/usr/bin/env bash
# Watch-list benchmark: makes a demo database with servanto-admin (20,000 items unless told
# otherwise) and runs watch_bench on it: the arrivals check over a watch list of 2,000 rows,
# through the program's own functions (median, 95th percentile).
# Usage: bench/watch_bench.sh [ITEMS] [REPEATS]
set -euo pipefail
cd "$(dirname "$0")/.."
items="${1:-20000}"
repeats="${2:-25}"

scripts/configure
cmake --build build -j"$(nproc)" --target watch_bench servanto-admin >/dev/null

demo=$(mktemp -d)
trap 'rm -rf "$demo"' EXIT
build/tools/admin/servanto-admin init-demo "$demo" --items "$items" >/dev/null
build/bench/watch_bench "$demo/servanto.db" "$repeats"
