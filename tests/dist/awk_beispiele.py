#!/usr/bin/env python3
# The README's section for awk users: each awk program shown there (a line "# awk ...") and the
# reca program under it give the same output on a small text that has words, numbers, fields
# split by "," and ":", Latin-1 and UTF-8 letters and package records; a program for -F';'
# reads a table of such rows, as the README's examples assume. Where awk lists a table in its
# own order ("for (k in t)"), both outputs are sorted.
# Arguments: the zebo executable, the README.
import os
import subprocess
import sys
import tempfile

zebo, readme = sys.argv[1], sys.argv[2]

TABELLE = b"apfel;3;12;obst;x\nbirne;5;7.5;obst;y\nkohl;2;40;gemuese;z\n"

TEXT = (
    "Package: zebo\nVersion: 1.0\nInstalled-Size: 120\n\n"
    "Package: mawk\nInstalled-Size: 250\n\n"
    "  the theme of the day  \t\n"
    "Gr\u00fc\u00dfe aus \u0141\u00f3d\u017a, the end\n"
    "a, b;c,,d: e\n"
    "the the the\n"
    "\n"
    "12.5 kg\n"
).encode() + b"Gr\xf6\xdfe in Latin-1\n"

with open(readme, encoding="utf-8") as f:
    zeilen = f.read().split("\n")
anfang = zeilen.index("## reca for awk users")
ende = next(i for i in range(anfang + 1, len(zeilen)) if zeilen[i].startswith("## "))

beispiele = []  # (awk command, reca program)
for zeile in zeilen[anfang:ende]:
    if zeile.startswith("    # awk "):
        awk = zeile[6:]
        # a note in blanks after the command ("   (a line without ...)") is no part of it
        if "   (" in awk:
            awk = awk[:awk.index("   (")]
        beispiele.append([awk.strip(), []])
    elif beispiele and zeile.startswith("    ") and len(beispiele[-1]) == 2:
        beispiele[-1][1].append(zeile[4:])
    elif beispiele and beispiele[-1][1] and not zeile.strip():
        beispiele[-1].append("fertig")  # a blank line ends the program

fehler = 0
with tempfile.TemporaryDirectory() as ordner:
    text, tabelle = os.path.join(ordner, "ein.txt"), os.path.join(ordner, "tabelle.txt")
    with open(text, "wb") as f:
        f.write(TEXT)
    with open(tabelle, "wb") as f:
        f.write(TABELLE)
    assert len(beispiele) >= 10, "zu wenige Beispiele im README: %d" % len(beispiele)
    for awk, programm, *_ in beispiele:
        prog = os.path.join(ordner, "prog.reca")
        with open(prog, "w", encoding="utf-8") as f:
            f.write("\n".join(programm) + "\n")
        ein = tabelle if "-F';'" in awk else text
        z = subprocess.run([zebo, "reca", ein, "stdout", "sf=" + prog], capture_output=True)
        with open(ein, "rb") as f:
            w = subprocess.run(awk, shell=True, stdin=f, capture_output=True,
                               env=dict(os.environ, LC_ALL="C"))
        a, b = z.stdout, w.stdout
        if "for(" in awk.replace(" ", "") and " in " in awk:
            a, b = b"\n".join(sorted(a.split(b"\n"))), b"\n".join(sorted(b.split(b"\n")))
        if "toupper" in awk:  # awk's case knows ASCII alone
            a = bytes(c for c in a if c < 0x80)
            b = bytes(c for c in b if c < 0x80)
        if z.returncode != 0 or w.returncode != 0 or a != b:
            fehler += 1
            print("VERSCHIEDEN:", awk)
            print("  reca:", z.stdout[:300], z.stderr[:300])
            print("  awk: ", w.stdout[:300], w.stderr[:300])
print("%d Beispiele, %d verschieden" % (len(beispiele), fehler))
sys.exit(1 if fehler else 0)
