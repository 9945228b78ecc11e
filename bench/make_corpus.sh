#!/usr/bin/env bash
# Builds the benchmark corpus from Debian packages (manpages-ja, skkdic, the C
# headers): about 100 MB of Japanese text in each code, and a mostly-ASCII
# source file with Japanese comments. Output goes to bench/corpus/.
set -euo pipefail
cd "$(dirname "$0")"
out=corpus
target_bytes=${CORPUS_BYTES:-100000000}
mkdir -p "$out"
[ -s "$out/prose.sjis" ] && [ -s "$out/source.sjis" ] && exit 0

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# One pass of prose: every Japanese man page, then the dictionary. iconv -c drops
# the few characters that Shift-JIS cannot hold.
for f in /usr/share/man/ja/man*/*.gz; do zcat "$f"; done | iconv -c -f UTF-8 -t SHIFT_JIS > "$tmp/pass.sjis" || true
iconv -c -f EUC-JP -t SHIFT_JIS /usr/share/skk/SKK-JISYO.L >> "$tmp/pass.sjis" || true

: > "$out/prose.sjis"
while [ "$(stat -c %s "$out/prose.sjis")" -lt "$target_bytes" ]; do cat "$tmp/pass.sjis" >> "$out/prose.sjis"; done
iconv -f SHIFT_JIS -t EUC-JP "$out/prose.sjis" > "$out/prose.euc"
# ISO-2022-JP has no half-width kana; -c leaves them out of the JIS copy.
iconv -c -f SHIFT_JIS -t ISO-2022-JP "$out/prose.sjis" > "$out/prose.jis" || true

# Mostly ASCII: C headers with a Japanese comment line after every tenth line.
# (head closes its pipe early on purpose, so this pipeline may "fail".)
grep -h -v '^$' /usr/include/*.h > "$tmp/headers"
: > "$tmp/code"
while [ "$(stat -c %s "$tmp/code")" -lt $((target_bytes / 10 * 9)) ]; do cat "$tmp/headers" >> "$tmp/code"; done
{ grep -a -v -e '^\.' -e '^;' "$tmp/pass.sjis" | head -n 200000 > "$tmp/comments"; } || true
awk 'NR==FNR { c[n++] = $0; next } { print } FNR % 10 == 0 { print "/* " c[i++ % n] " */" }' \
  "$tmp/comments" "$tmp/code" > "$out/source.sjis"
iconv -f SHIFT_JIS -t EUC-JP "$out/source.sjis" > "$out/source.euc"
ls -l "$out" >&2
