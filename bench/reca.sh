# reca: line numbering and a program with a condition, a counter and concatenation, against mawk.
T=$(daten text)
vergleiche "reca \$=ZNR,& / mawk"  "$ZEBO reca $T stdout '\$=ZNR,&;'"  "mawk '{print NR-1 \$0}' $T"
cat > "$DATEN/schwer.reca" <<'PROG'
prolog n = 0;
if (& == "a\n") n += 1;
$ = "> " + &;
epilog $ = n;
PROG
vergleiche "reca if/+=/+ / mawk"  "$ZEBO reca $T stdout sf=$DATEN/schwer.reca" \
    "mawk '{ if (\$0 == \"a\") n++; print \"> \" \$0 } END { print n }' $T"
