# recsort against GNU sort on the same key (both may use both cores); titsort against the line
# sort of the same file.
T=$(daten text)
vergleiche "recsort s=1,l=20,t=; / sort -k1,1"  "$ZEBO recsort $T stdout 'ss=s=1,l=20,t=\\;'"  "sort -t';' -k1,1 $T"
vergleiche "recsort s=1,z,t=; / sort -k1,1n"    "$ZEBO recsort $T stdout 'ss=s=1,z,t=\\;'"     "sort -t';' -k1,1n $T"
TI=$(daten titel)
vergleiche "titsort kat=3000 / recsort"         "$ZEBO titsort $TI stdout ss=kat=3000,s=1,l=76" "$ZEBO recsort $T stdout 'ss=s=1,l=20,t=\\;'"
# Peak memory of the standard tool on the first job, to set beside zebo's above.
/usr/bin/time -o "$DATEN/.zeit" -f '%M' sh -c "sort -t';' -k1,1 $T >/dev/null" 2>/dev/null
awk -v k="$(tail -1 "$DATEN/.zeit")" 'BEGIN{printf "%-34s werkzeug speicher %6.1f MiB\n", "sort -k1,1", k / 1024}'

# Files larger than the memory budget: GROSS_MB megabytes (ten times MB unless set, so 1 GB at
# the default MB=100), one run each. recsort with ZEBO_MEM=128M against sort -s -S 128M on the
# same key, and titsort with ZEBO_MEM=128M against titsort with the whole file in memory; each
# pair's outputs are compared (zebo writes line ends without the carriage return).
G=${GROSS_MB:-$((MB * 10))}
mb_vorher=$MB; MB=$G; TG=$(daten text); TIG=$(daten titel); MB=$mb_vorher
runden_vorher=$RUNDEN; RUNDEN=1
vergleiche "recsort ${G}M ZEBO_MEM=128M / sort -s -S 128M" \
    "ZEBO_MEM=128M $ZEBO recsort $TG $DATEN/gross-zebo.txt 'ss=s=1,l=20,t=\\;'" \
    "sort -s -S 128M -t';' -k1,1 $TG -o $DATEN/gross-sort.txt"
/usr/bin/time -o "$DATEN/.zeit" -f '%M' sh -c "sort -s -S 128M -t';' -k1,1 $TG >/dev/null" 2>/dev/null
awk -v k="$(tail -1 "$DATEN/.zeit")" 'BEGIN{printf "%-34s werkzeug speicher %6.1f MiB\n", "sort -s -S 128M", k / 1024}'
if sed 's/\r$//' "$DATEN/gross-sort.txt" | cmp -s - "$DATEN/gross-zebo.txt"; then g=gleich; else g=VERSCHIEDEN; fi
echo "recsort ${G}M ausgabe: $g"
vergleiche "titsort ${G}M ZEBO_MEM=128M / im speicher" \
    "ZEBO_MEM=128M $ZEBO titsort $TIG $DATEN/gross-zebo.txt ss=kat=3000,s=1,l=76" \
    "$ZEBO titsort $TIG $DATEN/gross-sort.txt ss=kat=3000,s=1,l=76"
if cmp -s "$DATEN/gross-sort.txt" "$DATEN/gross-zebo.txt"; then g=gleich; else g=VERSCHIEDEN; fi
echo "titsort ${G}M ausgabe: $g"
rm -f "$DATEN/gross-zebo.txt" "$DATEN/gross-sort.txt"
RUNDEN=$runden_vorher
