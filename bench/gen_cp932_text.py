#!/usr/bin/env python3
"""Writes a CP932 text file of about SIZE_MB megabytes: claim-like lines of ASCII codes and numbers
mixed with Japanese names and disease names, CR LF line ends."""
import random
import sys

def main():
    out_path = sys.argv[1]
    size = int(float(sys.argv[2]) * 1_000_000) if len(sys.argv) > 2 else 100_000_000
    rnd = random.Random(7)
    names = ["山田　太郎", "佐藤　花子", "鈴木　一郎", "高橋　美咲", "田中　健太", "ﾔﾏﾀﾞ ﾀﾛｳ", "①②高橋"]
    words = ["高血圧症", "糖尿病", "脂質異常症", "急性上気道炎", "腰痛症", "アレルギー性鼻炎"]
    with open(out_path, "wb") as f:
        written = 0
        n = 0
        while written < size:
            n += 1
            kind = n % 4
            if kind == 0:
                line = f"RE,{n},1112,50712,{rnd.choice(names)},1,3450101,,,,,,,{rnd.randint(1, 99999):05d}-01,,,"
            elif kind == 1:
                line = f"HO,{rnd.randint(10000000, 39999999)},記号{n % 97},{rnd.randint(1, 9999999)},1,,,,"
            elif kind == 2:
                line = f"SY,{rnd.randint(1000000, 9999999)},5071201,1,,{rnd.choice(words)},,"
            else:
                line = f"SI,,1,{rnd.randint(110000000, 199999999)},,{rnd.randint(1, 999)},1,,,,,,,,,,,,,,,,,,,,,,,,,,,,"
            data = line.encode("cp932") + b"\r\n"
            f.write(data)
            written += len(data)

if __name__ == "__main__":
    main()
