# The branch-number remover's change to one claim file: RE field 13 by mode 0 (cut at - / *) or
# mode 1 (positions start..end of the trimmed number), then the prefix rule (half-width se -> 9, five
# digits). The output is named in UTF-8, as the file system names it.
# usage: LC_ALL=C mawk -f claim_common.awk -f remove_branch.awk -v dir=OUT -v mode=0|1 [-v start= -v end=] FILE
BEGIN { FS = ","; OFS = ","; ORS = "\r\n"; kbn = "\346\217\220\345\207\272_\347\244\276\344\277\235"; n = 0 }
function cut(s, sym,   at) {
  at = index(s, sym)
  if (at) s = trim(substr(s, 1, at - 1))
  gsub(/ /, "", s)
  return s
}
function pfx(s,   r, rest) {
  r = trim(s)
  if (substr(r, 1, 1) != "\276") return r
  rest = substr(r, 2)
  gsub(/ |\201@/, "", rest)
  if (rest == "" || rest ~ /[^0-9]/) return r
  while (length(rest) < 5) rest = "0" rest
  return "9" rest
}
{
  readline()
  if ($1 == "IR") {
    month = trim($8)
    if (trim($2) == "2") kbn = "\346\217\220\345\207\272_\345\233\275\344\277\235"
    print raw > (dir "/.awk-out")
    next
  }
  if ($1 != "RE") { print raw > (dir "/.awk-out"); next }
  s = trim($14)
  if (mode == 0) {
    s = cut(cut(cut(s, "-"), "/"), "*")
  } else if (start >= 1 && end >= 1 && start < end) {
    s = trim(substr(s, start, end - start + 1))
  }
  $14 = pfx(s)
  print commatext() > (dir "/.awk-out")
}
END {
  file = dir "/(" month kbn ")RECEIPTC.uke"
  close(dir "/.awk-out")
  system("mv '" dir "/.awk-out' '" file "'")
}
