# Shared by the fault tests: a scratch folder, sample text in two codes, checks.
set -euo pipefail
zel=$1
work=$(mktemp -d /tmp/zel-faults-XXXXXX)
chmod 755 "$work"
trap 'rm -rf "$work"' EXIT
failures=0

# About 70 KB of Japanese text, so that a file takes several blocks; the EUC
# form from iconv is the independent answer for "-E".
sample_sjis="$work/sample.sjis"
sample_euc="$work/sample.euc"
for i in $(seq 1 900); do printf '第%d行：日本語のテキストを変換します。カタカナ ｶﾀｶﾅ\r\n' "$i"; done |
  iconv -f UTF-8 -t SHIFT_JIS > "$sample_sjis"
iconv -f SHIFT_JIS -t EUC-JP "$sample_sjis" > "$sample_euc"

fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
same() { cmp -s "$1" "$2"; }
# A file must hold exactly the old or exactly the new text.
old_or_new() {
  local file=$1 what=$2
  same "$file" "$sample_sjis" || same "$file" "$sample_euc" || fail "$what: $(basename "$file") is neither the old nor the new text"
}
finish() {
  if [ "$failures" -ne 0 ]; then echo "$failures failure(s)" >&2; exit 1; fi
  echo "all passed"
}
