# Code pages: the UTF-8 conversions against iconv, dos2win against tr with the same byte table.
T=$(daten text)
U="$DATEN/text-$MB.cp850.utf8"
[ -s "$U" ] || iconv -f CP850 -t UTF-8 "$T" > "$U" || exit 1
# tr's two sets: the bytes 80 to FF and what dos2win makes of them, as octal escapes.
HOCH=$(awk 'BEGIN{for (b = 128; b < 256; b++) printf "\\%03o", b}')
printf "$HOCH" > "$DATEN/.hoch"
WIN=$("$ZEBO" dos2win "$DATEN/.hoch" stdout 2>/dev/null | od -An -v -to1 | tr -d ' \n' | sed 's/\([0-7]\{3\}\)/\\\1/g')
vergleiche "dos2utf / iconv"     "$ZEBO dos2utf $T stdout"  "iconv -f CP850 -t UTF-8 $T"
vergleiche "utf2dos / iconv"     "$ZEBO utf2dos $U stdout"  "iconv -f UTF-8 -t CP850 $U"
vergleiche "win2utf / iconv"     "$ZEBO win2utf $T stdout"  "iconv -f CP1252 -t UTF-8 $T"
vergleiche "dos2win / tr"        "$ZEBO dos2win $T stdout"  "tr '$HOCH' '$WIN' < $T"
