#!/usr/bin/env bash
# Reading and writing a CP932 file through the core against iconv decoding the same file.
# Usage: bench/cp932_roundtrip.sh [SIZE_MB]   (default 100; run after a default build)
set -euo pipefail
cd "$(dirname "$0")/.."
size=${1:-100}
mkdir -p bench/out
input=bench/out/text_${size}mb.txt
[ -f "$input" ] || python3 bench/gen_cp932_text.py "$input" "$size"
tool=build/default/bench/bench_cp932_roundtrip
[ -x "$tool" ] || { echo "build first: cmake --build --preset default" >&2; exit 1; }
hyperfine --warmup 1 --runs 5 --export-json bench/out/cp932_roundtrip.json \
  -n "iconv -f CP932 -t UTF-16LE" "iconv -f CP932 -t UTF-16LE $input > /dev/null" \
  -n "core read + write" "$tool $input bench/out/roundtrip_out.txt"
python3 - <<'PY'
import json
r = json.load(open("bench/out/cp932_roundtrip.json"))["results"]
base = r[0]["mean"]
for x in r:
    print(f'{x["command"]:32s} {x["mean"]:.3f} s  ratio {x["mean"]/base:.2f}')
PY
/usr/bin/time -f "core read + write: peak RSS %M KB" "$tool" "$input" bench/out/roundtrip_out.txt
cmp -s "$input" bench/out/roundtrip_out.txt && echo "output identical to input" || echo "output differs from input"
