#!/usr/bin/env bash
# Many small files: 10,000 files of about 4 KB of real Shift-JIS text converted
# in place to EUC by one zel command, against nkf --overwrite -e on copies of
# the same files; then zel --guess against nkf --guess over the same files.
#   bench/many_files.sh [RUNS] [SCRATCH_FOLDER]
# The scratch folder should be on a real disk: zel makes every replacement
# durable (fsync), which costs nothing on tmpfs.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3}
scratch=${2:-${TMPDIR:-/tmp}}
zel=${ZEL:-build/cli/zel}
count=10000
command -v nkf >/dev/null || { echo "nkf is not installed (apt-get install nkf)" >&2; exit 1; }
bench/make_corpus.sh

work=$(mktemp -d "$scratch/zel-many-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/master"
# Whole lines of real text, about 4 KB per file.
# (awk stops reading early on purpose, so this pipeline may "fail".)
{ head -c $((count * 4200)) bench/corpus/prose.sjis |
  LC_ALL=C awk -v dir="$work/master" -v n="$count" '
    { line = $0 "\n"; if (size + length(line) > 4096 && size > 0) { close(f); i++; size = 0 }
      if (i >= n) exit; f = sprintf("%s/f%05d.txt", dir, i); printf "%s", line > f; size += length(line) }'; } || true
files=$(ls "$work/master" | wc -l)
bytes=$(du -sb "$work/master" | cut -f1)
echo "$files files, $bytes bytes of Shift-JIS text in $scratch"

# Prints the seconds one command takes (wall clock).
seconds() {
  local start end
  start=$(date +%s.%N)
  "$@" > /dev/null 2>&1
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { print b - a }'
}
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

fresh_copy() {
  rm -rf "$work/copy" && cp -r "$work/master" "$work/copy" && sync
}
zel_convert() { (cd "$work/copy" && "$OLDPWD/$zel" -E -- *.txt); }
nkf_convert() { (cd "$work/copy" && nkf --overwrite -e -- *.txt); }
zel_guess() { (cd "$work/master" && "$OLDPWD/$zel" --guess -- *.txt); }
nkf_guess() { (cd "$work/master" && nkf --guess -- *.txt); }

declare -A times
for ((run = 0; run < runs; run++)); do
  for tool in zel_convert nkf_convert; do
    fresh_copy
    times[$tool]+="$(seconds $tool) "
  done
  for tool in zel_guess nkf_guess; do times[$tool]+="$(seconds $tool) "; done
done
# The converted files must be what nkf makes of them.
{ fresh_copy && zel_convert && mv "$work/copy" "$work/by-zel" && fresh_copy && nkf_convert; } > /dev/null 2>&1
if diff -rq "$work/by-zel" "$work/copy" > /dev/null; then echo "zel and nkf wrote the same bytes"; else echo "OUTPUTS DIFFER"; fi

report() {
  local a=$1 b=$2 what=$3 ta tb
  ta=$(tr ' ' '\n' <<< "${times[$a]}" | grep . | median)
  tb=$(tr ' ' '\n' <<< "${times[$b]}" | grep . | median)
  awk -v what="$what" -v n="$files" -v ta="$ta" -v tb="$tb" \
    'BEGIN { printf "%-28s zel %8.0f files/s   nkf %8.0f files/s   ratio %.2f\n", what, n / ta, n / tb, tb / ta }'
}
echo "median of $runs runs:"
report zel_convert nkf_convert "in place, Shift-JIS to EUC"
report zel_guess nkf_guess "guess"
