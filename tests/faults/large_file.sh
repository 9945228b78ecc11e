#!/usr/bin/env bash
# A file over 4 GiB converts completely in both ways of overwriting (sizes and
# counts are 64-bit). Needs about 9 GB of free disk, so it runs only when
# ZEL_LARGE_TESTS is set.
[ -n "${ZEL_LARGE_TESTS:-}" ] || { echo "set ZEL_LARGE_TESTS=1 to run"; exit 77; }
source "$(dirname "$0")/lib.sh"
blocks=4200  # of 1 MiB: 4.1 GiB
# One MiB of whole lines, in each code (each line is 64 bytes in both).
line=$(printf '漢字とカタカナのテキスト、四ギガバイトを超えるファイル。abcdefg\n')
for code in SHIFT_JIS EUC-JP; do
  for i in $(seq 16384); do printf '%s\n' "$line"; done | iconv -f UTF-8 -t $code > "$work/block.$code"
done
[ "$(stat -c %s "$work/block.SHIFT_JIS")" = 1048576 ] || { echo "block is not 1 MiB"; exit 1; }
expected=$(for i in $(seq $blocks); do cat "$work/block.EUC-JP"; done | sha256sum)
for way in -TR -TC; do
  for i in $(seq $blocks); do cat "$work/block.SHIFT_JIS"; done > "$work/big.txt"
  TMPDIR="$work" "$zel" -E "$way" "$work/big.txt" 2> "$work/err" || fail "$way: $(cat "$work/err")"
  [ "$(sha256sum < "$work/big.txt")" = "$expected" ] || fail "$way: the converted file is not the EUC text"
  rm -f "$work/big.txt"
done
finish
