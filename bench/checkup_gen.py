#!/usr/bin/env python3
"""Writes FF files for the converter-2 benchmark: realistic checkup exports of about SIZE megabytes.

usage: checkup_gen.py {old,new} SIZE_MB OUT_FILE
  old: the layout before 202606 (141 fields by position, year-month 202605)
  new: the layout from 202606 (item-code header, 95 fields, year-month 202606)
"""
import random
import sys

SURNAMES = ["山田", "佐藤", "鈴木", "高橋", "田中", "伊藤", "渡辺", "中村", "小林", "加藤", "吉田", "山本"]
GIVEN = ["太郎", "花子", "一郎", "美咲", "健太", "陽子", "翔太", "由美", "誠", "恵子"]
DISEASES = ["２型糖尿病", "本態性高血圧症", "脂質異常症", "慢性心不全", "脳梗塞後遺症", "高尿酸血症", "慢性腎臓病"]
NEW_CODES = (["PT_0001", "PT_0002", "PT_0003", "IO_0001", "IO_0002", "IO_0003"]
             + ["IO_%04d" % i for i in range(11, 19)] + ["IO_0024", "IO_0025", "IO_0031", "IO_0032", "IO_0042",
                                                         "IO_0046"]
             + ["IO_%04d" % i for i in range(51, 61)] + ["IO_0062", "IO_0064", "IO_0065", "IO_0066", "IO_0078",
                                                         "IO_0079", "IO_0080"]
             + ["EX_%04d" % i for i in range(1, 11)] + ["EX_%04d" % i for i in range(16, 51)]
             + ["IO_0092", "EX_0051", "IO_0093", "IO_0097", "IO_0010", "IO_0009"]
             + ["IO_%04d" % i for i in range(98, 105)])


def name(r):
    return r.choice(SURNAMES) + "\u3000" + r.choice(GIVEN)


def digits(r, n, alphabet="01"):
    return "".join(r.choice(alphabet) for _ in range(n))


def old_line(r, n):
    f = [""] * 141
    f[0] = "%08d" % (n + 1)
    f[1] = name(r)
    f[2] = r.choice(["1", "2"])
    f[3] = "202605"
    f[4] = "19%02d%02d%02d" % (r.randint(30, 85), r.randint(1, 12), r.randint(1, 28))
    f[5] = "%07d" % r.randint(1000000, 9999999)
    f[6] = str(r.randint(140, 190))
    f[7] = "%.1f" % r.uniform(40, 100)
    for i in range(8, 141):
        f[i] = r.choice(["0", "1", "9", "", "2"])
    f[14] = "202605%02d" % r.randint(1, 28)
    f[16] = "%07d" % r.randint(0, 9999999)
    f[17] = "%04d" % r.randint(0, 9999)
    f[18] = r.choice(DISEASES)
    f[21] = f[28] = f[35] = "20%02d%02d" % (r.randint(10, 25), r.randint(1, 12))
    f[22] = "%.1f" % r.uniform(4.5, 9.5)
    f[31] = str(r.randint(100, 180))
    f[32] = str(r.randint(60, 110))
    f[37] = str(r.randint(60, 200))
    f[52] = "%.1f" % r.uniform(3, 8)
    f[56] = "I10"
    f[59] = f[73] = f[87] = r.choice(DISEASES)
    f[60] = digits(r, 13)
    f[61] = digits(r, 10, "01239")
    f[65] = digits(r, 5, "0123456")
    f[68] = digits(r, 5)
    f[138] = "202604%02d" % r.randint(1, 28)
    f[140] = digits(r, 14)
    return "\t".join(f)


def new_line(r, n):
    f = [""] * len(NEW_CODES)
    for i, code in enumerate(NEW_CODES):
        f[i] = r.choice(["0", "1", "9", ""]) if code.startswith("IO") else ""
    f[0] = "%08d" % (n + 1)
    f[1] = name(r)
    f[2] = "19%02d%02d%02d" % (r.randint(30, 85), r.randint(1, 12), r.randint(1, 28))
    f[3] = "202606"
    f[5] = "%07d" % r.randint(1000000, 9999999)
    f[7] = "202606%02d" % r.randint(1, 28)
    f[8] = "E11"
    f[9] = "%07d" % r.randint(0, 9999999)
    f[10] = "%04d" % r.randint(0, 9999)
    f[11] = f[26] = r.choice(DISEASES)
    f[20] = "20%02d%02d" % (r.randint(10, 25), r.randint(1, 12))
    f[27] = digits(r, 13)
    f[28] = f[35] = digits(r, 10, "01239")
    f[33] = digits(r, 5)
    f[34] = "202605%02d" % r.randint(1, 28)
    f[36] = digits(r, 18, "12345679")
    f[84] = digits(r, 14)
    f[94] = digits(r, 7)
    for i in range(37, 82):
        f[i] = "%.1f" % r.uniform(1, 200)
    return "\t".join(f)


def main():
    layout, size_mb, out = sys.argv[1], float(sys.argv[2]), sys.argv[3]
    r = random.Random(5)
    target = int(size_mb * 1024 * 1024)
    header = "\t".join(NEW_CODES) if layout == "new" else "\t".join("項目%d" % i for i in range(141))
    make = new_line if layout == "new" else old_line
    written = 0
    with open(out, "wb") as f:
        chunk = [(header + "\r\n").encode("cp932")]
        n = 0
        while written < target:
            line = (make(r, n) + "\r\n").encode("cp932")
            chunk.append(line)
            written += len(line)
            n += 1
            if len(chunk) >= 10000:
                f.write(b"".join(chunk))
                chunk = []
        f.write(b"".join(chunk))


if __name__ == "__main__":
    main()
