#!/usr/bin/env python3
"""Generates inputs for lists_bench: a patient OUTPUT file (CSV, CP932), an outpatient form 1
intermediate file (TSV) with its definition file, and a checkup year-month file (UTF-8) with an
additional receipt-linkage file, under the folder given."""
import os
import random
import sys

out = sys.argv[1]
lines = int(sys.argv[2])
os.makedirs(out, exist_ok=True)
rng = random.Random(14)
names = ["山田 太郎", "ﾔﾏﾀﾞ ﾀﾛｳ", "佐藤　花子", "鈴木一郎", "髙橋 ①"]

with open(os.path.join(out, "output.csv"), "wb") as f:
    f.write("患者ID,患者番号,氏名,カナ,性別,生年月日,電話,a,b,c,d,e,郵便番号\r\n".encode("cp932"))
    for i in range(lines):
        post = "〒%03d－%04d" % (rng.randrange(1000), rng.randrange(10000))
        f.write(("%d,%010d,%s,ｶﾅ,1,19600101,0312345678,,,,,,%s\r\n"
                 % (i, i + 1, rng.choice(names), post)).encode("cp932"))

with open(os.path.join(out, "intermediate.tsv"), "wb") as f, open(os.path.join(out, "defs.csv"), "wb") as d:
    f.write("データ識別番号\t氏名\t性別\t生年月日\t電話\t郵便番号\r\n".encode("cp932"))
    for i in range(lines):
        f.write(("D%08d\t%s\t1\t19600101\t0312345678\t%03d-%04d\r\n"
                 % (i, rng.choice(names), rng.randrange(1000), rng.randrange(10000))).encode("cp932"))
        d.write(b"%010d,D%08d\r\n" % (i + 1, i))

with open(os.path.join(out, "checkup.csv"), "wb") as f:
    f.write("\ufeff患者番号,氏名,性別,特定健診受診年月,年齢,備考\n".encode("utf-8"))
    for i in range(lines):
        month = 202300 + rng.randrange(2) * 100 + rng.randrange(1, 13)
        f.write(("%010d,%s,M,%d,%d,\n" % (rng.randrange(lines // 2), rng.choice(names), month,
                                          rng.randrange(30, 80))).encode("utf-8"))

with open(os.path.join(out, "additional.csv"), "wb") as f:
    f.write("カルテ番号,氏名\r\n".encode("cp932"))
    for i in range(lines // 10):
        f.write(("%d,%s%s\r\n" % (i, rng.choice(names), "," * 98)).encode("cp932"))
