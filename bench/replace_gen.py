#!/usr/bin/env python3
"""Generates inputs for replace_bench: an FF-style export file, a pair of claim files and the
definition files of both modes, under bench/out/replace/."""
import os
import random
import sys

out = sys.argv[1]
lines = int(sys.argv[2])
defs = int(sys.argv[3])
os.makedirs(out, exist_ok=True)
rng = random.Random(7)
name = "\u5c71\u7530\u3000\u592a\u90ce".encode("cp932")

with open(os.path.join(out, "defs.csv"), "wb") as f:
    for i in range(defs):
        f.write(b"%d,%d\r\n" % (i * 3 + 1, 900000 + i))

with open(os.path.join(out, "export.txt"), "wb") as f:
    f.write(b"\x83J\x83\x8b\x83e\tID\tDATE\tVALUE\r\n")
    for i in range(lines):
        carte = rng.randrange(defs * 4)
        f.write(b"%s\t%010d\t20260415\t%d\t%s\t%010d\r\n" % (name, carte, rng.randrange(1000), name, carte))

for kind, path in ((b"1", "shaho.UKE"), (b"2", "kokuho.UKE")):
    with open(os.path.join(out, path), "wb") as f:
        f.write(b"IR," + kind + b",13,1,1234567,,KAVEL,202604,,0312345678\r\n")
        for i in range(lines // 4):
            carte = rng.randrange(defs * 4)
            f.write(b"RE,%d,1112,202604,%s,1,3010101,,,,,,,%d,,,,,,,,,,,,,,,,,,,,,,,\r\n" % (i + 1, name, carte))
            f.write(b"HO,06139993,,123,1,3,,,,,,\r\n")
            f.write(b"SY,8840107,5080401,1,,,\r\n")
            f.write(b"SI,11,1,111000110,,1,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,\r\n")
        f.write(b"GO,%d,100,99\r\n" % lines)
