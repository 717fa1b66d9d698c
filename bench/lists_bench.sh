#!/usr/bin/env bash
# Whole runs of `tolvik-cli postcode` (both kinds of input) and `tokutei` on generated inputs, with
# ratios against reference commands over the same files run in the same invocation: `cp` (the bare
# copy of the bytes) and an `awk` that cuts the same columns. Never fails on a time.
#   bench/lists_bench.sh [LINES]   (default 200000)
set -euo pipefail
cd "$(dirname "$0")/.."
lines=${1:-200000}
cli=build/default/src/cli/tolvik-cli
[ -x "$cli" ] || { cmake --preset default >/dev/null && cmake --build --preset default -j 4 --target tolvik-cli; }
in=bench/out/lists
out=bench/out/lists/result
mkdir -p "$out"
python3 bench/lists_gen.py "$in" "$lines"
ls -l "$in"/output.csv "$in"/intermediate.tsv "$in"/defs.csv "$in"/checkup.csv "$in"/additional.csv

hyperfine --warmup 1 --runs 5 --export-markdown "$out/postcode.md" \
  -n "cp (reference)" "cp $in/output.csv $out/copy.csv" \
  -n "awk columns (reference)" "awk -F, '{print \$2\",\"\$3\",20240501,\"\$13}' $in/output.csv > $out/awk.csv" \
  -n "tolvik-cli postcode (CSV)" "$cli postcode --out $out --year 06 --month 05 $in/output.csv" \
  -n "tolvik-cli postcode (TSV)" "$cli postcode --out $out --year 06 --month 05 --defs $in/defs.csv $in/intermediate.tsv"

hyperfine --warmup 1 --runs 5 --export-markdown "$out/tokutei.md" \
  -n "cp (reference)" "cp $in/checkup.csv $out/copy.csv" \
  -n "awk columns (reference)" "awk -F, '\$5 >= 40 && \$5 <= 74 {print \$1\",\"\$2}' $in/checkup.csv > $out/awk.csv" \
  -n "tolvik-cli tokutei" "$cli tokutei --out $out --year 06 --month 05 --add $in/additional.csv $in/checkup.csv"
