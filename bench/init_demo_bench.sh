#!/usr/bin/env bash
# Times servanto-admin init-demo: wall time, database size and peak resident memory of each
# run, then the medians. Usage: bench/init_demo_bench.sh [ITEMS] [RUNS]  (default 1000000 3)
# Builds servanto-admin in build-bench unless SERVANTO_ADMIN names a binary.
set -euo pipefail
cd "$(dirname "$0")/.."

items="${1:-1000000}"
runs="${2:-3}"
admin="${SERVANTO_ADMIN:-}"
if [[ -z "$admin" ]]; then
  cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build-bench -j"$(nproc)" --target servanto-admin >/dev/null
  admin="build-bench/tools/admin/servanto-admin"
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

mib() { awk -v v="$1" -v d="$2" 'BEGIN { print v / d }'; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

times=() sizes=() peaks=()
for ((run = 1; run <= runs; run++)); do
  rm -rf "$work/demo"
  start=$(date +%s.%N)
  if [[ -x /usr/bin/time ]]; then
    /usr/bin/time -v -o "$work/time.txt" "$admin" init-demo "$work/demo" --items "$items" >"$work/out.txt"
    peak=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time.txt")
  else
    "$admin" init-demo "$work/demo" --items "$items" --peak-memory >"$work/out.txt"
    peak=$(awk '/^peak memory:/ { print $3 }' "$work/out.txt")
  fi
  end=$(date +%s.%N)
  wall=$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')
  size=$(stat -c %s "$work/demo/servanto.db")
  printf 'run %d: %.2f s, database %.1f MiB, peak memory %.1f MiB\n' \
    "$run" "$wall" "$(mib "$size" 1048576)" "$(mib "$peak" 1024)"
  times+=("$wall") sizes+=("$size") peaks+=("$peak")
done

printf 'median of %d runs, %s items: %.2f s, database %.1f MiB, peak memory %.1f MiB\n' "$runs" "$items" \
  "$(printf '%s\n' "${times[@]}" | median)" \
  "$(mib "$(printf '%s\n' "${sizes[@]}" | median)" 1048576)" \
  "$(mib "$(printf '%s\n' "${peaks[@]}" | median)" 1024)"
