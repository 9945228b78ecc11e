#!/usr/bin/env bash
# Starts zelw on a virtual display and saves a PNG of it:
#   tools/screenshot.sh OUT.png [ZELW ARGUMENTS...]
# Uses the build in $ZEL_BUILD (default: build). Settings come from a fresh,
# empty folder, so the picture shows the window as a first start does.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:?usage: tools/screenshot.sh OUT.png [ZELW ARGUMENTS...]}
shift
build=$(realpath "${ZEL_BUILD:-$root/build}")
for tool in "$build/zelw" "$build/grab_screen"; do
  [ -x "$tool" ] || { echo "screenshot.sh: $tool is missing; build first (./dev setup)" >&2; exit 1; }
done
state=$(mktemp -d)
trap 'rm -rf "$state"' EXIT
export ZEL_ROOT=$root ZEL_BUILD_DIR=$build ZEL_STATE=$state ZEL_OUT=$(realpath -m "$out")
xvfb-run -a -s "-screen 0 480x340x24 -dpi 96" bash -c '
  set -euo pipefail
  . "$ZEL_ROOT/tools/zelw_ready.sh"
  cd "$ZEL_STATE"
  XDG_RUNTIME_DIR=$ZEL_STATE XDG_CONFIG_HOME=$ZEL_STATE "$ZEL_BUILD_DIR/zelw" "$@" &
  pid=$!
  zelw_wait_idle "$ZEL_STATE" "$pid" || { echo "screenshot.sh: zelw ended early" >&2; exit 1; }
  sleep 0.5  # the first paint after the idle moment
  "$ZEL_BUILD_DIR/grab_screen" "$ZEL_OUT"
  kill -TERM "$pid"
  wait "$pid"
' zelw "$@"
echo "$out"
