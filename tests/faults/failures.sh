#!/usr/bin/env bash
# Failures that zel must survive with the input untouched and a clear report:
# a full disk, a failing flush, files and folders the user may not write,
# things that are no files, a temporary folder planted with links, signals.
source "$(dirname "$0")/lib.sh"

# Runs zel, keeping its exit status and standard error.
run() { set +e; "$@" > /dev/null 2> "$work/err"; status=$?; set -e; }
expect_status() { [ "$status" = "$1" ] || fail "$2: exit status $status, expected $1 ($(head -c 300 "$work/err"))"; }
expect_err() { grep -qF -- "$1" "$work/err" || fail "$2: no '$1' in: $(head -c 300 "$work/err")"; }
fresh() { rm -rf "$work/d" && mkdir -m 777 "$work/d" && cp "$sample_sjis" "$work/d/$1" && chmod 666 "$work/d/$1"; }

# --- a full disk: a small tmpfs of our own ---
if unshare -m true 2> /dev/null; then
  for way in -TR -TC; do
    fresh big.txt
    unshare -m bash -c '
      set -e; mkdir -p "$1/small"; mount -t tmpfs -o size=64k tmpfs "$1/small"
      cp "$2" "$1/small/big.txt"
      TMPDIR="$1/small" "$3" -E "$4" "$1/small/big.txt" > /dev/null 2> "$1/err" && echo 0 > "$1/status" || echo $? > "$1/status"
      cp "$1/small/big.txt" "$1/after.txt"' _ "$work" "$sample_sjis" "$zel" "$way"
    status=$(cat "$work/status")
    expect_status 1 "full disk $way"
    expect_err "No space left on device" "full disk $way"
    expect_err "big.txt: Aborted." "full disk $way"
    same "$work/after.txt" "$sample_sjis" || fail "full disk $way: the input changed"
  done
else
  echo "no mount namespace: full-disk test skipped"
fi

# --- injected faults: no space while writing, a failing flush ---
if command -v strace > /dev/null; then
  # fault, way, what the input may hold afterwards (the flush of the folder
  # comes after the rename, so the complete new text may be in place then),
  # and whether a temporary file is left and must be named.
  while read -r fault way allowed temp; do
    fresh f.txt
    mkdir -p "$work/tmp"
    run strace -qq -o /dev/null -e trace="${fault%%:*}" -e inject="$fault" env TMPDIR="$work/tmp" "$zel" -E "$way" "$work/d/f.txt"
    expect_status 1 "$fault $way"
    expect_err "f.txt: Aborted." "$fault $way"
    if [ "$allowed" = old ]; then
      same "$work/d/f.txt" "$sample_sjis" || fail "$fault $way: the input changed"
    else
      old_or_new "$work/d/f.txt" "$fault $way"
    fi
    [ "$temp" = kept ] && expect_err "(テンポラリファイル: " "$fault $way"
    rm -f "$work"/d/~ZE*.TMP "$work"/tmp/~ZE*.TMP
  done <<'CASES'
write:error=ENOSPC:when=1 -TR old kept
write:error=ENOSPC:when=1 -TC old kept
syncfs:error=EIO -TR old removed
fsync:error=EIO -TC old kept
fsync:error=EIO -TR old-or-new removed
CASES
else
  echo "strace missing: injected faults skipped"
fi

# --- without privileges: CI runs as root, so drop them ---
if [ "$(id -u)" = 0 ] && command -v setpriv > /dev/null; then
  as_nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups env TMPDIR="$work/tmp-nobody")
  mkdir -m 777 "$work/tmp-nobody"
  fresh mine.txt && chmod 644 "$work/d/mine.txt"  # root's file, readable only
  run "${as_nobody[@]}" "$zel" -E "$work/d/mine.txt"
  expect_status 0 "read-only file"
  expect_err "mine.txt: Skipped: File is read only." "read-only file"
  same "$work/d/mine.txt" "$sample_sjis" || fail "read-only file: changed"

  fresh ours.txt && chmod 755 "$work/d"            # a writable file in a folder we may not write
  run "${as_nobody[@]}" "$zel" -E -TR "$work/d/ours.txt"
  expect_status 1 "read-only folder, rename"
  expect_err "ours.txt: Aborted." "read-only folder, rename"
  expect_err "テンポラリファイルを作成できません" "read-only folder, rename"
  same "$work/d/ours.txt" "$sample_sjis" || fail "read-only folder, rename: changed"
  run "${as_nobody[@]}" "$zel" -E -TC "$work/d/ours.txt"
  expect_status 0 "read-only folder, copy"
  same "$work/d/ours.txt" "$sample_euc" || fail "read-only folder, copy: not converted"
else
  echo "not root or no setpriv: permission tests skipped"
fi

# --- things that are no files ---
rm -rf "$work/n" && mkdir "$work/n"
mkfifo "$work/n/fifo"
ln -s "$work/n/nowhere" "$work/n/dangling"
ln -s "$work/n/loop" "$work/n/loop"
mkdir "$work/n/folder"
run timeout 20 "$zel" -E "$work/n/fifo" "$work/n/dangling" "$work/n/loop" "$work/n/folder"
expect_status 0 "no files"
expect_err "fifo: Skipped: Is not a file." "fifo"
expect_err "dangling: Skipped: File not found." "dangling link"
expect_err "loop: Skipped: File not found." "looping link"
expect_err "folder: Skipped: Is not a file." "folder"

# --- a temporary folder planted with links to a victim ---
rm -rf "$work/p" && mkdir "$work/p"
printf 'victim text\n' > "$work/victim"
# Every even name taken: draws that meet a link must pass it by.
(cd "$work/p" && perl -e 'symlink $ARGV[0], sprintf("~ZE%05d.TMP", 2 * $_) for 0 .. 49999' "$work/victim")
for i in 1 2 3 4 5 6; do cp "$sample_sjis" "$work/p$i.txt"; done
run env TMPDIR="$work/p" "$zel" -E -TC "$work"/p[1-6].txt
same "$work/victim" <(printf 'victim text\n') || fail "planted links: the victim changed"
# Every name taken: no temporary file can be made, nothing is touched.
(cd "$work/p" && perl -e 'symlink $ARGV[0], sprintf("~ZE%05d.TMP", 2 * $_ + 1) for 0 .. 49999' "$work/victim")
cp "$sample_sjis" "$work/last.txt"
run env TMPDIR="$work/p" "$zel" -E -TC "$work/last.txt"
expect_status 1 "all names planted"
expect_err "テンポラリファイルを作成できません" "all names planted"
same "$work/victim" <(printf 'victim text\n') || fail "all names planted: the victim changed"
same "$work/last.txt" "$sample_sjis" || fail "all names planted: the input changed"

# --- a signal stops zel after the file in hand ---
if command -v strace > /dev/null; then
  for sig in SIGTERM SIGINT; do
    for i in 1 2 3; do cp "$sample_sjis" "$work/s$i.txt"; done
    # Delivered as the first file is opened.
    run strace -qq -o /dev/null -e trace=flock -e inject=flock:signal=$sig:when=1 "$zel" -E "$work"/s[1-3].txt
    expect_status 1 "$sig"
    expect_err "s1.txt: Converted: Shift-JIS to EUC" "$sig"
    expect_err "stopped by a signal" "$sig"
    same "$work/s1.txt" "$sample_euc" || fail "$sig: the file in hand was not finished"
    same "$work/s2.txt" "$sample_sjis" || fail "$sig: a later file changed"
    ls "$work"/~ZE*.TMP > /dev/null 2>&1 && fail "$sig: a temporary file was left"
  done
fi
finish
