# A named output written through a temporary file beside it and renamed into place, against the
# same run writing the same existing file directly (standard output redirected to it): the
# cost of never leaving a partly written output. The ratio should stay near 1.
T=$(daten text)
A="$DATEN/ausgabe.txt"
cp "$T" "$A"
vergleiche "charcon a=A: benannt / direkt"  "$ZEBO charcon $T $A ss=a=A"  "$ZEBO charcon $T stdout ss=a=A > $A"
vergleiche "recsort l=10: benannt / direkt" "$ZEBO recsort $T $A ss=l=10" "$ZEBO recsort $T stdout ss=l=10 > $A"
rm -f "$A"
