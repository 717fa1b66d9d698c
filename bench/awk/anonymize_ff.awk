# The source anonymizer: field 1 (the patient name) of every line after the first emptied, the
# line's other bytes kept. usage: LC_ALL=C mawk -f anonymize_ff.awk -v out=COPY FF
BEGIN { FS = "\t"; OFS = "\t" }
NR > 1 && NF >= 2 { $2 = "" }
{ print > out }
