# recvgl against diff on two files that differ in a few places; wortvgl against wdiff, or against
# diff on the same files written one word per line when wdiff is missing.
T=$(daten text)
T2="$DATEN/text-$MB-geaendert.txt"
[ -s "$T2" ] || sed -e '1000s/^/X/' -e '300000d' -e '600000s/.*/geaendert/' \
                    -e '900000a eingefuegt' -e '1200000,1200005d' "$T" > "$T2" || exit 1
vergleiche "recvgl / diff"       "$ZEBO recvgl $T stdout zwei=$T2"  "diff $T $T2"
if command -v wdiff >/dev/null 2>&1; then
    vergleiche "wortvgl / wdiff"  "$ZEBO wortvgl $T stdout zwei=$T2"  "wdiff $T $T2"
else
    W1="$DATEN/text-$MB-worte.txt"; W2="$DATEN/text-$MB-geaendert-worte.txt"
    [ -s "$W1" ] || tr -s ' \t\r\n' '\n' < "$T" > "$W1" || exit 1
    [ -s "$W2" ] || tr -s ' \t\r\n' '\n' < "$T2" > "$W2" || exit 1
    vergleiche "wortvgl / diff (Wort je Zeile)" "$ZEBO wortvgl $T stdout zwei=$T2" "diff $W1 $W2"
fi
