#!/usr/bin/env bash
# Every tolvik-cli command side by side with the floor and two peers, one hyperfine run per command:
#   cp     a copy of the command's inputs (the floor: reading and writing the bytes),
#   cp+fsync  the same copy flushed to the disk (`sync FILE`), as every output of the program is
#          before it is renamed into place (the floor of a durable write),
#   iconv  the inputs' round trip through UTF-16 (CP932 or UTF-8 -> UTF-16LE -> back),
#   peer   an awk script of bench/awk doing the same change (for ff1: LC_ALL=C sort ordering the
#          lines by number and month), its output compared byte for byte with the command's,
# and the instructions per input byte that callgrind counts on small inputs. Prints one table of
# ratios (a ratio holds on a busy machine where a time does not). A benchmark: it never fails on a
# figure.
# With COMPARE_WITH=BINARY, every output the command writes from the large inputs is compared, by its
# SHA-256, with what that other build writes from them (the last column).
#   [TOLVIK_CLI=BINARY] [RUNS=3] [COMPARE_WITH=BINARY] bench/speed_bench.sh [SIZE_MB] [CALLGRIND_MB]
#   (defaults 100 and 5)
set -euo pipefail
cd "$(dirname "$0")/.."
size=${1:-100}
small=${2:-5}
runs=${RUNS:-3}
cli=$(realpath "${TOLVIK_CLI:-build/default/src/cli/tolvik-cli}")
[ -x "$cli" ] || { echo "build tolvik-cli first (cmake --build --preset default) or set TOLVIK_CLI" >&2; exit 2; }
awkdir=$(pwd)/bench/awk
base=$(pwd)/bench/out/speed
run=$base/run
mkdir -p "$base" "$run"

source bench/bench_inputs.sh

