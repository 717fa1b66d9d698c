#!/usr/bin/env bash
# What it costs that a completed output survives a power loss: the atomic writer's flushes (the data
# before the rename, the folder after it) on a generated claim file, against the same write without
# them, and against a whole remove-branch run of the same file.
#
# usage: bench/durability_bench.sh [SIZE_MB] [FOLDER]   (default 100 MB in bench/out; run after a
# default build; FOLDER picks the disk to measure, since the cost is the disk's)
set -euo pipefail
cd "$(dirname "$0")/.."
size=${1:-100}
folder=${2:-bench/out/durable}
build=${TOLVIK_BUILD:-build/default}
cli=$build/src/cli/tolvik-cli
writer=$build/bench/bench_durable_write
input=bench/out/claim_${size}mb.UKE
[ -x "$cli" ] && [ -x "$writer" ] || { echo "build first: cmake --preset default && cmake --build --preset default"; exit 1; }
mkdir -p bench/out "$folder"
[ -f "$input" ] || python3 bench/claim_gen.py "$input" "$size"

"$writer" "$input" "$folder" 5
# The whole run the flushes are part of (exit 1: the 国保 box is empty).
hyperfine --warmup 1 --runs 5 -n remove-branch \
  "$cli remove-branch --mode 0 --out $folder $input '' >/dev/null 2>&1; [ \$? -le 1 ]"
rm -f "$folder"/plain.out "$folder"/durable.out
