#!/usr/bin/env bash
# Times tolvik-cli remove-branch --mode 0 and anonymize against an iconv CP932 -> UTF-16LE -> CP932
# round trip of the same generated claim file, and measures each one's peak memory.
#
# usage: bench/claim_bench.sh [SIZE_MB]   (default 100; run after a default build)
set -euo pipefail
cd "$(dirname "$0")/.."
size=${1:-100}
cli=${TOLVIK_CLI:-build/default/src/cli/tolvik-cli}
out=bench/out
input=$out/claim_${size}mb.UKE
mkdir -p "$out/run"
[ -x "$cli" ] || { echo "build tolvik-cli first: cmake --preset default && cmake --build --preset default"; exit 1; }
[ -f "$input" ] || python3 bench/claim_gen.py "$input" "$size"
bytes=$(stat -c %s "$input")

# The commands exit 1 because the 国保 box is empty ("" stands for it); anything above 1 is a failure.
iconv_cmd="iconv -f CP932 -t UTF-16LE $input | iconv -f UTF-16LE -t CP932 > $out/run/roundtrip.UKE"
branch_cmd="$cli remove-branch --mode 0 --out $out/run $input '' 2>/dev/null >/dev/null; [ \$? -le 1 ]"
anon_cmd="$cli anonymize --out $out/run $input '' 2>/dev/null >/dev/null; [ \$? -le 1 ]"

hyperfine --warmup 1 --runs 5 --export-json "$out/claim_bench.json" \
  -n iconv-roundtrip "$iconv_cmd" -n remove-branch "$branch_cmd" -n anonymize "$anon_cmd"

peak() {  # peak resident memory in kB of one command
  /usr/bin/time -v "$@" 2>&1 >/dev/null | awk '/Maximum resident set size/ {print $6}'
}
branch_kb=$(peak "$cli" remove-branch --mode 0 --out "$out/run" "$input" "" || true)
anon_kb=$(peak "$cli" anonymize --out "$out/run" "$input" "" || true)

python3 - "$out/claim_bench.json" "$bytes" "$branch_kb" "$anon_kb" <<'PY'
import json, sys
runs = {r["command"]: r["mean"] for r in json.load(open(sys.argv[1]))["results"]}
size, branch_kb, anon_kb = int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
ref = runs["iconv-roundtrip"]
print(f"input {size / 1e6:.1f} MB")
for name, kb in (("remove-branch", branch_kb), ("anonymize", anon_kb)):
    print(f"{name:14s} {runs[name]:.3f} s = {runs[name] / ref:.2f}x the iconv round trip ({ref:.3f} s); "
          f"peak memory {kb / 1024:.0f} MB = {kb * 1024 / size:.2f}x the input")
PY
