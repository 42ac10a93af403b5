# reca veko: kinship coefficients on a generated pedigree of 10,000 members in 12 generations
# (parents drawn from the generation before), 1000 queries between members of the youngest
# generations; on a chain of 100,000 members, each with the one before; against mawk reading
# the same pedigree and resolving every parent by name.
mkdir -p "$DATEN"
STAMM="$DATEN/stammbaum-10000.txt"
[ -s "$STAMM" ] || awk 'BEGIN { srand(16); g = 834;
    for (k = 0; k < 10000; k++) {
        gen = int(k / g);
        if (gen == 0) print "t" k;
        else print "t" k "\tt" ((gen - 1) * g + int(rand() * g)) "\tt" ((gen - 1) * g + int(rand() * g));
    } }' > "$STAMM"
for n in 0 1000; do
    cat > "$DATEN/veko$n.reca" <<PROG
prolog {
    n = t Veko "$STAMM";
    x = 0;
    for (k = 0; k < $n; k++) x = t veko (n - 1 - k, n - 1700 + k);
    \$ = n, " ", x, "\n";
}
;
PROG
done
vergleiche "reca Veko laden / mawk"  "$ZEBO reca sf=$DATEN/veko0.reca" \
    "mawk -F'\t' '{ n[\$1] = NR } END { for (k in n) c++; print c }' $STAMM"
vergleiche "reca 1000 veko-abfragen / mawk"  "$ZEBO reca sf=$DATEN/veko1000.reca" \
    "mawk -F'\t' '{ n[\$1] = NR } END { for (k in n) c++; print c }' $STAMM"
KETTE="$DATEN/kette-100000.txt"
[ -s "$KETTE" ] || awk 'BEGIN { print "k0";
    for (k = 1; k < 100000; k++) print "k" k "\tk" (k - 1) "\tm" k }' > "$KETTE"
cat > "$DATEN/vekokette.reca" <<PROG
prolog {
    n = t Veko "$KETTE";
    x = 0;
    for (k = 1; k < n; k++) x = x + t veko (k, k - 1);
    \$ = n, " ", x, "\n";
}
;
PROG
vergleiche "reca veko kette 100000 / mawk"  "$ZEBO reca sf=$DATEN/vekokette.reca" \
    "mawk -F'\t' '{ n[\$1] = NR } END { for (k in n) c++; print c }' $KETTE"
