#!/usr/bin/env python3
"""Writes an FF1 folder of any size for the FF1 linkage benchmark.

ff1_gen.py OUT_DIR [LINES] [FILES]

OUT_DIR/FF1 gets FILES files G_FF1_<month>.txt (CP932, CR LF, a header line each, lines shuffled),
about LINES lines in all: every data identification number has 20 codes in each of the months it
appears in (one to FILES of them). OUT_DIR/FF1/recelist.csv maps every number to a carte number,
OUT_DIR/siyo4.csv maps the codes' payloads to the 89 columns.
"""
import os
import random
import sys

out = sys.argv[1]
total = int(sys.argv[2]) if len(sys.argv) > 2 else 1_000_000
files = int(sys.argv[3]) if len(sys.argv) > 3 else 4
codes = [f"K{c:03d}" for c in range(20)]
months = [202401 + m for m in range(files)]
rng = random.Random(6)

ff1 = os.path.join(out, "FF1")
os.makedirs(ff1, exist_ok=True)
per_month = {m: [] for m in months}
ids = []
count = 0
labels = ["身長（ｃｍ）測定値（本人申告）", "体重（ｋｇ）測定値（着衣補正）", "腹囲（ｃｍ）実測（臍周囲）", "血圧（収縮期）１回目", "ＨｂＡ１ｃ（ＮＧＳＰ）", "中性脂肪（空腹時）", "ＬＤＬコレステロール（直接法）"]
while count < total:
    n = len(ids)
    data_id = f"{rng.randrange(10**10):010d}"
    ids.append(data_id)
    for m in rng.sample(months, rng.randint(1, files)):
        for seq, code in enumerate(codes):
            payloads = [f"{rng.uniform(10, 300):.1f}", str(rng.randint(0, 9)), "", "mg/dL", "70-109", "", "", "", ""]
            if seq % 7 == 0:
                payloads[2] = "所見なし"
            label = labels[seq % len(labels)]
            line = "\t".join(["1310012345", data_id, str(m), code, str(seq + 1), *payloads, label + "（検査結果）"])
            per_month[m].append(line)
            count += 1
header = "施設コード\tデータ識別番号\t受診年月\tコード\t連番\t" + "\t".join(f"ペイロード{p}" for p in range(1, 10)) + "\tラベル"
for m, lines in per_month.items():
    rng.shuffle(lines)
    with open(os.path.join(ff1, f"G_FF1_{m}.txt"), "wb") as f:
        f.write(("\r\n".join([header, *lines]) + "\r\n").encode("cp932"))
with open(os.path.join(ff1, "recelist.csv"), "wb") as f:
    f.write("".join(f"{i + 1},カナ,氏名,19700101,{d}\r\n" for i, d in enumerate(ids)).encode("cp932"))
spec = ["ヘッダー名称,コード,ペイロード番号", "[0] カルテ番号,,", "[2] 診療年月日,,"]
col = 10
for code in codes:
    for p in (1, 2, 3):
        if col < 89:
            spec.append(f"[{col}] {code}-{p},{code},{p}")
            col += 1
with open(os.path.join(out, "siyo4.csv"), "wb") as f:
    f.write(("\r\n".join(spec) + "\r\n").encode("cp932"))
print(f"{count} FF1 lines, {len(ids)} numbers, {files} files in {ff1}")
