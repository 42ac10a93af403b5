# reca nl: a keyed line store over one million title records. Every key is looked up once,
# in an order unlike the index's, and its record read into TA; against mawk, which loads the
# index into a hash and looks the same keys up. The time per lookup is the run with the
# lookups less the run that only loads the index, divided by the number of keys.
NL_N=${NL_N:-1000000}
NLD="$DATEN/nl-$NL_N"
mkdir -p "$NLD"
if [ ! -s "$NLD/index.txt" ]; then
    awk -v n="$NL_N" -v d="$NLD" 'BEGIN {
        off = 0
        for (i = 0; i < n; i++) {
            k = sprintf("K%08d", i)
            r = k " titel\n4000 text zum schluessel " i "\n\n"
            printf "%s", r > (d "/daten.txt")
            printf "%d\t%s\n", off, k > (d "/index.txt")
            off += length(r)
            j = (i * 7919) % n
            printf "K%08d", j > (d "/schluessel.bin")
            printf "K%08d\n", j > (d "/schluessel.txt")
        } }'
fi
cat > "$NLD/laden.reca" <<PROG
prolog { h = "$NLD/daten.txt" nldat "$NLD/index.txt"; n = 0; }
epilog \$ = n, "\n";
;
PROG
cat > "$NLD/suchen.reca" <<PROG
prolog { RECSIZE = 9; h = "$NLD/daten.txt" nldat "$NLD/index.txt"; n = 0; }
if (h nl &) n += 1;
epilog \$ = n, "\n";
PROG
vergleiche "reca nl 1e6 schluessel / mawk hash" \
    "$ZEBO reca $NLD/schluessel.bin stdout sf=$NLD/suchen.reca" \
    "mawk -F'\t' 'NR == FNR { a[\$2] = \$1; next } (\$0 in a) { n++ } END { print n }' $NLD/index.txt $NLD/schluessel.txt"
laden=$(beste "$ZEBO reca sf=$NLD/laden.reca") || exit 1
suchen=$(beste "$ZEBO reca $NLD/schluessel.bin stdout sf=$NLD/suchen.reca") || exit 1
awk -v l="$laden" -v s="$suchen" -v n="$NL_N" 'BEGIN {
    split(l, a, " "); split(s, b, " ");
    printf "%-34s index laden %7.3fs  je abfrage %6.2f us\n", "reca nl", a[1], (b[1] - a[1]) * 1e6 / n }'
