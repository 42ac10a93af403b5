# wortsta against the classic word count pipeline.
T=$(daten text)
vergleiche "wortsta / tr|sort|uniq -c"  "$ZEBO wortsta $T stdout"  "tr -cs 'A-Za-z' '\\n' < $T | sort | uniq -c"
# A text of 4 MB that holds one word of 2 MB.
L="$DATEN/langes-wort.txt"
[ -s "$L" ] || { head -c 2097152 "$T"; head -c 2097152 /dev/zero | tr '\0' 'q'; echo; } > "$L"
vergleiche "wortsta 2M-Wort / tr|sort|uniq -c"  "$ZEBO wortsta $L stdout"  "tr -cs 'A-Za-z' '\\n' < $L | sort | uniq -c"
