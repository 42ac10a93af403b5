#!/usr/bin/env python3
# Writes seed inputs for one fuzz corpus from the test tables and the reca golden programs:
#   saat.py QUELLE KORPUS ZIELORDNER
# A seed is laid out as the targets read it: the control text, a NUL byte, the input. The
# reca dictionary is written with "saat.py QUELLE reca.dict DATEI".
import hashlib
import os
import re
import shlex
import sys

MODULE = {
    "charcon": ["charcon"], "convert": ["reccon", "muscon"], "select": ["recsel", "titsel"],
    "sort": ["recsort", "titsort"], "addsub": ["addsub"], "recsta": ["recsta", "katsta"],
    "hexdump": ["hexdump"],
}


def dekodiere(s):
    aus, i = bytearray(), 0
    while i < len(s):
        c = s[i]
        if c == "\\" and i + 1 < len(s):
            n = s[i + 1]
            if n in "nrt\\0":
                aus += {"n": b"\n", "r": b"\r", "t": b"\t", "\\": b"\\", "0": b"\0"}[n]
                i += 2
                continue
            if n == "x" and re.match(r"[0-9a-fA-F]{2}", s[i + 2:i + 4]):
                aus.append(int(s[i + 2:i + 4], 16))
                i += 4
                continue
        aus += c.encode()
        i += 1
    return bytes(aus)


def zerlege(args):
    return [a[1:-1] if len(a) > 1 and a[0] == a[-1] == "'" else a
            for a in re.findall(r"'[^']*'|\S+", args)]


def faelle(quelle):
    """(args, stdin) of every case in tests/cli/**/*.cases."""
    for wurzel, _, dateien in os.walk(os.path.join(quelle, "tests", "cli")):
        for d in sorted(dateien):
            if not d.endswith(".cases"):
                continue
            fall = None
            for zeile in open(os.path.join(wurzel, d), encoding="latin-1"):
                zeile = zeile.rstrip("\n")
                if zeile.startswith("== "):
                    if fall:
                        yield fall
                    fall = {"args": [], "stdin": b""}
                elif fall is not None and zeile.startswith("args: "):
                    fall["args"] = zerlege(zeile[6:])
                elif fall is not None and zeile.startswith("stdin: "):
                    fall["stdin"] += dekodiere(zeile[7:])
            if fall:
                yield fall
    yield from hilfe_beispiele(quelle)


def hilfe_beispiele(quelle):
    """(args, input) of the example calls in the help texts, with the bundled sample as input."""
    beispiel = open(os.path.join(quelle, "examples", "latin1.txt"), "rb").read()
    ordner = os.path.join(quelle, "src", "frontend")
    for d in sorted(os.listdir(ordner)):
        if not d.startswith("hilfe_"):
            continue
        for literal in re.findall(r'"((?:[^"\\]|\\.)*)"', open(os.path.join(ordner, d),
                                                                 encoding="latin-1").read()):
            text = re.sub(r"\\(.)", r"\1", literal)
            m = re.search(r"zebo (\S.*)", text)
            if not m:
                continue
            aufruf = re.split(r"\s{2,}|\s\|", m.group(1))[0]
            try:
                args = shlex.split(aufruf)
            except ValueError:
                continue
            yield {"args": args, "stdin": beispiel}


def steuertext(args):
    pos = []
    for a in args[1:]:
        for p in ("ss=", "-s"):
            if a.startswith(p):
                return a[len(p):]
        if not re.match(r"(-|//|&\d=|(i|if|in|ein|o|of|out|aus|zwei|io|typ|invers|sf)\+?=)", a):
            pos.append(a)
    return pos[2] if len(pos) == 3 else (pos[0] if len(pos) == 1 else None)


def reca_programme(quelle):
    for wurzel, _, dateien in os.walk(os.path.join(quelle, "tests", "cli", "reca")):
        for d in sorted(dateien):
            if d.endswith(".reca"):
                text = open(os.path.join(wurzel, d), "rb").read()
                ein = b"".join(dekodiere(m.decode("latin-1")) + b"\n"
                               for m in re.findall(rb"^// ein: (.*)$", text, re.M))
                yield text, ein


def saaten(quelle, korpus):
    if korpus in ("reca", "reca_parse"):
        for text, ein in reca_programme(quelle):
            yield text + b"\0" + ein
        for f in faelle(quelle):
            if f["args"][:1] == ["reca"] and steuertext(f["args"]) is not None:
                yield dekodiere(steuertext(f["args"])) + b"\0" + f["stdin"]
    elif korpus in MODULE:
        for f in faelle(quelle):
            if f["args"][:1] and f["args"][0] in MODULE[korpus]:
                s = steuertext(f["args"])
                if s is not None:
                    yield dekodiere(s) + b"\0" + f["stdin"]
    elif korpus == "escapes":
        for f in faelle(quelle):
            s = steuertext(f["args"])
            if s and "\\" in s:
                yield dekodiere(s)
    elif korpus == "tit":
        for f in faelle(quelle):
            if f["args"][:1] and f["args"][0] in ("titsel", "titsort", "katsta") and f["stdin"]:
                yield b"\x07" + f["stdin"]
    elif korpus == "aufruf":
        for f in faelle(quelle):
            if f["args"]:
                yield "\0".join(f["args"]).encode("latin-1")


def woerterbuch(quelle, ziel):
    namen = set("if else for function prolog epilog include return break continue".split())
    # The builtin names stand in the tables of the theme files; the lexer and the predefined
    # variables add the symbols and the names of the language itself.
    reca = os.path.join(quelle, "src", "reca")
    dateien = [os.path.join(reca, d) for d in ("lexer.cpp", "werte.cpp")]
    themen = os.path.join(reca, "builtins")
    dateien += [os.path.join(themen, d) for d in sorted(os.listdir(themen)) if d.endswith(".cpp")]
    for d in dateien:
        text = open(d, encoding="latin-1").read()
        namen.update(re.findall(r'\{"([^"\\]+)",', text))
    # Pieces of regular expressions and their replacements for the extension's patterns, as
    # a reca program writes them (in quotes, with its escapes).
    muster = [r'"(a+)+$"', r'"^[ \t]+|[ \t]+$"', r'"(\w+)=(\d*)"', r'"\\1"', r'"[[:alpha:]]"',
              r'"\pL"', r'"(?i)"', r'"{2,}"']

    def eintrag(t):  # a line of libFuzzer's dictionary
        return '"' + t.replace("\\", "\\\\").replace('"', '\\"') + '"\n'

    with open(ziel, "w") as f:
        for n in sorted(namen):
            f.write(eintrag(n))
        for m in muster:
            f.write(eintrag(m))


def main():
    quelle, korpus, ziel = sys.argv[1:4]
    if korpus == "reca.dict":
        woerterbuch(quelle, ziel)
        return
    os.makedirs(ziel, exist_ok=True)
    for s in saaten(quelle, korpus):
        name = os.path.join(ziel, "saat-" + hashlib.sha1(s).hexdigest()[:16])
        if not os.path.exists(name):
            with open(name, "wb") as f:
                f.write(s)


main()
