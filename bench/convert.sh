# reccon: two fields swapped around ':' against sed -E; muscon: line pairs joined against sed.
T=$(daten text)
P="$DATEN/paare-$MB.txt"
[ -s "$P" ] || cut -d';' -f1,2 --output-delimiter=: "$T" > "$P"
vergleiche "reccon a:b -> b.a / sed -E" \
    "$ZEBO reccon $P stdout \"ss=[a]':'[b]'\\n'=[b]'.'[a]'\\n'\"" \
    "sed -E 's/^([^:]*):(.*)\$/\\2.\\1/' $P"
vergleiche "muscon zeilenpaare / sed N" \
    "$ZEBO muscon $T stdout 'ss=[a]\\n[b]\\n=[a]\\s[b]\\n'" \
    "sed 'N;s/\\n/ /' $T"
# muscon with 2000 overlapping leading constants a..ab on 1 MB of 'a' (none matches): the
# candidates come from one automaton, so the time follows the input, not the 2000 patterns.
V="$DATEN/viele-muster.txt"; A="$DATEN/nur-a.txt"
[ -s "$V" ] || awk 'BEGIN{s=""; for (k = 1; k <= 2000; k++) { s = s "a"; print s "b=X;" }}' > "$V"
[ -s "$A" ] || head -c 1000000 /dev/zero | tr '\0' a > "$A"
vergleiche "muscon 2000 muster a..ab / sed -E" \
    "$ZEBO muscon $A stdout sf=$V" \
    "sed -E 's/a{1,2000}b/X/g' $A"
