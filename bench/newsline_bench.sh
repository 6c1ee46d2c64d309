#!/usr/bin/env bash
# The idle main window with the news line scrolling: CPU use of the whole program over a
# measuring window (target under 3 % of one core) and its resident memory after a sign-in
# (target under 150 MB), as medians over several runs on a fresh demo.
# Usage: bench/newsline_bench.sh [RUNS] [-- BENCH OPTIONS]
#   BENCH OPTIONS go to build/bench/newsline_bench: --seconds N (default 30), --page NAME
#   (the work-area page in front while measuring, default tabArama), and the sign-in as
#   SETTINGS_DIR USER PASSWORD to replace the default (a fresh demo, 120.01 / velmora1).
# With a DISPLAY the program draws on it (xcb, as a user would see it); without one it
# runs offscreen. NEWSLINE_BENCH_DIR reuses a demo folder made earlier.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3}
shift || true
[[ "${1:-}" == "--" ]] && shift

scripts/configure
cmake --build build -j2 --target newsline_bench servanto-admin >/dev/null
dir=${NEWSLINE_BENCH_DIR:-}
if [[ -z "$dir" ]]; then
  dir=$(mktemp -d)
  trap 'rm -rf "$dir"' EXIT
fi
[[ -f "$dir/servanto.db" ]] || build/tools/admin/servanto-admin init-demo "$dir" >/dev/null

if [[ -z "${QT_QPA_PLATFORM:-}" ]]; then
  if [[ -n "${DISPLAY:-}" ]]; then export QT_QPA_PLATFORM=xcb; else export QT_QPA_PLATFORM=offscreen; fi
fi
options=("$@")
signin=("$dir" 120.01 velmora1)
# Three positional arguments among the options replace the default sign-in.
positional=0
for a in "${options[@]}"; do [[ "$a" == --* ]] || positional=$((positional + 1)); done
[[ $positional -ge 3 ]] && signin=()

field() { sed -E "s/.*$1=([0-9.]+).*/\1/" <<<"$2"; }
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
rss=(); cpu=(); fps=(); after=()
for _ in $(seq "$runs"); do
  line=$(build/bench/newsline_bench "${options[@]}" "${signin[@]}")
  echo "  $line"
  rss+=("$(field rss_after_login_mb "$line")")
  cpu+=("$(field cpu_percent "$line")")
  fps+=("$(field frames_per_s "$line")")
  after+=("$(field rss_after_mb "$line")")
done
echo "runs: $runs (platform $QT_QPA_PLATFORM, load $(cut -d' ' -f1 /proc/loadavg))"
echo "resident memory after sign-in:          median $(median "${rss[@]}") MB (target < 150)"
echo "CPU, idle window with the news line:    median $(median "${cpu[@]}") % of one core (target < 3)"
echo "news line frames drawn per second:      median $(median "${fps[@]}")"
echo "resident memory after the measuring:    median $(median "${after[@]}") MB"
