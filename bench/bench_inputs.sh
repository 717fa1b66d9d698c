# The generated inputs the speed benchmarks share, sourced from the repository's root:
# make_inputs MB FOLDER makes them in FOLDER, once.

# The inputs of one size: claim files of SIZE/2 each, FF files, the replace, list and FF1 inputs of
# about SIZE each (the list generator's line count is the postal-code definition file's).
make_inputs() {
  local mb=$1 d=$2
  [ -f "$d/.done" ] && return
  rm -rf "$d" && mkdir -p "$d"
  local half
  half=$(python3 -c "print($mb / 2)")
  python3 bench/claim_gen.py "$d/shaho.UKE" "$half" 1 > /dev/null
  python3 bench/claim_gen.py "$d/kokuho.UKE" "$half" 2 > /dev/null
  python3 bench/checkup_gen.py old "$mb" "$d/ff_old.txt"
  python3 bench/checkup_gen.py new "$mb" "$d/ff_new.txt"
  python3 bench/replace_gen.py "$d/replace" $((mb * 17400)) $((mb * 200))
  python3 bench/lists_gen.py "$d/lists" $((mb * 20000))
  python3 bench/ff1_gen.py "$d/ff1" $((mb * 10200)) 4 > /dev/null
  # A receipt list for the new layout: every third carte number of the FF file has an entry.
  python3 - "$d/recelist.csv" $((mb * 3300)) <<'PY'
import sys
with open(sys.argv[1], "wb") as f:
    for i in range(0, int(sys.argv[2]), 3):
        f.write(b"%d,x,y,z,%08d\r\n" % (900000 + i, i + 1))
PY
  printf 'x,y,z,a,1\r\n' > "$d/none.csv"
  printf '\x8d\x80\x96\xda1,\r\n\x8d\x80\x96\xda0,ID\r\n' > "$d/mapping.csv"  # 項目1 dropped, 項目0 -> ID
  printf 'x' > "$d/one_byte"
  # Definitions of every number replace_gen.py draws, for a replacement that finds all of them.
  python3 - "$d/replace/defs_all.csv" $((mb * 800)) <<'PY'
import sys
with open(sys.argv[1], "wb") as f:
    for i in range(int(sys.argv[2])):
        f.write(b"%d,%d\r\n" % (i, 900000 + i))
PY
  touch "$d/.done"
}
