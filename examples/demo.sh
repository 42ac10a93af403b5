#!/bin/sh
# Demonstration on the bundled sample: a Latin-1 text becomes UTF-8 through the built-in table.
set -e
ZEBO=${1:-build/zebo}
DIR=$(dirname "$0")
echo "== Eingabe (Latin-1, als Hex):"
od -An -tx1 "$DIR/latin1.txt" | head -3
echo "== zebo charcon $DIR/latin1.txt stdout typ=latin15_utf8"
"$ZEBO" charcon "$DIR/latin1.txt" stdout typ=latin15_utf8
echo
echo "== zebo reca $DIR/latin1.txt stdout '\$=ZNR,&;'   (Zeilen nummerieren)"
"$ZEBO" reca "$DIR/latin1.txt" stdout '$=ZNR,&;'
