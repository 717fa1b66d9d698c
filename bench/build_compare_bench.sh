#!/usr/bin/env bash
# Two tolvik-cli builds side by side on every command that writes: the instructions each run takes
# on inputs of SMALL_MB (callgrind, the same count on every machine) and the time of whole runs on
# inputs of SIZE_MB (hyperfine, the two builds in one invocation, so that their ratio holds on a busy
# machine where a time does not). Prints one table: per command the instruction ratio AFTER/BEFORE
# and the median times with their ratio. The replace commands run twice: on the generated
# definitions, which leave three numbers in four without a definition, and on definitions of every
# number. A benchmark: it never fails on a figure.
#   [RUNS=5] bench/build_compare_bench.sh BEFORE AFTER [SIZE_MB] [SMALL_MB]   (defaults 100 and 5)
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 2 ] || { echo "usage: $0 BEFORE AFTER [SIZE_MB] [SMALL_MB]" >&2; exit 2; }
before=$(realpath "$1")
after=$(realpath "$2")
size=${3:-100}
small=${4:-5}
runs=${RUNS:-5}
base=$(pwd)/bench/out/build_compare
mkdir -p "$base"

source bench/bench_inputs.sh  # make_inputs, as bench/speed_bench.sh makes them

names="anonymize remove-branch convert convert2-old convert2-new anonymize-ff pelmora ff1 replace
  replace-all-defined replace2 replace2-all-defined postcode-csv postcode-tsv tokutei"
# The arguments of command $1 on the inputs in $2 (--out follows the command's name).
arguments() {
  local d=$2
  case $1 in
    anonymize) echo "anonymize @ $d/shaho.UKE $d/kokuho.UKE" ;;
    remove-branch) echo "remove-branch @ --mode 0 $d/shaho.UKE $d/kokuho.UKE" ;;
    convert) echo "convert @ $d/ff_old.txt" ;;
    convert2-old) echo "convert2 @ --recelist $d/none.csv $d/ff_old.txt" ;;
    convert2-new) echo "convert2 @ --recelist $d/recelist.csv $d/ff_new.txt" ;;
    anonymize-ff) echo "anonymize-ff @ $d/ff_old.txt" ;;
    pelmora) echo "pelmora @ --mapping $d/mapping.csv $d/ff_old.txt" ;;
    ff1) echo "ff1 @ --month 202404 --ff1-dir $d/ff1/FF1 --spec $d/ff1/siyo4.csv" ;;
    replace) echo "replace @ --defs $d/replace/defs.csv $d/replace/export.txt" ;;
    replace-all-defined) echo "replace @ --defs $d/replace/defs_all.csv $d/replace/export.txt" ;;
    replace2) echo "replace2 @ --defs $d/replace/defs.csv $d/replace/shaho.UKE $d/replace/kokuho.UKE" ;;
    replace2-all-defined) echo "replace2 @ --defs $d/replace/defs_all.csv $d/replace/shaho.UKE $d/replace/kokuho.UKE" ;;
    postcode-csv) echo "postcode @ --year 06 --month 05 $d/lists/output.csv" ;;
    postcode-tsv) echo "postcode @ --year 06 --month 05 --defs $d/lists/defs.csv $d/lists/intermediate.tsv" ;;
    tokutei) echo "tokutei @ --year 06 --month 05 --add $d/lists/additional.csv $d/lists/checkup.csv" ;;
  esac
}

make_inputs "$small" "$base/in_$small"
make_inputs "$size" "$base/in_$size"
printf '%-22s %14s %14s %7s   %9s %9s %7s\n' command "Ir before" "Ir after" ratio "s before" "s after" ratio
for name in $names; do
  # Instructions on the small inputs.
  ir=()
  for cli in "$before" "$after"; do
    out=$(mktemp -d "$base/run.XXXXXX")
    args=$(arguments "$name" "$base/in_$small")
    ir+=("$(valgrind --tool=callgrind --callgrind-out-file=/dev/null "$cli" ${args/@/--out $out} 2>&1 >/dev/null |
      sed -n 's/.*refs: *//p' | tr -d ,)")
    rm -rf "$out"
  done
  # Whole runs on the large inputs, the two builds in turn.
  mkdir -p "$base/before" "$base/after"
  args=$(arguments "$name" "$base/in_$size")
  hyperfine --style none --warmup 1 --runs "$runs" --export-json "$base/$name.json" \
    -n before "$before ${args/@/--out $base/before} > /dev/null 2>&1; [ \$? -le 1 ]" \
    -n after "$after ${args/@/--out $base/after} > /dev/null 2>&1; [ \$? -le 1 ]" > /dev/null
  read -r tb ta < <(jq -r '[.results[].median] | map(tostring) | join(" ")' "$base/$name.json")
  printf '%-22s %14s %14s %7.4f   %9.3f %9.3f %7.4f\n' "$name" "${ir[0]}" "${ir[1]}" \
    "$(echo "${ir[1]} / ${ir[0]}" | bc -l)" "$tb" "$ta" "$(echo "$ta / $tb" | bc -l)"
done
