#!/usr/bin/env bash
# Peak memory of every tolvik-cli command on generated inputs of about SIZE_MB each, measured with
# /usr/bin/time (maximum resident set size), printed as a table with the ratio to the input size.
# A benchmark, not a test: it never fails on a figure. The goal the streaming work aims at is under
# 64 MB for every command on any input size, and under 3x the input for the FF1 merge.
#   [TOLVIK_CLI=BINARY] bench/memory_bench.sh [SIZE_MB]   (default 500; inputs are kept in bench/out/memory per size)
set -euo pipefail
cd "$(dirname "$0")/.."
size=${1:-500}
cli=${TOLVIK_CLI:-build/default/src/cli/tolvik-cli}  # another build to measure: TOLVIK_CLI=path
[ -x "$cli" ] || { cmake --preset default >/dev/null && cmake --build --preset default -j 4 --target tolvik-cli; }
in=bench/out/memory/$size
out=bench/out/memory/result
mkdir -p "$in" "$out"

# Inputs, made once per size. Line counts per MB follow the generators' line lengths.
if [ ! -f "$in/.done" ]; then
  python3 bench/claim_gen.py "$in/shaho.UKE" "$size" 1 > /dev/null
  python3 bench/claim_gen.py "$in/kokuho.UKE" "$size" 2 > /dev/null
  python3 bench/checkup_gen.py old "$size" "$in/ff_old.txt" > /dev/null
  python3 bench/checkup_gen.py new "$size" "$in/ff_new.txt" > /dev/null
  python3 bench/ff1_gen.py "$in/ff1" $((size * 10200)) 4 > /dev/null
  python3 bench/replace_gen.py "$in/replace" $((size * 17400)) 20000 > /dev/null
  python3 bench/lists_gen.py "$in/lists" $((size * 14300)) > /dev/null
  touch "$in/.done"
fi

megabytes() { du -cm "$@" | tail -1 | cut -f1; }

printf '%-14s %10s %12s %8s\n' command "input MB" "peak MB" ratio
run() {
  local name=$1 inputMb=$2
  shift 2
  rm -rf "$out" && mkdir -p "$out"
  /usr/bin/time -f '%M' -o "$out/.peak" "$cli" "$@" > /dev/null 2>&1 || true
  awk -v n="$name" -v i="$inputMb" -v k="$(tail -1 "$out/.peak")" \
    'BEGIN { printf "%-14s %10d %12.1f %8.2f\n", n, i, k / 1024, (k / 1024) / (i > 0 ? i : 1) }'
}

r=$in/replace
l=$in/lists
run claim-kind "$(megabytes "$in/shaho.UKE")" claim-kind "$in/shaho.UKE"
run anonymize "$(megabytes "$in/shaho.UKE" "$in/kokuho.UKE")" anonymize --out "$out" "$in/shaho.UKE" "$in/kokuho.UKE"
run remove-branch "$(megabytes "$in/shaho.UKE" "$in/kokuho.UKE")" remove-branch --out "$out" --mode 0 "$in/shaho.UKE" "$in/kokuho.UKE"
run convert "$(megabytes "$in/ff_old.txt")" convert --out "$out" "$in/ff_old.txt"
run convert2-old "$(megabytes "$in/ff_old.txt")" convert2 --out "$out" "$in/ff_old.txt"
run convert2-new "$(megabytes "$in/ff_new.txt")" convert2 --out "$out" "$in/ff_new.txt"
run anonymize-ff "$(megabytes "$in/ff_old.txt")" anonymize-ff --out "$out" "$in/ff_old.txt"
printf '患者氏名,\r\n' > "$in/mapping.csv"
run pelmora "$(megabytes "$in/ff_old.txt")" pelmora --out "$out" --mapping "$in/mapping.csv" "$in/ff_old.txt"
run ff1 "$(megabytes "$in/ff1/FF1")" ff1 --out "$out" --month 202404 --ff1-dir "$in/ff1/FF1" --spec "$in/ff1/siyo4.csv"
run replace "$(megabytes "$r/export.txt")" replace --out "$out" --defs "$r/defs.csv" "$r/export.txt"
run replace2 "$(megabytes "$r/shaho.UKE" "$r/kokuho.UKE")" replace2 --out "$out" --defs "$r/defs.csv" "$r/shaho.UKE" "$r/kokuho.UKE"
run postcode "$(megabytes "$l/output.csv")" postcode --out "$out" --year 06 --month 05 "$l/output.csv"
run tokutei "$(megabytes "$l/checkup.csv")" tokutei --out "$out" --year 06 --month 05 --add "$l/additional.csv" "$l/checkup.csv"
