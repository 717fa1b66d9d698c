# The postal-code conversion. CSV input (-v kind=csv): items 1, 2 and 12 of the lines with 13 items
# or more, cut at commas only; TSV input (-v kind=tsv, the definition file first): the patient
# number the definitions give the data id of item 0, items 1 and 5. Every line after the first that
# is not blank; the postal code's digits, full-width ones as ASCII.
# usage: LC_ALL=C mawk -f postcode.awk -v kind=csv|tsv -v day=YYYYMMDD -v out=CSV [DEFS] INPUT
function trim(s) {
  gsub(/^[\001-\040]+|[\001-\040]+$/, "", s)
  return s
}
function digits(s,   d) {
  for (d = 0; d <= 9; d++) gsub("\202" substr("OPQRSTUVWX", d + 1, 1), d, s)
  gsub(/[^0-9]/, "", s)
  return s
}
function patient(t) { return t ~ /^[+-]?[0-9]+$/ && length(t) < 19 ? sprintf("%d", t) : 0 }
BEGIN {
  ORS = "\r\n"
  FS = kind == "csv" ? "," : "\t"
  print "\212\263\216\322\224\324\215\206,\216\201\226\274,\220f\227\303\224N\214\216,\227X\225\326\224\324\215\206" > out
}
kind == "tsv" && NR == FNR {
  sub(/\r$/, "")
  comma = index($0, ",")
  if (comma) karte[substr($0, comma + 1)] = substr($0, 1, comma - 1)
  next
}
FNR == 1 { next }
{
  sub(/\r$/, "")
  if ($0 ~ /^[\001-\040]*$/) next
  if (kind == "csv") {
    if (NF < 13) next
    print patient(trim($2)) "," trim($3) "," day "," digits(trim($13)) > out
  } else {
    if (NF < 6) next
    print ($1 in karte ? karte[$1] : "") "," $2 "," day "," digits($6) > out
  }
}
