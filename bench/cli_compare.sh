#!/usr/bin/env bash
# Runs every tolvik-cli command with two builds on the same generated inputs (and on a set of wrong
# inputs) and compares, case by case, standard output, standard error, the exit status and every file
# left in the input and output folders, byte for byte.
#
# usage: bench/cli_compare.sh BEFORE AFTER [SIZE_MB]   (two tolvik-cli binaries; default 5 MB inputs)
# Exit status 0 when both builds agree on every case, 1 otherwise (the differing cases are listed).
# A binary named *.exe is a Windows build in its program folder (the DLLs beside it) and runs under
# wine (cmake/wine-run, a prefix in the work folder) with Windows paths to the same inputs; it prints
# Windows paths with CR LF line ends, so its stdout and stderr are compared after "Z:", "\" and CR LF
# are taken back to their Linux forms. The files and the exit status are compared as they are.
set -uo pipefail
[ $# -ge 2 ] || { echo "usage: $0 BEFORE AFTER [SIZE_MB]" >&2; exit 2; }
before=$(realpath "$1")
after=$(realpath "$2")
size=${3:-5}
here=$(cd "$(dirname "$0")" && pwd)
work=${TOLVIK_COMPARE_DIR:-$here/out/compare}
inputs=$work/inputs
rm -rf "$work/run" "$work/result"
mkdir -p "$inputs" "$work/result"

# ---- inputs (generated once per size) ----
if [ ! -f "$inputs/.size_$size" ]; then
  rm -rf "$inputs" && mkdir -p "$inputs"
  python3 "$here/claim_gen.py" "$inputs/shaho.UKE" "$size" 1 > /dev/null
  python3 "$here/claim_gen.py" "$inputs/kokuho.UKE" "$size" 2 > /dev/null
  python3 "$here/checkup_gen.py" old "$size" "$inputs/ff_old.txt" > /dev/null
  python3 "$here/checkup_gen.py" new "$size" "$inputs/ff_new.txt" > /dev/null
  python3 "$here/ff1_gen.py" "$inputs/ff1" 20000 4 > /dev/null
  python3 "$here/replace_gen.py" "$inputs/replace" 20000 2000 > /dev/null
  # Small hand-made inputs for the list tools and the wrong-input cases.
  printf '' > "$inputs/empty.txt"
  printf 'not a claim file\r\n' > "$inputs/wrong.txt"
  printf 'x\r\n' > "$inputs/one_line.txt"
  printf '番号,患者番号,氏名,a,b,c,d,e,f,g,h,i,郵便番号\r\n1,123,山田,a,b,c,d,e,f,g,h,i,１２３-4567\r\n2,0045,佐藤,a,b,c,d,e,f,g,h,i,999\r\n' |
    iconv -f UTF-8 -t CP932 > "$inputs/postcode.csv"
  printf 'ID\t氏名\tc\td\te\t郵便\r\nD1\t山田\tc\td\te\t100-0001\r\nD9\t鈴木\tc\td\te\t200\r\n' |
    iconv -f UTF-8 -t CP932 > "$inputs/postcode.tsv"
  printf '00123,D1\r\n' > "$inputs/postcode_defs.csv"
  printf '\xef\xbb\xbf患者番号,氏名,性別,特定健診受診年月,年齢,備考\n1,山田,M,202401,50,x\n2,佐藤,F,202405,60,y\n3,若い,M,202401,30,z\n' \
    > "$inputs/tokutei.csv"
  printf 'ID,NEW\nA,B\n' > "$inputs/mapping.csv"
  # ---- postcode, tokutei: generated lists of the size's scale and the edges of their readers ----
  python3 "$here/lists_gen.py" "$inputs/lists" $((size * 3000)) > /dev/null
  printf '\xff\xfe' > "$inputs/lists/postcode_utf16.csv"
  printf '番号,患者番号,氏名,a,b,c,d,e,f,g,h,i,郵便番号\r\n1,0123,山田\U0001F600,a,b,c,d,e,f,g,h,i,〒１２３\r\n\r\n2,7\r' |
    iconv -f UTF-8 -t UTF-16LE >> "$inputs/lists/postcode_utf16.csv"
  printf '\xef\xbb\xbfID\t氏名\tc\td\te\t郵便\nD1\t"山\t田"\tc\td\te\t1-2\t\n \t\n' > "$inputs/lists/postcode_utf8.tsv"
  printf 'ID\t氏名\r\n' > "$inputs/lists/postcode_header.tsv"
  printf '特定健診受診年月\n' > "$inputs/lists/tokutei_header.csv"
  printf '特定健診受診年月\r\n\r\n' > "$inputs/lists/tokutei_blank.csv"
  printf '特定健診受診年月\r1,名,M,202405,60,x\r\n1,名,M,202405,60,x' > "$inputs/lists/tokutei_cr.csv"
  printf '患者番号\r\n\r\n' | iconv -f UTF-8 -t CP932 > "$inputs/lists/add_header.csv"
  printf '\r\n \r\n9,\x87\x9a\x85\x40\r\n患者番号\n' | iconv -f UTF-8 -t CP932 -c > "$inputs/lists/add_lines.csv"
  # ---- end of postcode, tokutei ----
  touch "$inputs/.size_$size"
fi

# ---- replace and replace2: hand-made inputs for their short lines, encodings and late IR records ----
rx=$inputs/replace_cases
if [ ! -d "$rx" ]; then
  mkdir -p "$rx"
  printf '123,456\r\n' > "$rx/defs.csv"
  printf 'a\t0000000123\r\nb\t0000000123\r\n\r\nc\t0000000123\r\n' > "$rx/short.txt"
  printf '\xef\xbb\xbfa\t0000000123\nb\t\xe5\xb1\xb1\t0000000123\n' > "$rx/utf8.txt"
  printf '\xff\xfea\x00\t\x000\x000\x000\x000\x000\x000\x000\x001\x002\x003\x00\r\x00\n\x00' > "$rx/utf16.txt"
  printf 'a 0000000123\rb 1\nc 0000000123' > "$rx/breaks.txt"
  printf 'IR,1\r\nRE,1,,,,,,,,,,,,123\r\nRE,2,,,,,,,,,,,\r\n' > "$rx/short_re.UKE"
  printf 'GO\r\nRE,1,,,,,,,,,,,,123, x\r\nIR,2\r\n\x1a' > "$rx/late_ir.UKE"
fi

# ---- lines longer than the readers take (1 MiB): refused, naming the file and the line; and lines of
# the limit itself, which are read ----
lx=$inputs/long_lines
if [ ! -d "$lx" ]; then
  mkdir -p "$lx"
  python3 - "$lx" <<'PY'
import os, sys
d = sys.argv[1]
limit = 1 << 20
def write(name, data):
    with open(os.path.join(d, name), "wb") as f:
        f.write(data)
ir = b"IR,1,13,1,1234567,00,A,50712,00,03\r\n"
def sized(start, fill, n):  # a line of n bytes, its break aside
    assert len(start) <= n
    return start + fill * (n - len(start))
re_ = lambda n: sized(b"RE,1,1112,50712,N,,,,,,,,,12-01,", b"x", n) + b"\r\n"
write("claim_over.UKE", ir + re_(limit + 1) + b"SJ,x\r\n")
write("claim_at.UKE", ir + re_(limit) + b"SJ,x\r\n")
write("claim_cr.UKE", (ir + (re_(300) + b"HO,1,2,3\r\n") * 4000).replace(b"\r\n", b"\r"))
ff_line = lambda n: sized(b"1\tname\t\t202405", b"\t", n)
write("ff_over.txt", b"h\th\th\th\r\n" + ff_line(limit + 1) + b"\r\n")
write("ff_at.txt", b"h\th\th\th\r\n" + ff_line(limit) + b"\r\n")
write("export_over.txt", b"a\t0000000123\r\n" + b"b\t" + b"1" * limit + b"\r\n")
write("defs_over.csv", b"123,456\r\n" + b"9" * limit + b",1\r\n")
write("tokutei_over.csv", "特定健診受診年月\n".encode("utf-8") + b"1,a,M,202405,60," + b"x" * limit + b"\n")
write("postcode_over.csv", "a,b,c\r\n".encode() + b"1,2" + b",3" * (limit // 2) + b"\r\n")
PY
fi

# ---- convert, anonymize-ff, pelmora: the stop and odd-line cases (small, made on every run) ----
python3 - "$inputs/checkup" <<'PY'
import os, sys
d = sys.argv[1]
for taken in ("202405_carte.csv", "output.tsv"):
    os.makedirs(os.path.join(d, "taken", taken), exist_ok=True)
def line(values, n=53):
    f = [""] * n
    for i, v in values.items():
        f[i] = v
    return "\t".join(f).encode("cp932")
def write(name, lines, sep=b"\r\n"):
    with open(os.path.join(d, name), "wb") as out:
        out.write(b"".join(l + sep for l in lines))
head = line({0: "ID", 1: "NAME", 3: "YM"})
rows = [line({0: str(n), 1: "山田", 52: "5"}) for n in range(2, 30000)]
write("dups.txt", [head, line({0: "000123"}), line({0: "000123 ", 3: "202405"}), line({0: "ab1", 3: "202406"}),
                   line({0: "AB1"}), line({0: "ｘ１"}), line({0: "Ｘ１"}), b"\xed\x40\t" + line({})[1:],
                   b"\xfa\x5c\t" + line({})[1:], line({0: "0", 22: "6", 37: "120.7", 6: "165.8", 7: "60"})])
write("bad_number.txt", [head, line({0: "1", 3: "2024/05"})] + rows + [line({0: "x", 52: "abc"})])
write("bad_name.txt", [head, line({0: "1", 3: "2024/05"})] + rows)
write("later_month.txt", [head, line({0: "1"})] + rows + [line({0: "x", 3: "202405"})])
write("later_bad_month.txt", [head, line({0: "1"})] + rows + [line({0: "x", 3: "2024:05"})])
write("number_no_out.txt", [head, line({0: "1", 3: "202405"})] + rows + [line({0: "x", 52: "abc"})])
write("odd.txt", [b"id\tname\tx", b"1\t\x8eR\x93c\tx", b"no-tab", b"", b"\xfd\t\t\xfd\t", b"a\t", b"a\tb\tc\r2\tb\n3"])
with open(os.path.join(d, "odd16.txt"), "wb") as out:
    out.write(b"\xff\xfe" + "id\tname\r\n1\t山田\tx\n2\t\u2014\t\U0001F600\r".encode("utf-16-le"))
with open(os.path.join(d, "mapping_bom.csv"), "wb") as out:
    out.write(b"\xef\xbb\xbf" + " name ,\r\nid,ID,more\r\n,X\r\nx\r\n".encode("utf-8"))
PY

# ---- the cases: a name, then the arguments (IN stands for the input folder) ----
cases=(
  "version|--version"
  "help|--help"
  "no-args|"
  "unknown-command|frobnicate"
  "help-anonymize|anonymize --help"
  "help-ff1|ff1 --help"
  "help-postcode|postcode --help"
  "help-replace2|replace2 --help"
  "help-remove-branch|remove-branch --help"
  "unknown-option|anonymize --bogus IN/shaho.UKE IN/kokuho.UKE"
  "missing-value|anonymize IN/shaho.UKE IN/kokuho.UKE --out"
  "too-few-args|anonymize IN/shaho.UKE"
  "no-out-dir|anonymize --out IN/nowhere IN/shaho.UKE IN/kokuho.UKE"
  # the parser: every refusal, and the forms of options it reads
  "unknown-options|anonymize --bogus -x=1 IN/shaho.UKE IN/kokuho.UKE"
  "unknown-number|anonymize -1 IN/shaho.UKE IN/kokuho.UKE"
  "unknown-before-missing-value|claim-kind --bogus IN/shaho.UKE --ini"
  "missing-value-one-dash|claim-kind IN/shaho.UKE -ini"
  "flag-with-value|claim-kind --help=x"
  "flag-with-value-one-dash|claim-kind -h=1 IN/shaho.UKE"
  "flag-with-empty-value|claim-kind --help= IN/shaho.UKE"
  "too-many-args|anonymize IN/shaho.UKE IN/kokuho.UKE IN/shaho.UKE"
  "no-args-taken|ff1 --month 202404 --ff1-dir IN/ff1/FF1 extra"
  "double-dash|claim-kind -- IN/shaho.UKE"
  "double-dash-extra|claim-kind -- IN/shaho.UKE -x"
  "help-short|anonymize -h"
  "help-wrong-count|anonymize --help IN/shaho.UKE"
  "help-and-unknown|anonymize --help --bogus"
  "help-all|ff1 --help-all --month 202404 --ff1-dir IN/ff1/FF1 --spec IN/ff1/siyo4.csv"
  "out-one-dash|anonymize -out IN/nowhere IN/shaho.UKE IN/kokuho.UKE"
  "out-assigned|anonymize --out=IN/nowhere IN/shaho.UKE IN/kokuho.UKE"
  "out-relative|anonymize --out ../out/./x/.. IN/shaho.UKE IN/kokuho.UKE"
  "out-trailing-separator|claim-kind --out IN/nowhere/ IN/shaho.UKE"
  "out-empty|claim-kind --out '' IN/shaho.UKE"
  "out-option-as-value|anonymize --out --help IN/shaho.UKE IN/kokuho.UKE"
  "value-empty-assigned|remove-branch --mode 1 --start= --end 4 IN/shaho.UKE IN/kokuho.UKE"
  "value-with-dash|remove-branch --mode 1 --start -1 --end 4 IN/shaho.UKE IN/kokuho.UKE"
  "value-repeated|remove-branch --mode 7 --mode=0 IN/shaho.UKE IN/kokuho.UKE"
  "claim-kind-shaho|claim-kind IN/shaho.UKE"
  "claim-kind-kokuho|claim-kind IN/kokuho.UKE"
  "claim-kind-wrong|claim-kind IN/wrong.txt"
  "claim-kind-empty|claim-kind IN/empty.txt"
  "claim-kind-missing|claim-kind IN/missing.UKE"
  "anonymize|anonymize IN/shaho.UKE IN/kokuho.UKE"
  "anonymize-one|anonymize IN/shaho.UKE ''"
  "anonymize-none|anonymize '' ''"
  "anonymize-swapped|anonymize IN/kokuho.UKE IN/shaho.UKE"
  "anonymize-wrong|anonymize IN/wrong.txt IN/empty.txt"
  "anonymize-missing|anonymize IN/missing.UKE IN/kokuho.UKE"
  "branch-0|remove-branch --mode 0 IN/shaho.UKE IN/kokuho.UKE"
  "branch-1|remove-branch --mode 1 --start 1 --end 4 IN/shaho.UKE IN/kokuho.UKE"
  "branch-2|remove-branch --mode 2 --start 2 --end 6 IN/shaho.UKE IN/kokuho.UKE"
  "branch-none|remove-branch --mode none IN/shaho.UKE IN/kokuho.UKE"
  "branch-bad-pos|remove-branch --mode 1 --start x --end 4 IN/shaho.UKE IN/kokuho.UKE"
  "branch-no-mode|remove-branch IN/shaho.UKE IN/kokuho.UKE"
  "branch-bad-mode|remove-branch --mode 7 IN/shaho.UKE IN/kokuho.UKE"
  "branch-wrong|remove-branch --mode 0 IN/wrong.txt IN/missing.UKE"
  "convert-old|convert IN/ff_old.txt"
  "convert-new|convert IN/ff_new.txt"
  "convert-empty|convert IN/empty.txt"
  "convert-missing|convert IN/missing.txt"
  "convert-wrong|convert IN/shaho.UKE"
  "convert2-old|convert2 IN/ff_old.txt --recelist IN/missing.csv"
  "convert2-new|convert2 IN/ff_new.txt --recelist IN/ff1/FF1/recelist.csv"
  "convert2-new-nolist|convert2 IN/ff_new.txt --recelist IN/missing.csv"
  "convert2-empty|convert2 IN/empty.txt"
  "convert2-one-line|convert2 IN/one_line.txt"
  "convert2-missing|convert2 IN/missing.txt"
  "convert2-blank|convert2 ''"
  "anonymize-ff|anonymize-ff IN/ff_new.txt"
  "anonymize-ff-empty|anonymize-ff IN/empty.txt"
  "anonymize-ff-missing|anonymize-ff IN/missing.txt"
  "pelmora|pelmora IN/ff_old.txt --mapping IN/mapping.csv"
  "pelmora-no-mapping|pelmora IN/ff_old.txt"
  "pelmora-missing-mapping|pelmora IN/ff_old.txt --mapping IN/missing.csv"
  "pelmora-missing|pelmora IN/missing.txt --mapping IN/mapping.csv"
  "pelmora-empty|pelmora IN/empty.txt --mapping IN/mapping.csv"
  "ff1|ff1 --month 202404 --ff1-dir IN/ff1/FF1 --spec IN/ff1/siyo4.csv"
  "ff1-append|ff1 --month 202404 --ff1-dir IN/ff1/FF1 --spec IN/ff1/siyo4.csv --append IN/ff1/siyo4.csv"
  "ff1-new-out|ff1 --month 202404 --ff1-dir IN/ff1/FF1 --spec IN/ff1/siyo4.csv --out IN/made/deep"
  "ff1-blank-month|ff1 --month ' ' --ff1-dir IN/ff1/FF1 --spec IN/ff1/siyo4.csv"
  "ff1-no-month|ff1 --ff1-dir IN/ff1/FF1"
  "ff1-no-dir|ff1 --month 202404"
  "ff1-missing-spec|ff1 --month 202404 --ff1-dir IN/ff1/FF1 --spec IN/missing.csv"
  "ff1-default-spec|ff1 --month 202404 --ff1-dir IN/ff1/FF1"
  "ff1-missing-dir|ff1 --month 202404 --ff1-dir IN/nowhere --spec IN/ff1/siyo4.csv"
  "replace|replace --defs IN/replace/defs.csv IN/replace/export.txt"
  "replace-no-defs|replace IN/replace/export.txt"
  "replace-missing|replace --defs IN/replace/defs.csv IN/missing.txt"
  "replace-empty|replace --defs IN/replace/defs.csv IN/empty.txt"
  "replace2|replace2 --defs IN/replace/defs2.csv IN/replace/shaho.UKE IN/replace/kokuho.UKE"
  "replace2-defs1|replace2 --defs IN/replace/defs.csv IN/replace/shaho.UKE IN/replace/kokuho.UKE"
  "replace2-no-defs|replace2 IN/replace/shaho.UKE IN/replace/kokuho.UKE"
  "replace2-missing|replace2 --defs IN/replace/defs.csv IN/missing.UKE IN/empty.txt"
  "postcode-csv|postcode --year 06 --month 05 IN/postcode.csv"
  "postcode-default-month|postcode IN/postcode.csv"
  "postcode-tsv|postcode --year 06 --month 05 --defs IN/postcode_defs.csv IN/postcode.tsv"
  "postcode-tsv-nodefs|postcode --year 06 --month 05 IN/postcode.tsv"
  "postcode-tsv-missing-defs|postcode --year 06 --month 05 --defs IN/missing.csv IN/postcode.tsv"
  "postcode-bad-month|postcode --year 06 --month 13 IN/postcode.csv"
  "postcode-neither|postcode IN/one_line.txt"
  "postcode-empty|postcode IN/empty.txt"
  "postcode-missing|postcode IN/missing.csv"
  "tokutei|tokutei --year 06 --month 05 IN/tokutei.csv"
  "tokutei-default-month|tokutei IN/tokutei.csv"
  "tokutei-add|tokutei --year 06 --month 05 --add IN/postcode.csv IN/tokutei.csv"
  "tokutei-add-missing|tokutei --year 06 --month 05 --add IN/missing.csv IN/tokutei.csv"
  "tokutei-wrong|tokutei --year 06 --month 05 IN/postcode.csv"
  "tokutei-missing|tokutei IN/missing.csv"
  "tokutei-bad-year|tokutei --year x --month 05 IN/tokutei.csv"
  # convert, anonymize-ff, pelmora
  "convert-dups|convert IN/checkup/dups.txt"
  "convert-bad-number-and-name|convert IN/checkup/bad_number.txt"
  "convert-bad-name|convert IN/checkup/bad_name.txt"
  "convert-later-month|convert IN/checkup/later_month.txt"
  "convert-later-bad-month|convert IN/checkup/later_bad_month.txt"
  "convert-taken|convert --out IN/checkup/taken IN/checkup/dups.txt"
  "convert-taken-later|convert --out IN/checkup/taken IN/checkup/later_month.txt"
  "convert-taken-bad-number|convert --out IN/checkup/taken IN/checkup/number_no_out.txt"
  "anonymize-ff-odd|anonymize-ff IN/checkup/odd.txt"
  "anonymize-ff-utf16|anonymize-ff IN/checkup/odd16.txt"
  "pelmora-odd|pelmora IN/checkup/odd.txt --mapping IN/checkup/mapping_bom.csv"
  "pelmora-utf16|pelmora IN/checkup/odd16.txt --mapping IN/checkup/mapping_bom.csv"
  "pelmora-taken|pelmora --out IN/checkup/taken IN/checkup/odd.txt --mapping IN/checkup/mapping_bom.csv"
)
# ---- replace and replace2: their wrong and unusual inputs ----
cases+=(
  "replace-short-line|replace --defs IN/replace_cases/defs.csv IN/replace_cases/short.txt"
  "replace-utf8|replace --defs IN/replace_cases/defs.csv IN/replace_cases/utf8.txt"
  "replace-utf16|replace --defs IN/replace_cases/defs.csv IN/replace_cases/utf16.txt"
  "replace-breaks|replace --defs IN/replace_cases/defs.csv IN/replace_cases/breaks.txt"
  "replace2-short-re|replace2 --defs IN/replace_cases/defs.csv IN/replace_cases/short_re.UKE IN/replace_cases/late_ir.UKE"
  "replace2-late-ir|replace2 --defs IN/replace_cases/defs.csv IN/replace_cases/late_ir.UKE IN/replace_cases/late_ir.UKE"
  # ---- postcode, tokutei ----
  "lists-postcode-csv|postcode --year 06 --month 05 IN/lists/output.csv"
  "lists-postcode-tsv|postcode --year 06 --month 05 --defs IN/lists/defs.csv IN/lists/intermediate.tsv"
  "lists-postcode-tsv-self-defs|postcode --year 06 --month 05 --defs IN/lists/intermediate.tsv IN/lists/intermediate.tsv"
  "lists-postcode-utf16|postcode --year 06 --month 05 IN/lists/postcode_utf16.csv"
  "lists-postcode-utf8-tsv|postcode --year 06 --month 05 --defs IN/postcode_defs.csv IN/lists/postcode_utf8.tsv"
  "lists-postcode-header|postcode --year 06 --month 05 --defs IN/postcode_defs.csv IN/lists/postcode_header.tsv"
  "lists-postcode-defs-folder|postcode --year 06 --month 05 --defs IN/lists IN/lists/intermediate.tsv"
  "lists-tokutei|tokutei --year 06 --month 05 --add IN/lists/additional.csv IN/lists/checkup.csv"
  "lists-tokutei-earlier|tokutei --year 05 --month 12 IN/lists/checkup.csv"
  "lists-tokutei-none-add-header|tokutei --year 01 --month 01 --add IN/lists/add_header.csv IN/lists/checkup.csv"
  "lists-tokutei-none-add-lines|tokutei --year 01 --month 01 --add IN/lists/add_lines.csv IN/lists/checkup.csv"
  "lists-tokutei-add-folder|tokutei --year 06 --month 05 --add IN/lists IN/lists/checkup.csv"
  "lists-tokutei-header-only|tokutei --year 06 --month 05 --add IN/lists/add_lines.csv IN/lists/tokutei_header.csv"
  "lists-tokutei-blank-second|tokutei --year 06 --month 05 IN/lists/tokutei_blank.csv"
  "lists-tokutei-cr|tokutei --year 06 --month 05 --add IN/lists/additional.csv IN/lists/tokutei_cr.csv"
  # ---- end of postcode, tokutei ----
  # ---- long lines ----
  "long-anonymize|anonymize IN/long_lines/claim_over.UKE ''"
  "long-anonymize-at-limit|anonymize IN/long_lines/claim_at.UKE ''"
  "long-branch|remove-branch --mode 0 IN/long_lines/claim_over.UKE ''"
  "long-branch-cr-only|remove-branch --mode 0 IN/long_lines/claim_cr.UKE ''"
  "long-replace2|replace2 --defs IN/replace_cases/defs.csv IN/long_lines/claim_over.UKE ''"
  "long-replace2-defs|replace2 --defs IN/long_lines/defs_over.csv IN/replace_cases/late_ir.UKE ''"
  "long-replace|replace --defs IN/replace_cases/defs.csv IN/long_lines/export_over.txt"
  "long-convert|convert IN/long_lines/ff_over.txt"
  "long-convert-at-limit|convert IN/long_lines/ff_at.txt"
  "long-convert2|convert2 IN/long_lines/ff_over.txt --recelist IN/missing.csv"
  "long-convert2-at-limit|convert2 IN/long_lines/ff_at.txt --recelist IN/missing.csv"
  "long-anonymize-ff|anonymize-ff IN/long_lines/ff_over.txt"
  "long-pelmora|pelmora IN/long_lines/ff_over.txt --mapping IN/mapping.csv"
  "long-tokutei|tokutei --year 06 --month 05 IN/long_lines/tokutei_over.csv"
  "long-postcode|postcode --year 06 --month 05 IN/long_lines/postcode_over.csv"
)

# Runs one case with one binary in a fresh copy of the inputs at the same path, so printed paths agree.
run_case() {  # binary, case name, arguments, result folder
  local bin=$1 name=$2 args=$3 result=$4
  local run=$work/run
  rm -rf "$run" && mkdir -p "$run/bin" "$run/out"
  cp -r "$inputs" "$run/in"
  rm -f "$run/in/.size_"*
  mkdir -p "$result"
  if [[ $bin == *.exe ]]; then
    cp -al "$(dirname "$bin")/." "$run/bin/" 2>/dev/null || cp -r "$(dirname "$bin")/." "$run/bin/"
    local expanded=${args//IN\//Z:$run/in/}
    (cd "$run/out" && eval "\"$here/../cmake/wine-run\" \"$work/wineprefix\" \"$run/bin/tolvik-cli.exe\" $expanded" \
      > "$result/stdout" 2> "$result/stderr"; echo $? > "$result/status")
    sed -i -e 's/\r$//' -e 's#Z:\([/\\]\)#\1#g' -e 's#\\#/#g' "$result/stdout" "$result/stderr"
  else
    cp "$bin" "$run/bin/tolvik-cli"
    local expanded=${args//IN\//$run/in/}
    (cd "$run/out" && eval "\"$run/bin/tolvik-cli\" $expanded" > "$result/stdout" 2> "$result/stderr"; echo $? > "$result/status")
  fi
  rm -rf "$run/bin"
  (cd "$run" && find . -type f | LC_ALL=C sort | while read -r f; do echo "$f $(sha256sum < "$f" | cut -c1-64)"; done) \
    > "$result/files"
}

differ=()
for entry in "${cases[@]}"; do
  name=${entry%%|*}
  args=${entry#*|}
  run_case "$before" "$name" "$args" "$work/result/before/$name"
  run_case "$after" "$name" "$args" "$work/result/after/$name"
  if ! diff -r -q "$work/result/before/$name" "$work/result/after/$name" > /dev/null; then
    differ+=("$name")
    diff -r "$work/result/before/$name" "$work/result/after/$name" | head -20
  fi
  printf '%-26s status %s  stdout %5s B  stderr %5s B  files %s\n' "$name" "$(cat "$work/result/after/$name/status")" \
    "$(stat -c %s "$work/result/after/$name/stdout")" "$(stat -c %s "$work/result/after/$name/stderr")" \
    "$(wc -l < "$work/result/after/$name/files")"
done
rm -rf "$work/run"
if [ ${#differ[@]} -eq 0 ]; then
  echo "all ${#cases[@]} cases agree (stdout, stderr, exit status, files)"
  exit 0
fi
echo "differing cases: ${differ[*]}"
exit 1
