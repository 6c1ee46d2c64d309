#!/usr/bin/env bash
# Finance benchmark: makes a demo database with servanto-admin, adds a customer with 20,000
# account movements (or MOVEMENTS) and runs finance_bench on it: "Cari Hesap Getir" to a
# filled grid and this year's statement to PDF (medians). Targets: 300 ms and 2 s.
# Usage: bench/finance_bench.sh [MOVEMENTS] [REPEATS]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/configure
cmake --build build -j"$(nproc)" --target finance_bench servanto-admin >/dev/null

demo=$(mktemp -d)
trap 'rm -rf "$demo"' EXIT
build/tools/admin/servanto-admin init-demo "$demo" --items 200 >/dev/null
QT_QPA_PLATFORM=offscreen build/bench/finance_bench "$demo/servanto.db" "${1:-20000}" "${2:-9}"
