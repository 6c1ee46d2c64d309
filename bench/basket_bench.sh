#!/usr/bin/env bash
# Basket benchmark: makes a demo database with servanto-admin (20,000 items unless told
# otherwise) and runs basket_bench on it: a 500-line basket loaded with its totals and
# saved as one order, through the program's own functions (median, 95th percentile).
# Usage: bench/basket_bench.sh [ITEMS] [REPEATS]
set -euo pipefail
cd "$(dirname "$0")/.."
items="${1:-20000}"
repeats="${2:-25}"

scripts/configure
cmake --build build -j"$(nproc)" --target basket_bench servanto-admin >/dev/null

demo=$(mktemp -d)
trap 'rm -rf "$demo"' EXIT
build/tools/admin/servanto-admin init-demo "$demo" --items "$items" >/dev/null
build/bench/basket_bench "$demo/servanto.db" "$repeats"
