#!/usr/bin/env bash
# Invoice printing benchmark: a 500-line invoice (or LINES) written to PDF through the
# report layer; median and slowest time. Target: median under 1 s.
# Usage: bench/invoice_pdf_bench.sh [LINES]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/configure
cmake --build build -j"$(nproc)" --target invoice_pdf_bench >/dev/null
QT_QPA_PLATFORM=offscreen build/bench/invoice_pdf_bench "${1:-500}"
