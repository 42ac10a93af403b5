# wortsta against the classic word count pipeline; 3 million distinct words within a budget of
# 16 MiB.
T=$(daten text)
vergleiche "wortsta / tr|sort|uniq -c"  "$ZEBO wortsta $T stdout"  "tr -cs 'A-Za-z' '\\n' < $T | sort | uniq -c"
# A text of 4 MB that holds one word of 2 MB.
L="$DATEN/langes-wort.txt"
[ -s "$L" ] || { head -c 2097152 "$T"; head -c 2097152 /dev/zero | tr '\0' 'q'; echo; } > "$L"
vergleiche "wortsta 2M-Wort / tr|sort|uniq -c"  "$ZEBO wortsta $L stdout"  "tr -cs 'A-Za-z' '\\n' < $L | sort | uniq -c"
V="$DATEN/verschieden-3M.txt"
[ -s "$V" ] || awk 'BEGIN { a = "abcdefghijklmnopqrstuvwxyz";
    for (i = 0; i < 3000000; i++) {
        w = ""; k = i * 7919 % 3000017;
        for (j = 0; j < 5; j++) { w = w substr(a, k % 26 + 1, 1); k = int(k / 26) }
        printf "%s ", w } }' > "$V"
vergleiche "wortsta 3M verschiedene in 16M / tr|sort|uniq -c" "ZEBO_MEM=16M $ZEBO wortsta $V stdout" \
    "tr -cs 'A-Za-z' '\\n' < $V | sort | uniq -c"
