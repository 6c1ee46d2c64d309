#!/usr/bin/env bash
# Merge benchmark: makes a demo database with servanto-admin and runs merge_bench on it:
# 200 selected open order lines merged into one waybill through the embedded ERP (median,
# 95th percentile). Usage: bench/merge_bench.sh [REPEATS]
set -euo pipefail
cd "$(dirname "$0")/.."
repeats="${1:-15}"

scripts/configure
cmake --build build -j"$(nproc)" --target merge_bench servanto-admin >/dev/null

demo=$(mktemp -d)
trap 'rm -rf "$demo"' EXIT
build/tools/admin/servanto-admin init-demo "$demo" >/dev/null
build/bench/merge_bench "$demo/servanto.db" "$repeats"
