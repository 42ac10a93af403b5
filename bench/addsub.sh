# addsub: cutting the start against tail, the end against head, a prefix against printf and cat;
# from a file and from a pipe.
T=$(daten text)
vergleiche "addsub subanf=3 / tail -c +4"  "$ZEBO addsub $T stdout ss=subanf=3"  "tail -c +4 $T"
vergleiche "addsub subend=1 / head -c -1"  "$ZEBO addsub $T stdout ss=subend=1"  "head -c -1 $T"
vergleiche "addsub addanf=BOM / printf+cat" "$ZEBO addsub $T stdout 'ss=addanf=\\ef\\bb\\bf'" "{ printf '\\357\\273\\277'; cat $T; }"
# From a pipe: the bytes stream through, only the cut at the end held back.
vergleiche "addsub addanf aus pipe / printf+cat" "cat $T | $ZEBO addsub stdin stdout ss=addanf=X" "cat $T | { printf X; cat; }"
vergleiche "addsub subend=1 aus pipe / head -c -1" "cat $T | $ZEBO addsub stdin stdout ss=subend=1" "cat $T | head -c -1"
