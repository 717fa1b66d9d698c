#!/usr/bin/env bash
# Converter 2 on 100 MB FF files of both layouts, against an iconv round trip of the same file
# (CP932 -> UTF-16LE -> CP932), in one hyperfine run each; then the peak memory of each conversion.
# usage: bench/checkup_bench.sh [SIZE_MB]   (default 100; builds nothing: run the default build first)
set -euo pipefail
cd "$(dirname "$0")/.."
size=${1:-100}
cli=build/default/src/cli/tolvik-cli
out=bench/out/checkup
mkdir -p "$out/csv"
for layout in old new; do
  [ -s "$out/ff_$layout.txt" ] && [ "$(stat -c %s "$out/ff_$layout.txt")" -ge $((size * 1024 * 1024)) ] ||
    python3 bench/checkup_gen.py "$layout" "$size" "$out/ff_$layout.txt"
done
for layout in old new; do
  ff="$out/ff_$layout.txt"
  echo "== $layout layout, $(($(stat -c %s "$ff") / 1024 / 1024)) MB"
  hyperfine --warmup 1 --runs 5 --export-json "$out/$layout.json" \
    -n iconv "iconv -f CP932 -t UTF-16LE '$ff' | iconv -f UTF-16LE -t CP932 > '$out/roundtrip.txt'" \
    -n convert2 "$cli convert2 '$ff' --recelist '$out/none.csv' --out '$out/csv' > /dev/null"
  python3 - "$out/$layout.json" <<'PY'
import json, sys
r = {x["command"]: x["mean"] for x in json.load(open(sys.argv[1]))["results"]}
print("ratio convert2 / iconv round trip: %.2f" % (r["convert2"] / r["iconv"]))
PY
  /usr/bin/time -f "peak memory of convert2 ($layout): %M KB" "$cli" convert2 "$ff" --recelist "$out/none.csv" \
    --out "$out/csv" > /dev/null
done
