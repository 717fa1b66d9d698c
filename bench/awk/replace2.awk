# The carte-number replacement in a claim file: every record split at its commas and joined again
# (claim_common.awk), RE field 13 exchanged by the definitions (old,new, trimmed, letter case
# ignored, the first line of an old number winning); the IR record's kind names the output.
# usage: LC_ALL=C mawk -f claim_common.awk -f replace2.awk -v dir=OUT DEFS CLAIM
BEGIN { FS = ","; OFS = ","; ORS = "\r\n"; suffix = "R.UKE" }
NR == FNR {
  readline()
  if (NF < 2) next
  k = toupper(trim($1))
  if (!(k in def)) def[k] = trim($2)
  next
}
{
  readline()
  if ($1 == "IR") {
    if ($2 == "1") suffix = "_1R.UKE"
    if ($2 == "2") suffix = "_2R.UKE"
  } else if ($1 == "RE") {
    number = trim($14)
    if (number != "" && (toupper(number) in def)) {
      at = index($14, number)
      $14 = substr($14, 1, at - 1) def[toupper(number)] substr($14, at + length(number))
    }
  }
  print commatext() > (dir "/.awk-out")
}
END {
  name = FILENAME; sub(/.*\//, "", name); gsub(/\.UKE/, suffix, name)
  close(dir "/.awk-out")
  system("mv '" dir "/.awk-out' '" dir "/" name "'")
}
