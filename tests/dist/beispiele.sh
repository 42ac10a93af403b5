#!/bin/bash
# The example drawings: each program runs, its SVG is rendered to PNG by a real renderer
# (rsvg-convert, package librsvg2-bin, installed by make) on a white background, and the
# picture must not be blank: more than 2 % of its pixels differ from white.
# Arguments: the zebo executable, the source folder.
set -euo pipefail
ZEBO=$1
QUELLE=$2
command -v rsvg-convert >/dev/null || { echo "rsvg-convert fehlt (als root: make deps)"; exit 1; }
ARBEIT=$(mktemp -d)
trap 'rm -rf "$ARBEIT"' EXIT
cd "$QUELLE"
"$ZEBO" reca examples/messwerte.csv "$ARBEIT/fieber.svg" sf=examples/fieberkurve.reca 2>/dev/null
"$ZEBO" reca sf=examples/kurve.reca >"$ARBEIT/kurve.svg"
"$ZEBO" reca sf=examples/blume.reca >"$ARBEIT/blume.svg"
for bild in fieber kurve blume; do
    rsvg-convert -b white -o "$ARBEIT/$bild.png" "$ARBEIT/$bild.svg"
    python3 - "$ARBEIT/$bild.png" <<'PY'
# Counts the pixels of an 8-bit RGB or RGBA PNG that are not white.
import struct, sys, zlib
daten = open(sys.argv[1], "rb").read()
assert daten[:8] == b"\x89PNG\r\n\x1a\n", "kein PNG"
pos, idat = 8, b""
while pos < len(daten):
    laenge, art = struct.unpack(">I4s", daten[pos:pos + 8])
    inhalt = daten[pos + 8:pos + 8 + laenge]
    if art == b"IHDR":
        breite, hoehe, tiefe, farbe, _, _, zeilensprung = struct.unpack(">IIBBBBB", inhalt)
    elif art == b"IDAT":
        idat += inhalt
    pos += 12 + laenge
assert tiefe == 8 and farbe in (2, 6) and zeilensprung == 0, "unerwartetes PNG-Format"
bpp = 4 if farbe == 6 else 3
roh = zlib.decompress(idat)
stride = breite * bpp
vorige = bytearray(stride)
anders = 0
for z in range(hoehe):
    filt = roh[z * (stride + 1)]
    zeile = bytearray(roh[z * (stride + 1) + 1:(z + 1) * (stride + 1)])
    for i in range(stride):
        a = zeile[i - bpp] if i >= bpp else 0
        b = vorige[i]
        c = vorige[i - bpp] if i >= bpp else 0
        if filt == 1: zeile[i] = (zeile[i] + a) & 255
        elif filt == 2: zeile[i] = (zeile[i] + b) & 255
        elif filt == 3: zeile[i] = (zeile[i] + (a + b) // 2) & 255
        elif filt == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            zeile[i] = (zeile[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    for x in range(0, stride, bpp):
        if zeile[x] < 250 or zeile[x + 1] < 250 or zeile[x + 2] < 250:
            anders += 1
    vorige = zeile
anteil = anders / (breite * hoehe)
print(f"{sys.argv[1]}: {breite}x{hoehe}, {anteil:.1%} nicht weiss")
sys.exit(0 if anteil > 0.02 else 1)
PY
done
