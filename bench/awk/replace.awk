# The carte-number replacement in an export file: item 1 (the second tab-separated item) looked up,
# letter case ignored, in the definitions (old,new, trimmed and filled with zeros to ten characters,
# the first line of an old number winning), and every whole item equal to it exchanged.
# usage: LC_ALL=C mawk -f replace.awk -v dir=OUT DEFS EXPORT   (writes DIR/<name>R.txt)
function trim(s) {
  gsub(/^[\001-\040]+|[\001-\040]+$/, "", s)
  return s
}
function fill(s) {
  while (length(s) < 10) s = "0" s
  return s
}
BEGIN { ORS = "\r\n" }
FNR == 1 && NR > 1 {
  FS = "\t"; OFS = "\t"
  name = FILENAME; sub(/.*\//, "", name); gsub(/\.txt/, "R.txt", name)
  out = dir "/" name
  $0 = $0
}
NR == FNR {
  sub(/\r$/, ""); gsub(/"/, "")
  if (split($0, f, ",") < 2) next
  k = toupper(fill(trim(f[1])))
  if (!(k in def)) def[k] = fill(trim(f[2]))
  next
}
{
  sub(/\r$/, "")
  key = trim($2)
  if (key != "" && (toupper(key) in def)) {
    to = def[toupper(key)]
    for (i = 1; i <= NF; i++) if ($i "" == key "") $i = to  # as texts: 631 is not 0000000631
  }
  print > out
}
