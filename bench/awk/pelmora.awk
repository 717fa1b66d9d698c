# The pelmora export: the header's columns renamed or dropped by the mapping (source,new; an empty new
# name drops the column), every line cut to the kept columns.
# usage: LC_ALL=C mawk -f pelmora.awk -v out=TSV MAPPING FF
function trim(s) {
  gsub(/^[\001-\040]+|[\001-\040]+$/, "", s)
  return s
}
BEGIN { ORS = "\r\n" }
NR == FNR {
  sub(/\r$/, "")
  comma = index($0, ",")
  key = trim(comma ? substr($0, 1, comma - 1) : $0)
  if (key == "") next
  value = ""
  if (comma) { rest = substr($0, comma + 1); c = index(rest, ","); value = trim(c ? substr(rest, 1, c - 1) : rest) }
  map[key] = value
  next
}
FNR == 1 {
  FS = "\t"; sub(/\r$/, ""); $0 = $0
  line = ""; n = 0
  for (i = 1; i <= NF; i++) {
    name = trim($i)
    if (!(name in map)) { kept[++n] = i; h = $i }
    else if (map[name] != "") { kept[++n] = i; h = map[name] }
    else continue
    line = n == 1 ? h : line "\t" h
  }
  print line > out
  next
}
{
  sub(/\r$/, "")
  line = ""
  for (j = 1; j <= n && kept[j] <= NF; j++) line = j == 1 ? $(kept[j]) : line "\t" $(kept[j])
  print line > out
}
