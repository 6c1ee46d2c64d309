#!/usr/bin/env bash
# Quick order benchmark: makes a demo catalogue with servanto-admin (1,000,000 items unless
# told otherwise) and runs quickorder_bench on it: a 1,000-line pasted list read, matched
# and checked, and 500 accepted lines written to the basket (median, 95th percentile).
# Usage: bench/quickorder_bench.sh [ITEMS] [DATABASE]
# With DATABASE (an existing demo database) nothing is generated; the bench writes into it.
set -euo pipefail
cd "$(dirname "$0")/.."
items="${1:-1000000}"
database="${2:-}"

scripts/configure
cmake --build build -j"$(nproc)" --target quickorder_bench servanto-admin >/dev/null

if [[ -z "$database" ]]; then
  demo=$(mktemp -d)
  trap 'rm -rf "$demo"' EXIT
  build/tools/admin/servanto-admin init-demo "$demo" --items "$items" >/dev/null
  database="$demo/servanto.db"
fi
build/bench/quickorder_bench "$database"
