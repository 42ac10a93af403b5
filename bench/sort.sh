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
