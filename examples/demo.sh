#!/bin/sh
# Demonstration on the bundled sample: a Latin-1 text becomes UTF-8 through the built-in table;
# then reca numbers its lines with the help's example program and draws a fever chart.
set -e
ZEBO=${1:-build/zebo}
DIR=$(dirname "$0")
echo "== Eingabe (Latin-1, als Hex):"
od -An -tx1 "$DIR/latin1.txt" | head -3
echo "== zebo charcon $DIR/latin1.txt stdout typ=latin15_utf8"
"$ZEBO" charcon "$DIR/latin1.txt" stdout typ=latin15_utf8
echo
echo "== zebo reca $DIR/latin1.txt stdout '\$=ZNR,&;'   (Zeilen nummerieren, zur Anzeige nach UTF-8)"
"$ZEBO" reca "$DIR/latin1.txt" stdout '$=ZNR,&;' | "$ZEBO" charcon stdin stdout typ=latin15_utf8
echo
echo "== zebo reca examples/messwerte.csv fieber.svg sf=examples/fieberkurve.reca   (Fieberkurve als SVG)"
AUSGABE=${TMPDIR:-/tmp}/zebo_fieber.svg
"$ZEBO" reca "$DIR/messwerte.csv" "$AUSGABE" sf="$DIR/fieberkurve.reca"
head -c 600 "$AUSGABE"
echo "..."
echo "(die ganze Zeichnung: $AUSGABE, $(wc -c <"$AUSGABE") Bytes; im Browser oder mit rsvg-convert ansehen)"
