# A named output written through a temporary file beside it and renamed into place, against the
# same run writing the same existing file directly (standard output redirected to it): the
# cost of never leaving a partly written output. The ratio should stay within 5 %.
# A file that must keep its identity (here: it has a second name) gets the result copied into
# it from a complete temporary file: that costs one copy of the output more than writing it
# directly, and no more, so the last ratio, against a direct write followed by cp into the
# file, should stay near 1.
T=$(daten text)
A="$DATEN/ausgabe.txt"
B="$DATEN/ausgabe-direkt.txt"
L="$DATEN/ausgabe-zweitname.txt"
cp "$T" "$A"
vergleiche "charcon a=A: benannt / direkt"  "$ZEBO charcon $T $A ss=a=A"  "$ZEBO charcon $T stdout ss=a=A > $A"
vergleiche "recsort l=10: benannt / direkt" "$ZEBO recsort $T $A ss=l=10" "$ZEBO recsort $T stdout ss=l=10 > $A"
ln -f "$A" "$L"
vergleiche "charcon a=A: ueberschr. / direkt+cp" "$ZEBO charcon $T $A ss=a=A" "$ZEBO charcon $T stdout ss=a=A > $B && cp $B $A"
vergleiche "charcon a=A: ueberschr. / direkt" "$ZEBO charcon $T $A ss=a=A" "$ZEBO charcon $T stdout ss=a=A > $A"
rm -f "$A" "$B" "$L"
