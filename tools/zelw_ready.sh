# Sourced: zelw_wait_idle FOLDER PID waits until the zelw started with
# XDG_RUNTIME_DIR=FOLDER has given back its creation lock (its first idle
# moment), or has ended. Returns 1 when it ended first.
zelw_wait_idle() {
  local lock=$1/zel/ZELW32FORM_MUTEX pid=$2
  while kill -0 "$pid" 2>/dev/null; do
    if [ -e "$lock" ] && flock -n "$lock" true; then return 0; fi
    sleep 0.002
  done
  return 1
}
