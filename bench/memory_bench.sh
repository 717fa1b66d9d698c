#!/usr/bin/env bash
# Peak memory of every tolvik-cli command on generated inputs of about SIZE_MB each, measured with
# /usr/bin/time (maximum resident set size), printed as a table with the ratio to the input size;
# then the same on the inputs that once took memory out of proportion: one line of 50 MB of
# separators, a claim file of 100 MB whose lines end in CR only (one line to the claim reader), and a
# definition file of 157 MB (7.15 M lines) for replace, replace2 and postcode.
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

printf '%-22s %10s %12s %8s\n' command "input MB" "peak MB" ratio
run() {
  local name=$1 inputMb=$2
  shift 2
  rm -rf "$out" && mkdir -p "$out"
  /usr/bin/time -f '%M' -o "$out/.peak" "$cli" "$@" > /dev/null 2>&1 || true
  awk -v n="$name" -v i="$inputMb" -v k="$(tail -1 "$out/.peak")" \
    'BEGIN { printf "%-22s %10d %12.1f %8.2f\n", n, i, k / 1024, (k / 1024) / (i > 0 ? i : 1) }'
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

# ---- long lines and large definition files (made once, whatever the size) ----
g=bench/out/memory/grown
if [ ! -f "$g/.done" ]; then
  mkdir -p "$g"
  python3 - "$g" <<'PY'
import os, sys
g = sys.argv[1]
line = 50 * 1024 * 1024
with open(os.path.join(g, "long_tabs.txt"), "wb") as f:  # an FF header, then one line of TABs
    f.write(b"a\tb\tc\td\r\n" + b"\t" * line + b"\r\n")
with open(os.path.join(g, "long_commas.UKE"), "wb") as f:  # an IR record, then an RE record of commas
    f.write(b"IR,1,13,1,1234567,00,x,50712,00,0\r\nRE" + b"," * line + b"\r\n")
with open(os.path.join(g, "defs.csv"), "wb") as f:  # 7.15 M definitions of both replace modes
    for start in range(0, 7150000, 100000):
        f.write(b"".join(b"%010d,%010d\r\n" % (i, 900000000 + i) for i in range(start, start + 100000)))
with open(os.path.join(g, "postcode_defs.csv"), "wb") as f:  # 7.15 M patient number,data id lines
    for start in range(0, 7150000, 100000):
        f.write(b"".join(b"%010d,D%09d\r\n" % (i + 1, i) for i in range(start, start + 100000)))
with open(os.path.join(g, "export.txt"), "wb") as f:
    f.write(b"".join(b"x\t%010d\t1\r\n" % i for i in range(0, 7150000, 7)))
with open(os.path.join(g, "intermediate.tsv"), "wb") as f:
    f.write(b"ID\tname\tc\td\te\tpost\r\n" + b"".join(b"D%09d\tn\t1\t2\t3\t100-0001\r\n" % i for i in range(0, 7150000, 7)))
PY
  python3 bench/claim_gen.py "$g/small.UKE" 1 2 > /dev/null
  printf '1,2\r\n' > "$g/small_defs.csv"
  python3 bench/claim_gen.py "$g/cr_only.UKE" 100 1 > /dev/null
  sed -i 's/\r$//; s/$/\r/' "$g/cr_only.UKE" && tr -d '\n' < "$g/cr_only.UKE" > "$g/cr_only.tmp" && mv "$g/cr_only.tmp" "$g/cr_only.UKE"
  touch "$g/.done"
fi
echo
printf '%-22s %10s %12s %8s   %s\n' command "input MB" "peak MB" ratio "(a long line is refused, its run ends in an error)"
run long-line-convert "$(megabytes "$g/long_tabs.txt")" convert --out "$out" "$g/long_tabs.txt"
run long-line-convert2 "$(megabytes "$g/long_tabs.txt")" convert2 --out "$out" "$g/long_tabs.txt"
run long-line-pelmora "$(megabytes "$g/long_tabs.txt")" pelmora --out "$out" --mapping "$in/mapping.csv" "$g/long_tabs.txt"
run long-line-anonymize "$(megabytes "$g/long_commas.UKE")" anonymize --out "$out" "$g/long_commas.UKE" ""
run long-line-remove-br "$(megabytes "$g/long_commas.UKE")" remove-branch --out "$out" --mode 0 "$g/long_commas.UKE" ""
run long-line-replace2 "$(megabytes "$g/long_commas.UKE")" replace2 --out "$out" --defs "$g/small_defs.csv" "$g/long_commas.UKE" ""
run cr-only-anonymize "$(megabytes "$g/cr_only.UKE")" anonymize --out "$out" "$g/cr_only.UKE" ""
run defs-replace "$(megabytes "$g/defs.csv" "$g/export.txt")" replace --out "$out" --defs "$g/defs.csv" "$g/export.txt"
run defs-replace2 "$(megabytes "$g/defs.csv" "$g/small.UKE")" replace2 --out "$out" --defs "$g/defs.csv" "$g/small.UKE" ""
run defs-postcode "$(megabytes "$g/postcode_defs.csv" "$g/intermediate.tsv")" postcode --out "$out" --year 06 --month 05 --defs "$g/postcode_defs.csv" "$g/intermediate.tsv"
