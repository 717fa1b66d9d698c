#!/usr/bin/env bash
# FF1 linkage benchmark: merge plus build (tolvik-cli ff1) against LC_ALL=C sort ordering the same
# lines by number and month. Usage: bench/ff1_bench.sh [LINES] [FILES]  (default 1000000 4)
set -euo pipefail
cd "$(dirname "$0")/.."
lines=${1:-1000000}
files=${2:-4}
out=bench/out/ff1_bench
cli=build/default/src/cli/tolvik-cli
[ -x "$cli" ] || { echo "build first: cmake --preset default && cmake --build --preset default"; exit 1; }
rm -rf "$out"
mkdir -p "$out/dl"
python3 bench/ff1_gen.py "$out" "$lines" "$files"
du -ch "$out"/FF1/G_FF1_*.txt | tail -1
tab=$(printf '\t')
ours="$cli ff1 --month 202404 --ff1-dir $out/FF1 --spec $out/siyo4.csv --out $out/dl"
ref="LC_ALL=C sort -t '$tab' -k2,2 -k3,3nr $out/FF1/G_FF1_*.txt -o $out/sorted.txt"
hyperfine --warmup 1 --runs 5 --export-json "$out/times.json" -n ff1 "$ours" -n sort "$ref"
python3 - "$out/times.json" <<'PY'
import json, sys
r = {x["command"]: x for x in json.load(open(sys.argv[1]))["results"]}
print(f"ff1 {r['ff1']['mean']:.3f} s, sort {r['sort']['mean']:.3f} s, ratio ff1/sort = {r['ff1']['mean'] / r['sort']['mean']:.2f} (limit 1.5)")
PY
for name in ff1 sort; do
  cmd=$([ $name = ff1 ] && echo "$ours" || echo "$ref")
  rss=$( { /usr/bin/time -v sh -c "$cmd" >/dev/null; } 2>&1 | awk -F: '/Maximum resident/ {gsub(/ /, "", $2); print $2}')
  echo "$name: max RSS ${rss} kB"
done
wc -l "$out/dl/202404_ff1all.csv"
