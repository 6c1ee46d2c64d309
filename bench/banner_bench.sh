#!/usr/bin/env bash
# Banner loading benchmark: COUNT current adverts (200 unless told otherwise) loaded on the
# banner worker RUNS times (7) while the event loop keeps turning; prints the load time and
# the longest gap between two event-loop turns (target under 50 ms), medians.
# Usage: bench/banner_bench.sh [COUNT] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/configure
cmake --build build -j2 --target banner_bench >/dev/null
build/bench/banner_bench "${1:-200}" "${2:-7}"
