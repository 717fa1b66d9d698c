# Characters of CP932 bytes for the checkup peers (LC_ALL=C mawk): a lead byte (81-9F, E0-FC) and
# the byte after it are one character; every other byte is one.
BEGIN { for (i = 1; i < 256; i++) ord[sprintf("%c", i)] = i }
function trim(s) {
  gsub(/^[\001-\040]+|[\001-\040]+$/, "", s)
  return s
}
# The number of characters (UTF-16 code units) of `s`.
function clen(s,   i, n, b, count) {
  if (s !~ /[\200-\377]/) return length(s)
  n = length(s); count = 0
  for (i = 1; i <= n; i++) {
    b = ord[substr(s, i, 1)]
    if ((b >= 129 && b <= 159) || (b >= 224 && b <= 252)) i++
    count++
  }
  return count
}
# Which width classes occur: 1 half-width (printable ASCII, half-width kana), 2 full-width (the rest).
function widths(s,   i, n, b, w) {
  n = length(s); w = 0
  for (i = 1; i <= n; i++) {
    b = ord[substr(s, i, 1)]
    if ((b >= 129 && b <= 159) || (b >= 224 && b <= 252)) { i++; w = or2(w, 2) }
    else if ((b >= 32 && b <= 126) || (b >= 161 && b <= 223)) w = or2(w, 1)
    else w = or2(w, 2)
  }
  return w
}
function or2(a, b) { return (a == 3 || a == b) ? a : a + b }
