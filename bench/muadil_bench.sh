#!/usr/bin/env bash
# Equivalents benchmark: makes a demo catalogue with servanto-admin (1,000,000 items unless
# told otherwise), then runs muadil_bench on it: the equivalents of a group of 200 items
# through ap_Liste's rows, median and slowest of 30 calls.
# Usage: bench/muadil_bench.sh [ITEMS] [DATABASE]
# With DATABASE (an existing demo database) nothing is generated.
set -euo pipefail
cd "$(dirname "$0")/.."
items="${1:-1000000}"
database="${2:-}"

scripts/configure
cmake --build build -j"$(nproc)" --target muadil_bench servanto-admin >/dev/null

if [[ -z "$database" ]]; then
  demo=$(mktemp -d)
  trap 'rm -rf "$demo"' EXIT
  build/tools/admin/servanto-admin init-demo "$demo" --items "$items" >/dev/null
  database="$demo/servanto.db"
fi
build/bench/muadil_bench "$database"
