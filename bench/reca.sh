# reca: line numbering, a condition, a counter and concatenation, a loop, recursion, splitting
# lines at ";" and formatting a column with printf, each against the same program in mawk.
T=$(daten text)
vergleiche "reca \$=ZNR,& / mawk"  "$ZEBO reca $T stdout '\$=ZNR,&;'"  "mawk '{print NR-1 \$0}' $T"
cat > "$DATEN/schwer.reca" <<'PROG'
prolog n = 0;
if (& == "a\n") n += 1;
$ = "> " + &;
epilog $ = n;
PROG
vergleiche "reca if/+=/+ / mawk"  "$ZEBO reca $T stdout sf=$DATEN/schwer.reca" \
    "mawk '{ if (\$0 == \"a\") n++; print \"> \" \$0 } END { print n }' $T"
cat > "$DATEN/zaehler.reca" <<'PROG'
prolog { n = 0; s = 0; }
if (& < "m") n += 1;
s += ZNR * 3 + 1;
epilog $ = n, " ", s, "\n";
PROG
vergleiche "reca zaehler/vergleich / mawk"  "$ZEBO reca $T stdout sf=$DATEN/zaehler.reca" \
    "mawk '{ if (\$0 < \"m\") n++; s += (NR - 1) * 3 + 1 } END { print n, s }' $T"
cat > "$DATEN/schleife.reca" <<'PROG'
prolog {
    n = 0;
    for (i = 0; i < 3000000; i++) { if (i < 1500000) n += i; else n += 1; }
    $ = n, "\n";
}
;
PROG
vergleiche "reca prolog-schleife / mawk"  "$ZEBO reca sf=$DATEN/schleife.reca" \
    "mawk 'BEGIN { for (i = 0; i < 3000000; i++) { if (i < 1500000) n += i; else n += 1 }; print n }'"
cat > "$DATEN/fib.reca" <<'PROG'
function fib(n) { if (n < 2) return n; return fib(n - 1) + fib(n - 2); }
prolog $ = fib(30), "\n";
;
PROG
vergleiche "reca fib(30) / mawk"  "$ZEBO reca sf=$DATEN/fib.reca" \
    "mawk 'function fib(n) { if (n < 2) return n; return fib(n - 1) + fib(n - 2) } BEGIN { print fib(30) }'"
cat > "$DATEN/split.reca" <<'PROG'
prolog { n = 0; s = 0; }
s += v split ";";
if (v[0] < "m") n += 1;
epilog $ = n, " ", s, "\n";
PROG
vergleiche "reca split/vergleich / mawk"  "$ZEBO reca $T stdout sf=$DATEN/split.reca" \
    "mawk -F';' '{ s += NF; if (\$1 < \"m\") n++ } END { print n, s }' $T"
cat > "$DATEN/printf.reca" <<'PROG'
v split ";";
$ = "%-12s" printf v[1], "|", "%8.2f" printf float(v[2]), "\n";
PROG
vergleiche "reca split/printf / mawk printf"  "$ZEBO reca $T stdout sf=$DATEN/printf.reca" \
    "mawk -F';' '{ printf \"%-12s|%8.2f\\\\n\", \$2, \$3 }' $T"
# A keyed table under a flood: 100,000 lines that all shared one hash under the fixed table
# hash of earlier versions (quadratic there: 44 s), against as many random lines of the same
# length. The ratio is the flood's cost over the random keys' cost.
FLUT="$DATEN/flut-100000.txt"; ZUFALL="$DATEN/zufall-100000.txt"
[ -s "$FLUT" ] || "$BUILD/bench_gen" flut 100000 "$FLUT" || exit 1
[ -s "$ZUFALL" ] || "$BUILD/bench_gen" zufall 100000 "$ZUFALL" || exit 1
EINMAL='prolog s = tabelle 0; if (s[&]++ == 0) $ = &;'
vergleiche "reca tabelle flut / zufall"  "$ZEBO reca $FLUT stdout 'ss=$EINMAL'" \
    "$ZEBO reca $ZUFALL stdout 'ss=$EINMAL'"
# Reading a program: 200,000 statements in a function that never runs, against mawk reading the
# same statements (where a token stands must cost the lexer and the parser nothing).
mawk 'BEGIN { print "function f(a) {"; for (i = 0; i < 200000; i++)
    printf "    x%d = a * %d + (a - 1) / 3;\n", i % 100, i; print "    return x1;"; print "}" }' \
    > "$DATEN/lesen.rumpf"
{ cat "$DATEN/lesen.rumpf"; echo ';'; } > "$DATEN/lesen.reca"
{ cat "$DATEN/lesen.rumpf"; echo 'BEGIN { }'; } > "$DATEN/lesen.awk"
vergleiche "reca Programm lesen / mawk"  "$ZEBO reca sf=$DATEN/lesen.reca" "mawk -f $DATEN/lesen.awk"