# Case table: name, the inputs (for cp and iconv), tolvik-cli's arguments, the peer, and the files
# whose bytes must agree ("tolvik-file peer-file", relative to the output folders t and p).
# $1 = the inputs' folder, $2 = the run folder; sets in, args, peer, same.
awkrun="LC_ALL=C mawk"
claim() { echo "$awkrun -f $awkdir/claim_common.awk -f $awkdir/$1"; }
cp932() { echo "$awkrun -f $awkdir/cp932_common.awk -f $awkdir/$1"; }
case_def() {
  local d=$1 r=$2 name=$3
  local t=$r/t p=$r/p
  same=""
  case $name in
    anonymize)
      in="$d/shaho.UKE $d/kokuho.UKE"
      args="anonymize --out $t $in"
      peer="$(claim anonymize.awk) -v dir=$p $d/shaho.UKE && $(claim anonymize.awk) -v dir=$p $d/kokuho.UKE"
      same="50712_1.UKE 50712_1.UKE 50712_2.UKE 50712_2.UKE" ;;
    remove-branch-0 | remove-branch-1)
      in="$d/shaho.UKE $d/kokuho.UKE"
      local mode=${name##*-} opts="-v mode=0" cli_opts="--mode 0"
      [ "$mode" = 1 ] && opts="-v mode=1 -v start=1 -v end=5" && cli_opts="--mode 1 --start 1 --end 5"
      args="remove-branch $cli_opts --out $t $in"
      peer="$(claim remove_branch.awk) -v dir=$p $opts $d/shaho.UKE && $(claim remove_branch.awk) -v dir=$p $opts $d/kokuho.UKE"
      same="(50712提出_社保)RECEIPTC.uke (50712提出_社保)RECEIPTC.uke (50712提出_国保)RECEIPTC.uke (50712提出_国保)RECEIPTC.uke" ;;
    replace)
      in="$d/replace/defs.csv $d/replace/export.txt"
      args="replace --out $t --defs $in"
      peer="$awkrun -f $awkdir/replace.awk -v dir=$p $in"
      same="exportR.txt exportR.txt" ;;
    replace2)
      in="$d/replace/defs.csv $d/replace/shaho.UKE $d/replace/kokuho.UKE"
      args="replace2 --out $t --defs $in"
      peer="$(claim replace2.awk) -v dir=$p $d/replace/defs.csv $d/replace/shaho.UKE && $(claim replace2.awk) -v dir=$p $d/replace/defs.csv $d/replace/kokuho.UKE"
      same="shaho_1R.UKE shaho_1R.UKE kokuho_2R.UKE kokuho_2R.UKE" ;;
    convert)
      in="$d/ff_old.txt"
      args="convert --out $t $in"
      peer="$awkrun -f $awkdir/convert.awk -v dir=$p $in"
      same="202605_carte.csv 202605_carte.csv" ;;
    convert2-old)
      in="$d/ff_old.txt"
      args="convert2 --recelist $d/none.csv --out $t $in"
      peer="$(cp932 convert2_old.awk) -v out=$p/202605_carte.csv $in"
      same="202605_carte.csv 202605_carte.csv" ;;
    convert2-new)
      in="$d/recelist.csv $d/ff_new.txt"
      args="convert2 --recelist $d/recelist.csv --out $t $d/ff_new.txt"
      peer="$(cp932 convert2_new.awk) -v out=$p/202606_carte.csv $in"
      same="202606_carte.csv 202606_carte.csv" ;;
    anonymize-ff)
      in="$d/ff_old.txt"
      args="anonymize-ff --out $t $in"
      peer="$awkrun -f $awkdir/anonymize_ff.awk -v out=$p/ff_oldano.txt $in"
      same="ff_oldano.txt ff_oldano.txt" ;;
    pelmora)
      in="$d/mapping.csv $d/ff_old.txt"
      args="pelmora --out $t --mapping $in"
      peer="$awkrun -f $awkdir/pelmora.awk -v out=$p/output.tsv $in"
      same="output.tsv output.tsv" ;;
    postcode-csv)
      in="$d/lists/output.csv"
      args="postcode --out $t --year 06 --month 05 $in"
      peer="$awkrun -f $awkdir/postcode.awk -v kind=csv -v day=20240501 -v out=$p/202405_postcode.csv $in"
      same="202405_postcode.csv 202405_postcode.csv" ;;
    postcode-tsv)
      in="$d/lists/defs.csv $d/lists/intermediate.tsv"
      args="postcode --out $t --year 06 --month 05 --defs $in"
      peer="$awkrun -f $awkdir/postcode.awk -v kind=tsv -v day=20240501 -v out=$p/202405_postcode.csv $in"
      same="202405_postcode.csv 202405_postcode.csv" ;;
    tokutei)
      in="$d/lists/checkup.csv $d/lists/additional.csv"
      args="tokutei --out $t --year 06 --month 05 --add $d/lists/additional.csv $d/lists/checkup.csv"
      peer="$awkrun -f $awkdir/tokutei.awk -v from=202311 -v to=202405 -v day=20240501 $d/lists/checkup.csv | iconv -f UTF-8 -t CP932 > $p/tokutei.csv && $awkrun -f $awkdir/tokutei.awk -v add=1 $d/lists/additional.csv >> $p/tokutei.csv"
      same="202405_carte_特定健診.csv tokutei.csv" ;;
    ff1)
      in="$d/ff1/siyo4.csv $d/ff1/FF1/recelist.csv $d/ff1/FF1/G_FF1_*.txt"
      args="ff1 --month 202404 --ff1-dir $d/ff1/FF1 --spec $d/ff1/siyo4.csv --out $t"
      peer="LC_ALL=C sort -t \"\$(printf '\\t')\" -k2,2 -k3,3nr $d/ff1/FF1/G_FF1_*.txt -o $p/sorted.txt" ;;
    version)
      in="$d/one_byte"
      args="--version"
      peer="" ;;
  esac
}
cases="anonymize remove-branch-0 remove-branch-1 replace replace2 convert convert2-old convert2-new anonymize-ff
  pelmora postcode-csv postcode-tsv tokutei ff1 version"

# The round trip of every input through UTF-16: the checkup list is UTF-8, every other input CP932.
roundtrip() {
  local out=$1 cmd="" f
  shift
  for f in "$@"; do
    local enc=CP932
    [[ $f == */checkup.csv ]] && enc=UTF-8
    cmd+="iconv -f $enc -t UTF-16LE $f | iconv -f UTF-16LE -t $enc > $out/$(basename "$f") && "
  done
  echo "${cmd}true"
}

big=$base/in_$size
tiny=$base/in_$small
make_inputs "$size" "$big"
make_inputs "$small" "$tiny"

