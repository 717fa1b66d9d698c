# The anonymizer's change to one claim file: IR 4, 6, 9, RE 4 and 36, HO 1-3, KO 1-2 replaced, SJ
# and CO dropped. usage: LC_ALL=C mawk -f claim_common.awk -f anonymize.awk -v dir=OUT FILE
BEGIN { FS = ","; OFS = ","; ORS = "\r\n"; kbn = "_1"; letter = "\216\320"; n = 0 }
{
  readline()
  id = $1
  if (id == "SJ" || id == "CO") next
  if (id == "IR") {
    if (trim($2) == "2") { kbn = "_2"; letter = "\215\221" }
    month = trim($8)
    $5 = "0123456"; $7 = "KAVEL\203N\203\212\203j\203b\203N"; $10 = "012-345-6789"
    line = commatext()
  } else if (id == "RE") {
    w = $2; wide = ""
    for (i = 1; i <= length(w); i++) {
      c = substr(w, i, 1)
      wide = wide (c ~ /[0-9]/ ? "\202" substr("OPQRSTUVWX", c + 1, 1) : c)
    }
    $5 = "\203e\203X\203g" letter wide
    if (NF > 36) $37 = ""
    line = $0
    gsub(/"/, "", line)
  } else if (id == "HO") {
    $2 = "12345678"; $3 = ""; $4 = "\202P\202Q\202R\202S\202T"
    line = commatext()
  } else if (id == "KO") {
    $2 = "12345678"; $3 = "1234567"
    line = commatext()
  } else {
    line = raw
  }
  print line > (dir "/.awk-out")
}
END {
  file = dir "/" month kbn ".UKE"
  close(dir "/.awk-out")
  system("mv '" dir "/.awk-out' '" file "'")
}
