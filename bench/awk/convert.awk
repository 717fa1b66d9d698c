# Checkup converter 1: one row per carte number (trimmed, letter case ignored) of the FF lines with
# 53 fields or more, the eleven values by their rules, under the year-month of the first data line.
# usage: LC_ALL=C mawk -f convert.awk -v dir=OUT FF   (writes DIR/<yyyymm>_carte.csv)
function trim(s) {
  gsub(/^[\001-\040]+|[\001-\040]+$/, "", s)
  return s
}
function whole(t) { return t ~ /^[+-]?[0-9]+$/ ? t + 0 : 0 }
function number(t) { return t ~ /^[+-]?([0-9]+(\.[0-9]*)?|\.[0-9]+)([eE][+-]?[0-9]+)?$/ ? t + 0 : 0 }
function height(t,   n) {
  t = trim(t); n = number(t)
  return n == 0 || whole(t) > 300 ? "" : sprintf("%d", n)
}
function weight(t,   n) {
  t = trim(t); n = number(t)
  return n == 0 || whole(t) > 300 ? "" : sprintf("%.1f", n)
}
function onedecimal(t) {
  t = trim(t)
  if (t == "99.9") return ""
  return t != "" && !index(t, ".") ? sprintf("%.1f", t) : t
}
function ldl(t) {
  t = trim(t)
  if (t == "999") return ""
  return t != "" && index(t, ".") ? sprintf("%d", number(t)) : t
}
function unless999(t) {
  t = trim(t)
  return t == "999" ? "" : t
}
BEGIN { FS = "\t"; OFS = ","; ORS = "\r\n"; tmp = dir "/.awk-out" }
{
  sub(/\r$/, "")
  if (index($0, "\"")) { gsub(/"/, ""); $0 = $0 }
  if (NF < 53 || $1 == "") next
  if (ngt == "" && NR > 1) ngt = $4
  if (NR == 1) next
  key = toupper(trim($1))
  if (key in seen) next
  seen[key] = 1
  if (!rows++)
    print "\203J\203\213\203e\224\324\215\206,\212\263\216\322\216\201\226\274,\220f\227\303\224N\214\216\223\372,\227X\225\326\224\324\215\206,\220g\222\267,\221\314\217d,\216\373\217k\212\372\214\214\210\263,\212g\222\243\212\372\214\214\210\263,HbA1c,LDL\203R\203\214\203X\203e\203\215\201[\203\213,\224A\216_,\213\363\227\361" > tmp
  carte = $1 ~ /^[+-]?[0-9]+$/ && $1 + 0 != 0 ? sprintf("%d", $1) : $1
  postal = trim($6)
  print carte, $2, ngt "01", (length(postal) == 7 ? postal : ""), height($7), weight($8), unless999($32), \
    unless999($33), onedecimal($23), ldl($38), onedecimal($53) > tmp
}
END {
  close(tmp)
  system("mv '" tmp "' '" dir "/" ngt "_carte.csv'")
}