results=$run/results.tsv
: > "$results"
for name in $cases; do
  rm -rf "$run/t" "$run/p" "$run/c" "$run/i" && mkdir -p "$run/t" "$run/p" "$run/c" "$run/i"
  # The peer's agreement and the instruction count, on the small inputs.
  case_def "$tiny" "$run" "$name"
  bytes=$(cat $in | wc -c)
  # shellcheck disable=SC2086
  "$cli" $args > /dev/null 2>&1 || true
  agree="—"
  if [ -n "$same" ]; then
    bash -c "$peer" > /dev/null 2>&1 || true
    agree=yes
    set -- $same
    while [ $# -gt 0 ]; do cmp -s "$run/t/$1" "$run/p/$2" || agree=NO; shift 2; done
  fi
  # shellcheck disable=SC2086
  instructions=$(valgrind --tool=callgrind --callgrind-out-file="$run/callgrind.out" "$cli" $args 2>&1 >/dev/null |
    awk '/Collected :/ {print $4}')
  rm -rf "$run/t" "$run/p" && mkdir -p "$run/t" "$run/p"

  case_def "$big" "$run" "$name"
  big_bytes=$(cat $in | wc -c)
  commands=(-n tolvik "$cli $args > /dev/null 2>&1; [ \$? -le 1 ]" -n cp "cp $in $run/c/"
            -n cp+fsync "cp $in $run/c/ && sync $run/c/*" -n iconv "$(roundtrip "$run/i" $in)")
  [ -n "$peer" ] && commands+=(-n peer "$peer")
  hyperfine --warmup 1 --runs "$runs" --export-json "$run/$name.json" "${commands[@]}" > "$run/$name.log" 2>&1 ||
    { cat "$run/$name.log"; exit 1; }
  same_bytes="—"
  if [ -n "${COMPARE_WITH:-}" ] && [ "$name" != version ]; then
    # The outputs of both builds from the large inputs, file by file.
    hashes() { (cd "$run/t" && find . -type f | LC_ALL=C sort | xargs -r sha256sum); }
    rm -rf "$run/t" && mkdir -p "$run/t"
    # shellcheck disable=SC2086
    "$(realpath "$COMPARE_WITH")" $args > /dev/null 2>&1 || true
    theirs=$(hashes)
    rm -rf "$run/t" && mkdir -p "$run/t"
    # shellcheck disable=SC2086
    "$cli" $args > /dev/null 2>&1 || true
    ours=$(hashes)
    same_bytes=$([ -n "$ours" ] && [ "$ours" = "$theirs" ] && echo "yes ($(echo "$ours" | wc -l))" || echo NO)
  fi
  printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$name" "$big_bytes" "$bytes" "$instructions" "$agree" "$run/$name.json" \
    "$same_bytes" >> "$results"
  echo "done: $name" >&2
done

python3 - "$results" "$cli" <<'PY'
import json, sys
print(f"tolvik-cli: {sys.argv[2]}")
print("| command | input MB | tolvik s | × cp | × cp+fsync | × iconv round trip | × peer | peer's output | instructions per byte | outputs as COMPARE_WITH's |")
print("|---|---|---|---|---|---|---|---|---|---|")
for row in open(sys.argv[1]):
    name, big, small, instructions, agree, path, same = row.rstrip("\n").split("\t")
    r = {x["command"]: x["mean"] for x in json.load(open(path))["results"]}
    peer = f"{r['tolvik'] / r['peer']:.2f}" if "peer" in r else "—"
    if name == "version":
        print(f"| --version | — | {r['tolvik'] * 1000:.1f} ms (cp {r['cp'] * 1000:.1f} ms) | {r['tolvik'] / r['cp']:.2f} | — | — | — | — | "
              f"{int(instructions) / 1e6:.1f} M in all | — |")
        continue
    print(f"| {name} | {int(big) / 1e6:.0f} | {r['tolvik']:.3f} | {r['tolvik'] / r['cp']:.2f} | {r['tolvik'] / r['cp+fsync']:.2f} | "
          f"{r['tolvik'] / r['iconv']:.2f} | {peer} | {agree} | {int(instructions) / int(small):.1f} | {same} |")
PY
