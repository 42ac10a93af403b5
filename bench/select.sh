# recsel against grep's fixed-string search (both writing a file), titsel against mawk in
# paragraph mode with a regular expression for "a line of category 4000 holding Verlag".
T=$(daten text)
TT=$(daten titel)
vergleiche "recsel Mueller / grep -F" \
    "$ZEBO recsel $T $DATEN/.aus ss=Mueller" \
    "grep -F Mueller $T > $DATEN/.aus"
vergleiche "recsel +,-,muster / grep -F" \
    "$ZEBO recsel $T $DATEN/.aus \"ss=Mueller+Haus-Wagner+['A-Z']=\"" \
    "grep -F Mueller $T > $DATEN/.aus"
vergleiche "titsel 4000=Verlag / mawk" \
    "$ZEBO titsel $TT $DATEN/.aus ss=4000=Verlag" \
    "mawk 'BEGIN{RS=\"\";ORS=\"\\n\\n\"} /(^|\\n)4000[^\\n]*Verlag/' $TT > $DATEN/.aus"
