# recsort against GNU sort on the same key (both may use both cores); titsort against the line
# sort of the same file.
T=$(daten text)
vergleiche "recsort s=1,l=20,t=; / sort -k1,1"  "$ZEBO recsort $T stdout 'ss=s=1,l=20,t=\\;'"  "sort -t';' -k1,1 $T"
vergleiche "recsort s=1,z,t=; / sort -k1,1n"    "$ZEBO recsort $T stdout 'ss=s=1,z,t=\\;'"     "sort -t';' -k1,1n $T"
TI=$(daten titel)
vergleiche "titsort kat=3000 / recsort"         "$ZEBO titsort $TI stdout ss=kat=3000,s=1,l=76" "$ZEBO recsort $T stdout 'ss=s=1,l=20,t=\\;'"
