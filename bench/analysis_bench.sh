#!/usr/bin/env bash
# Salesman analysis benchmark: makes a demo database with servanto-admin and times every
# analysis list of salesman P001 and customer 120.01 over a year of its documents (medians).
# Target: each under 500 ms. Usage: bench/analysis_bench.sh [REPEATS] [DATABASE]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/configure
cmake --build build -j"$(nproc)" --target analysis_bench servanto-admin >/dev/null

db=${2:-}
if [ -z "$db" ]; then
  demo=$(mktemp -d)
  trap 'rm -rf "$demo"' EXIT
  build/tools/admin/servanto-admin init-demo "$demo" >/dev/null
  db="$demo/servanto.db"
fi
build/bench/analysis_bench "$db" "${1:-15}"
