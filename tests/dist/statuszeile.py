#!/usr/bin/env python3
"""The status line of long runs, seen as a user sees it: zebo runs under a pseudo-terminal.

A reca run of about three seconds on a 10 MB input (the work per line is set by a timed short
run first, so that a sanitizer build takes as long) shows the line and erases it before its
messages, whether standard output is the terminal too or not, as long as the module's output
goes elsewhere; a short run shows none; with standard error to a file, with ZEBO_PROGRESS=0,
with the input from a pipe or with the module's output on the same terminal the messages are
byte for byte what they were without the line.
    statuszeile.py ZEBO
"""
import os
import re
import subprocess
import sys
import tempfile
import time

ZEBO = os.path.abspath(sys.argv[1])
ZIEL_SEKUNDEN = 3.0
ZEILEN = 200_000


def programm(runden):
    return f"s = 0; for (i = 0; i < {runden}; i++) s += i; $ = &;"
fehler = []


def umgebung(**extra):
    env = {k: v for k, v in os.environ.items() if k not in ("ZEBO_PROGRESS", "ZEBO_COUNTS")}
    env.update(extra)
    return env


def unter_pty(argv, env, stdin=None, stdout_dort=False):
    """Runs argv with standard error (and with stdout_dort standard output) on a new
    pseudo-terminal, standard output else to /dev/null; returns (status, everything the
    terminal received)."""
    master, slave = os.openpty()
    p = subprocess.Popen(argv, stdin=stdin if stdin is not None else subprocess.DEVNULL,
                         stdout=slave if stdout_dort else subprocess.DEVNULL, stderr=slave,
                         env=env)
    os.close(slave)
    gelesen = bytearray()
    while True:
        try:
            block = os.read(master, 65536)
        except OSError:  # EIO: the terminal's last writer is gone
            break
        if not block:
            break
        gelesen += block
    os.close(master)
    return p.wait(), bytes(gelesen)


def pruefe(was, bedingung, zeige=b""):
    if not bedingung:
        fehler.append(f"{was}: {zeige[-400:]!r}")


def zeile(i):
    return f"Zeile {i:08d} Mueller Haus Strasse Land;{i % 97}\n"


def schreibe_eingabe(pfad, zeilen):
    with open(pfad, "w") as f:
        for i in range(zeilen):
            f.write(zeile(i))


with tempfile.TemporaryDirectory() as tmp:
    klein = os.path.join(tmp, "klein.txt")
    gross = os.path.join(tmp, "gross.txt")
    aus = os.path.join(tmp, "aus.txt")
    probe = 2000
    schreibe_eingabe(klein, probe)

    # A short run under the terminal: no line, the messages alone (the terminal turns each
    # line feed into CR LF).
    status, text = unter_pty([ZEBO, "reca", klein, aus, "$ = &;"], umgebung())
    pruefe("kurzer Lauf", status == 0 and text == f"{probe} Zeilen bearbeitet\r\n\r\n".encode(), text)

    zeilen = ZEILEN
    schreibe_eingabe(gross, zeilen)
    # The work per line is found by timing the long run itself until it lasts about
    # ZIEL_SEKUNDEN, however fast this build is.
    runden = 10
    for _ in range(8):
        t0 = time.monotonic()
        subprocess.run([ZEBO, "reca", gross, aus, programm(runden)],
                       stderr=subprocess.DEVNULL, check=True)
        dauer = time.monotonic() - t0
        if dauer >= 0.75 * ZIEL_SEKUNDEN:
            break
        runden = min(10_000_000, int(runden * min(50.0, ZIEL_SEKUNDEN / max(dauer, 1e-3))) + 1)
    PROGRAMM = programm(runden)
    meldung = f"{zeilen} Zeilen bearbeitet\n\n".encode()
    meldung_tty = meldung.replace(b"\n", b"\r\n")

    # The long run: status lines, each redrawn from the line's start, then erased, then the
    # messages as before.
    status, text = unter_pty([ZEBO, "reca", gross, aus, PROGRAMM], umgebung())
    if status == 0 and b"der Eingabe" not in text:
        # A loaded machine can make the timed run slower than this one: once more, longer.
        PROGRAMM = programm(runden * 3)
        status, text = unter_pty([ZEBO, "reca", gross, aus, PROGRAMM], umgebung())
    pruefe("langer Lauf: status", status == 0, text)
    zeilen_gezeigt = re.findall(rb"\rzebo reca: +(\d+) % der Eingabe, [0-9.]+ MiB/s, noch \d+:\d\d\x1b\[K", text)
    pruefe("langer Lauf zeigt die Statuszeile", len(zeilen_gezeigt) >= 1, text)
    pruefe("Prozent steigen bis hoechstens 100",
           [int(p) for p in zeilen_gezeigt] == sorted(int(p) for p in zeilen_gezeigt)
           and all(int(p) <= 100 for p in zeilen_gezeigt), text)
    pruefe("die Zeile ist vor den Meldungen geloescht", text.endswith(b"\r\x1b[K" + meldung_tty), text)

    # Standard error to a file: exactly the messages.
    with open(os.path.join(tmp, "fehler.txt"), "wb") as f:
        status = subprocess.run([ZEBO, "reca", gross, aus, PROGRAMM], stderr=f,
                                stdout=subprocess.DEVNULL, env=umgebung()).returncode
    with open(os.path.join(tmp, "fehler.txt"), "rb") as f:
        datei = f.read()
    pruefe("Standardfehler in eine Datei", status == 0 and datei == meldung, datei)

    # ZEBO_PROGRESS=0 on the terminal, and an input from a pipe: no line.
    status, text = unter_pty([ZEBO, "reca", gross, aus, PROGRAMM], umgebung(ZEBO_PROGRESS="0"))
    pruefe("ZEBO_PROGRESS=0", status == 0 and text == meldung_tty, text)
    with open(gross, "rb") as ein:
        katze = subprocess.Popen(["cat"], stdin=ein, stdout=subprocess.PIPE)
        status, text = unter_pty([ZEBO, "reca", "stdin", aus, PROGRAMM], umgebung(),
                                 stdin=katze.stdout)
        katze.stdout.close()
        katze.wait()
    pruefe("Eingabe aus einer Pipe", status == 0 and text == meldung_tty, text)

    # The output on the same terminal: the line would cut into the output's lines.
    status, text = unter_pty([ZEBO, "reca", gross, "stdout", PROGRAMM], umgebung(),
                             stdout_dort=True)
    pruefe("Ausgabe auf demselben Terminal", status == 0 and b"\x1b[K" not in text
           and text.endswith(zeile(zeilen - 1).replace("\n", "\r\n").encode() + meldung_tty),
           text)

    # As typed at a terminal: standard output there too, the output a named file. The line
    # shows; a quiet run (ZEBO_COUNTS=0) erases it and writes nothing more.
    status, text = unter_pty([ZEBO, "reca", gross, aus, PROGRAMM], umgebung(ZEBO_COUNTS="0"),
                             stdout_dort=True)
    pruefe("benannte Ausgabe vom Terminal aus", status == 0 and b"der Eingabe" in text
           and text.endswith(b"\r\x1b[K"), text)

for f in fehler:
    print(f)
print("Statuszeile in Ordnung" if not fehler else f"{len(fehler)} Fehler")
sys.exit(1 if fehler else 0)
