#!/usr/bin/env bash
# Start-up benchmark: login window time and resident memory after a dealer sign-in, on the
# demo database, as medians over several runs. Usage: bench/startup_bench.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-7}

scripts/configure
cmake --build build -j"$(nproc)" --target startup_bench servanto-admin >/dev/null
demo=$(mktemp -d)
trap 'rm -rf "$demo"' EXIT
build/tools/admin/servanto-admin init-demo "$demo" >/dev/null

export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
login=(); rss=()
for _ in $(seq "$runs"); do
  line=$(build/bench/startup_bench "$demo" 120.01 velmora1)
  login+=("$(sed -E 's/.*login_window_ms=([0-9.]+).*/\1/' <<<"$line")")
  rss+=("$(sed -E 's/.*rss_after_login_mb=([0-9.]+).*/\1/' <<<"$line")")
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
echo "runs: $runs (platform $QT_QPA_PLATFORM)"
echo "login window shown after process start: median $(median "${login[@]}") ms (runs: ${login[*]})"
echo "resident memory after dealer sign-in:   median $(median "${rss[@]}") MB (runs: ${rss[*]})"
