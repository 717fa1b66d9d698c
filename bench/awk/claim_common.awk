# Shared by the claim-file peers (LC_ALL=C mawk, CP932 bytes): the comma-text join of a record split
# at every comma with its double quotes dropped, as the claim tools write a changed record.
function trim(s) {
  gsub(/^[\001-\040]+|[\001-\040]+$/, "", s)
  return s
}
# $1..$NF joined by commas; a field holding a byte 1-32 is enclosed in double quotes.
function commatext(   i, out, f) {
  if (NF == 1 && $1 == "") return "\"\""
  out = ""
  for (i = 1; i <= NF; i++) {
    f = $i
    if (f ~ /[\001-\040]/) f = "\"" f "\""
    out = out (i > 1 ? "," : "") f
  }
  return out
}
# The line as read, without its CR; double quotes dropped from the fields when `unquote`.
function readline() {
  sub(/\r$/, "")
  raw = $0
  if (index($0, "\"")) { gsub(/"/, ""); $0 = $0 }
}
