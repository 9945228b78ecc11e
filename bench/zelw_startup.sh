#!/usr/bin/env bash
# How long zelw takes from its start to its first idle moment (the creation
# lock given back), without a display: bench/zelw_startup.sh [BUILD] [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build}")
runs=${2:-20}
. "$root/tools/zelw_ready.sh"
times=()
for _ in $(seq "$runs"); do
  state=$(mktemp -d)
  start=$(date +%s%N)
  (cd "$state" && exec env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$state" XDG_CONFIG_HOME="$state" \
     "$build/zelw" 2>/dev/null) &
  pid=$!
  zelw_wait_idle "$state" "$pid"
  end=$(date +%s%N)
  kill -TERM "$pid"
  wait "$pid"
  rm -rf "$state"
  times+=($(( (end - start) / 1000000 )))
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
echo "zelw start to first idle moment, $runs runs: median ${sorted[$((runs / 2))]} ms," \
     "min ${sorted[0]} ms, max ${sorted[$((runs - 1))]} ms"
