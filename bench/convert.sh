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
