# hexdump of a whole file against xxd.
T=$(daten text)
L=$(wc -c < "$T")
vergleiche "hexdump ganze Datei / xxd" "$ZEBO hexdump $T stdout 'beg=0;len=$L'" "xxd $T"
