#!/usr/bin/env bash
# Whole runs of `tolvik-cli replace` and `replace2` on generated inputs, with ratios against
# reference commands run in the same invocation: `cp` (the bare copy of the bytes) and a `sed`
# exchange of one number over the same file. Never fails on a time.
#   bench/replace_bench.sh [LINES] [DEFINITIONS]   (defaults 400000 and 20000)
set -euo pipefail
cd "$(dirname "$0")/.."
lines=${1:-400000}
defs=${2:-20000}
cli=build/default/src/cli/tolvik-cli
[ -x "$cli" ] || { cmake --preset default >/dev/null && cmake --build --preset default -j 4 --target tolvik-cli; }
in=bench/out/replace
out=bench/out/replace/result
mkdir -p "$out"
python3 bench/replace_gen.py "$in" "$lines" "$defs"
ls -l "$in"/export.txt "$in"/shaho.UKE "$in"/kokuho.UKE "$in"/defs.csv

hyperfine --warmup 1 --runs 5 --export-markdown "$out/export.md" \
  -n "cp (reference)" "cp $in/export.txt $out/copy.txt" \
  -n "sed one number (reference)" "sed 's/\\b0000000001\\b/0000900000/g' $in/export.txt > $out/sed.txt" \
  -n "tolvik-cli replace" "$cli replace --out $out --defs $in/defs.csv $in/export.txt"

hyperfine --warmup 1 --runs 5 --export-markdown "$out/claim.md" \
  -n "cp (reference)" "cp $in/shaho.UKE $out/s.UKE && cp $in/kokuho.UKE $out/k.UKE" \
  -n "sed one number (reference)" "sed 's/,1,,/,900000,,/' $in/shaho.UKE > $out/s.UKE && sed 's/,1,,/,900000,,/' $in/kokuho.UKE > $out/k.UKE" \
  -n "tolvik-cli replace2" "$cli replace2 --out $out --defs $in/defs.csv $in/shaho.UKE $in/kokuho.UKE"
