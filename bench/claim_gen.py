#!/usr/bin/env python3
"""Writes a claim file (.UKE, CP932, CR LF) of about SIZE megabytes for the claim-tool benchmarks.

One IR record, then per receipt the records clinics produce: RE, HO, often KO, several SY, many SI
and IY, sometimes CO and SJ, with names, chart numbers with branch numbers, the odd NEC extension
character and fields holding blanks.

usage: claim_gen.py OUTPUT [SIZE_MB] [KIND]   (KIND 1 = 社保, 2 = 国保; default 100 MB, 社保)
"""
import random
import sys

FAMILY = ["山田", "佐藤", "鈴木", "高橋", "田中", "渡辺", "伊藤", "中村", "小林", "髙橋", "齋藤", "吉田"]
GIVEN = ["太郎", "花子", "一郎", "美咲", "健太", "陽菜", "翔", "結衣", "大輔", "さくら", "蓮", "葵"]
KANA_FAMILY = ["ﾔﾏﾀﾞ", "ｻﾄｳ", "ｽｽﾞｷ", "ﾀｶﾊｼ", "ﾀﾅｶ", "ﾜﾀﾅﾍﾞ", "ｲﾄｳ", "ﾅｶﾑﾗ", "ｺﾊﾞﾔｼ", "ﾀｶﾊｼ", "ｻｲﾄｳ", "ﾖｼﾀﾞ"]
KANA_GIVEN = ["ﾀﾛｳ", "ﾊﾅｺ", "ｲﾁﾛｳ", "ﾐｻｷ", "ｹﾝﾀ", "ﾋﾅ", "ｼｮｳ", "ﾕｲ", "ﾀﾞｲｽｹ", "ｻｸﾗ", "ﾚﾝ", "ｱｵｲ"]
COMMENTS = ["再診時に症状確認", "検査結果説明済み", "①経過観察", "次回血液検査予定", "Ｘ線撮影　胸部正面"]
SYMPTOMS = ["頭痛あり", "発熱３８度", "咳嗽持続", "腹部膨満感", "倦怠感"]


def chart_number(rng):
    base = str(rng.randint(1, 99999)).zfill(rng.choice([5, 6, 8]))
    style = rng.random()
    if style < 0.4:
        return base + "-" + str(rng.randint(1, 9)).zfill(2)
    if style < 0.5:
        return base + "/" + str(rng.randint(1, 9))
    if style < 0.6:
        return "ｾ" + str(rng.randint(1, 9999))
    if style < 0.7:
        return " " + base + " "
    return base


def receipt(rng, number, month):
    i = rng.randrange(len(FAMILY))
    j = rng.randrange(len(GIVEN))
    re = ["RE", str(number), "1112", month, FAMILY[i] + "\u3000" + GIVEN[j], str(rng.randint(1, 2)),
          "3" + str(rng.randint(100101, 631231)), "", "", "", "", "", "", chart_number(rng)]
    re += [""] * (36 - len(re)) + [KANA_FAMILY[i] + " " + KANA_GIVEN[j], ""]
    lines = [",".join(re)]
    lines.append("HO,%08d,%s,%s,%d,%d,,,," % (rng.randint(1000000, 39999999), "１２３", str(rng.randint(1, 99999)),
                                             rng.randint(1, 3), rng.randint(100, 9999)))
    if rng.random() < 0.3:
        lines.append("KO,%08d,%07d,,%d,%d,,,," % (rng.randint(10000000, 99999999), rng.randint(1000000, 9999999),
                                                 rng.randint(1, 3), rng.randint(100, 9999)))
    for _ in range(rng.randint(1, 4)):
        lines.append("SY,%07d,%s,,,,,%s," % (rng.randint(1000000, 9999999), month + "01", rng.choice(["", "01", "1"])))
    for _ in range(rng.randint(3, 12)):
        lines.append("SI,%d,%d,%09d,,%d,%d" % (rng.choice([11, 12, 13, 40, 60]), rng.randint(1, 3),
                                               rng.randint(111000000, 199999999), rng.randint(1, 999),
                                               rng.randint(1, 31)) + ",," + ",".join([""] * 31))
    for _ in range(rng.randint(1, 8)):
        lines.append("IY,21,%d,%09d,%d,%d,%d" % (rng.randint(1, 3), rng.randint(610000000, 629999999),
                                                 rng.randint(1, 30), rng.randint(1, 999), rng.randint(1, 31)) +
                     "," + ",".join([""] * 31))
    if rng.random() < 0.4:
        lines.append("CO,,1,810000001," + rng.choice(COMMENTS) + ",,,")
    if rng.random() < 0.2:
        lines.append("SJ,01," + rng.choice(SYMPTOMS))
    return "\r\n".join(lines) + "\r\n"


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    target = float(sys.argv[2]) * 1024 * 1024 if len(sys.argv) > 2 else 100 * 1024 * 1024
    kind = sys.argv[3] if len(sys.argv) > 3 else "1"
    rng = random.Random(20250712)
    month = "50712"
    written = 0
    with open(sys.argv[1], "wb") as out:
        head = "IR,%s,13,1,1234567,00,ＡＢＣ医院　内科,%s,00,03-1234-5678\r\n" % (kind, month)
        out.write(head.encode("cp932"))
        written += len(head)
        number = 1
        chunk = []
        while written < target:
            data = receipt(rng, number, month).encode("cp932")
            chunk.append(data)
            written += len(data)
            number += 1
            if len(chunk) >= 1000:
                out.write(b"".join(chunk))
                chunk = []
        out.write(b"".join(chunk))
        out.write(b"GO,%d,99,%d\r\n" % (number - 1, number * 20))


if __name__ == "__main__":
    main()
