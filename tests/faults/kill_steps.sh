#!/usr/bin/env bash
# Kills zel (SIGKILL, injected by strace) at every call of every system call
# that takes part in replacing a file, in rename mode, copy mode and while
# appending to an output file; afterwards no text may be lost or mixed.
source "$(dirname "$0")/lib.sh"
command -v strace > /dev/null || { echo "strace missing: skipped"; exit 77; }
calls=openat,read,write,fsync,syncfs,fchmod,fchown,rename,ftruncate,unlink,close,flock

# Runs zel under strace; the kill is the injection given, if any.
traced() { strace -f -qq -o "$work/trace" "$@" 2> /dev/null || true; }

prepare() {
  rm -rf "$work/in" "$work/tmp" && mkdir "$work/in" "$work/tmp"
  cp "$sample_sjis" "$work/in/a.txt" && cp "$sample_sjis" "$work/in/b.txt"
  printf 'earlier text\n' > "$work/out.txt"
}

check() {
  local mode=$1 point=$2 f
  for f in "$work/in/a.txt" "$work/in/b.txt"; do
    if [ "$mode" = append ]; then
      same "$f" "$sample_sjis" || fail "$mode/$point: input $(basename "$f") changed"
    elif ! { same "$f" "$sample_sjis" || same "$f" "$sample_euc"; }; then
      # Copy-back rewrites the input itself; the whole new text is then in a
      # temporary file that was on disk before the copy began.
      local kept=no t
      for t in "$work"/tmp/~ZE*.TMP; do [ -e "$t" ] && same "$t" "$sample_euc" && kept=yes; done
      [ "$mode" = copy ] && [ "$kept" = yes ] || fail "$mode/$point: $(basename "$f") lost its text"
    fi
  done
  if [ "$mode" = append ]; then
    # The first file empties the output file; what was written stays.
    local size
    size=$(stat -c %s "$work/out.txt")
    [ "$(cat "$work/out.txt")" = "earlier text" ] || cmp -s -n "$size" "$work/out.txt" "$work/both.euc" ||
      fail "$mode/$point: the output file lost text already written"
  fi
}

cat "$sample_euc" "$sample_euc" > "$work/both.euc"
for mode in rename copy append; do
  case $mode in
    rename) args=(-E -TR) ;;
    copy) args=(-E -TC) ;;
    append) args=(-E -O "$work/out.txt") ;;
  esac
  cmd=(env TMPDIR="$work/tmp" "$zel" "${args[@]}" "$work/in/a.txt" "$work/in/b.txt")
  # A first run counts the calls that can be interrupted.
  prepare
  strace -f -qq -o "$work/count" -e trace="$calls" "${cmd[@]}" 2> /dev/null
  [ "$mode" = append ] || { same "$work/in/a.txt" "$sample_euc" || fail "$mode: the undisturbed run did not convert"; }
  runs=0
  for call in ${calls//,/ }; do
    n=$(grep -c "^[0-9]* *$call(" "$work/count" || true)
    for ((when = 1; when <= n; when++)); do
      prepare
      traced -e trace="$call" -e inject="$call:signal=SIGKILL:when=$when" "${cmd[@]}" 2> /dev/null
      check "$mode" "$call#$when"
      runs=$((runs + 1))
    done
  done
  echo "$mode: killed at $runs points"
done
finish
