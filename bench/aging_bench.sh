#!/usr/bin/env bash
# Region aging benchmark: the region aging list over CUSTOMERS customers (5,000 unless told
# otherwise) with about 40 account movements each, in a fresh temporary database (median,
# 95th percentile). Usage: bench/aging_bench.sh [CUSTOMERS] [REPEATS]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/configure
cmake --build build -j"$(nproc)" --target aging_bench >/dev/null
build/bench/aging_bench "${1:-5000}" "${2:-15}"
