# charsta, utfsta, recsta, katsta against awk one-liners doing the same counting.
# The byte count through od | sort | uniq -c takes about eight times as long as mawk's; it runs
# only with OD=1.
T=$(daten text)
K=$(daten titel)
U="$DATEN/text-utf8-$MB.txt"
[ -s "$U" ] || iconv -f ISO-8859-15 -t UTF-8 "$T" > "$U" || exit 1
vergleiche "charsta / mawk split \"\""      "$ZEBO charsta $T stdout" \
    "mawk 'BEGIN{FS=\"\"} {for(i=1;i<=NF;i++) c[\$i]++; n=length(\$0)+1; if(n>m){m=n;z=NR}} END{for(k in c) print k, c[k]; print NR, z, m}' $T"
if [ "${OD:-0}" = 1 ]; then
vergleiche "charsta / od|sort|uniq -c"      "$ZEBO charsta $T stdout" \
    "od -An -v -tu1 -w1 $T | sort | uniq -c"
fi
# awk counts bytes with their first four lines; utfsta does the same for UTF-8 characters.
vergleiche "utfsta utf-8 / mawk bytes"      "$ZEBO utfsta $U stdout" \
    "mawk 'BEGIN{FS=\"\"} {for(i=1;i<=NF;i++){k=\$i; if(++c[k]<=4) e[k]=e[k] NR \" \" \$0 \"\\n\"}} END{for(k in c) printf \"%d %s\\n%s\", c[k], k, e[k]}' $U"
vergleiche "recsta s=2,t=; / mawk runs"     "$ZEBO recsta $T stdout 's=2,t=;'" \
    "mawk -F';' '{f=\$2; if(NR>1&&f==p){n++;next} if(NR>1)printf \"%6d: %s\\n\",n,p; p=f;n=1} END{if(NR)printf \"%6d: %s\\n\",n,p}' $T"
vergleiche "katsta / mawk | sort"           "$ZEBO katsta $K stdout" \
    "mawk '{k=substr(\$0,1,4); if(!(k in c)) s[k]=substr(\$0,1,70); c[k]++} END{for(k in c) printf \"%9d: %s\\n\",c[k],s[k]}' $K | sort -k2"
