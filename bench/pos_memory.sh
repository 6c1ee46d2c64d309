#!/usr/bin/env bash
# Virtual POS memory: resident memory after a dealer sign-in on the demo (the user who never
# opens "Sanal Pos"), and after the tab has shown the demo's stand-in payment page, as medians
# over several runs. Usage: bench/pos_memory.sh [RUNS]
# The browser engine refuses to run as root unless QTWEBENGINE_DISABLE_SANDBOX=1 is set in
# the calling shell; the script does not set it.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}

scripts/configure
cmake --build build -j"$(nproc)" --target pos_memory servanto-admin >/dev/null
demo=$(mktemp -d)
trap 'rm -rf "$demo"' EXIT
build/tools/admin/servanto-admin init-demo "$demo" >/dev/null

export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
signed=(); page=(); tree=(); ms=()
field() { sed -E "s/.*$1=([0-9.-]+).*/\1/" <<<"$2"; }
for _ in $(seq "$runs"); do
  line=$(build/bench/pos_memory "$demo" 120.01 velmora1 2>/dev/null)
  signed+=("$(field rss_signed_in_mb "$line")")
  page+=("$(field rss_pos_page_mb "$line")")
  tree+=("$(field rss_pos_page_tree_mb "$line")")
  ms+=("$(field page_ms "$line")")
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
echo "runs: $runs (platform $QT_QPA_PLATFORM)"
echo "resident memory after dealer sign-in, tab never opened: median $(median "${signed[@]}") MB (runs: ${signed[*]}; target < 150)"
echo "after \"Sanal Pos\" showed the payment page, program:    median $(median "${page[@]}") MB (runs: ${page[*]})"
echo "  with the browser engine's processes:                  median $(median "${tree[@]}") MB (runs: ${tree[*]})"
echo "button to page loaded:                                  median $(median "${ms[@]}") ms (runs: ${ms[*]})"
