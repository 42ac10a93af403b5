# addsub: cutting the start against tail, the end against head, a prefix against printf and cat.
T=$(daten text)
vergleiche "addsub subanf=3 / tail -c +4"  "$ZEBO addsub $T stdout ss=subanf=3"  "tail -c +4 $T"
vergleiche "addsub subend=1 / head -c -1"  "$ZEBO addsub $T stdout ss=subend=1"  "head -c -1 $T"
vergleiche "addsub addanf=BOM / printf+cat" "$ZEBO addsub $T stdout 'ss=addanf=\\ef\\bb\\bf'" "{ printf '\\357\\273\\277'; cat $T; }"
