# Eight classic awk one-liners against their reca forms (keyed tables, fields, regular
# expressions), each on real text of $MB MiB: the licences, the package database and the
# manual pages of this machine, repeated to the size. Every row's outputs are compared once,
# sorted where awk's "for (k in t)" order is its own; a difference prints an AUSGABE line.

# awk_korpus NAME 'command that writes the base text' -> path of $DATEN/awk-NAME-$MB.txt, the
# base repeated to $MB MiB and cut at a line end.
awk_korpus() {
    mkdir -p "$DATEN"
    f="$DATEN/awk-$1-$MB.txt"
    if [ ! -s "$f" ]; then
        sh -c "$2" > "$f.basis" 2>/dev/null || true
        [ -s "$f.basis" ] || { echo "awk.sh: keine daten fuer $1" >&2; exit 1; }
        while [ "$(stat -c %s "$f.basis")" -lt $((MB * 1048576)) ]; do
            cat "$f.basis" "$f.basis" > "$f.tmp" && mv "$f.tmp" "$f.basis"
        done
        head -c $((MB * 1048576)) "$f.basis" | sed '$d' > "$f"
        rm -f "$f.basis"
    fi
    echo "$f"
}

# awk_gleich NAME 'zebo command' 'mawk command' [sortiert|ascii]: runs both once and compares
# their outputs (both sorted, or both without their bytes beyond ASCII).
awk_gleich() {
    sh -c "$2" > "$DATEN/awk-zebo.out" 2>"$DATEN/awk-zebo.err" || true
    sh -c "$3" > "$DATEN/awk-mawk.out" 2>/dev/null || true
    if [ "$4" = ascii ]; then
        # mawk's case conversions know ASCII alone: the bytes beyond are left out of both.
        for a in zebo mawk; do
            tr -d '\200-\377' < "$DATEN/awk-$a.out" > "$DATEN/awk-$a.tmp"
            mv "$DATEN/awk-$a.tmp" "$DATEN/awk-$a.out"
        done
    elif [ -n "$4" ]; then
        sort -o "$DATEN/awk-zebo.out" "$DATEN/awk-zebo.out"
        sort -o "$DATEN/awk-mawk.out" "$DATEN/awk-mawk.out"
    fi
    if cmp -s "$DATEN/awk-zebo.out" "$DATEN/awk-mawk.out"; then
        printf '%-34s ausgabe gleich (%s bytes)\n' "$1" "$(stat -c %s "$DATEN/awk-mawk.out")"
    else
        printf '%-34s AUSGABE VERSCHIEDEN: zebo %s bytes, mawk %s bytes, erste abweichung: %s\n' \
            "$1" "$(stat -c %s "$DATEN/awk-zebo.out")" "$(stat -c %s "$DATEN/awk-mawk.out")" \
            "$(cmp "$DATEN/awk-zebo.out" "$DATEN/awk-mawk.out" 2>&1 | head -1)"
        head -c 300 "$DATEN/awk-zebo.err"
    fi
}

# awk_zeile NAME DATEI 'reca program' 'awk program' [sortiert] [mawk options]
awk_zeile() {
    p="$DATEN/awk-$(echo "$1" | cut -c5).reca"
    printf '%s\n' "$3" > "$p"
    printf '%s\n' "$4" > "$p.awk"
    z="$ZEBO reca $2 stdout sf=$p"
    w="mawk ${6:+\"$6\"} -f $p.awk $2"
    awk_gleich "$1" "$z" "$w" "$5"
    vergleiche "$1" "$z" "$w"
}

AT=$(awk_korpus text 'cat /usr/share/common-licenses/* /var/lib/dpkg/status; zcat /usr/share/man/man1/*.gz')
AP=$(awk_korpus pakete 'cat /var/lib/dpkg/status')
# The package database as one line per package: Package;Version;Installed-Size;Section;
# Priority;Architecture.
AS=$(awk_korpus spalten "mawk -F': ' '
    /^Package:/ {p = \$2} /^Version:/ {v = \$2} /^Installed-Size:/ {g = \$2}
    /^Section:/ {s = \$2} /^Priority:/ {r = \$2} /^Architecture:/ {a = \$2}
    /^\$/ && p != \"\" {print p \";\" v \";\" g \";\" s \";\" r \";\" a; p = \"\"}
    END {if (p != \"\") print p \";\" v \";\" g \";\" s \";\" r \";\" a}' /var/lib/dpkg/status")

awk_zeile "awk a !seen[\$0]++" "$AT" '
prolog s = tabelle 0;
if (s[&]++ == 0) $ = &;' '!seen[$0]++'

awk_zeile "awk b c[\$i]++ (woerter)" "$AT" '
prolog c = tabelle 0;
n = f felder &;
for (i = 0; i < n; i++) c[f[i]]++;
epilog { k = schluessel c; for (i = 0; i < len k; i++) $ = c[k[i]], " ", k[i], "\n"; }' \
'{for(i=1;i<=NF;i++) c[$i]++} END{for(w in c) print c[w], w}' sortiert

# mawk's print shows a sum above 2^31 as 3.57688e+09; printf "%.0f" shows it whole, as format does.
awk_zeile "awk c s[\$4]+=\$3 -F;" "$AS" '
prolog s = tabelle 0;
f felder(&, ";");
s[f[3]] += zahl f[2];
epilog { k = schluessel s; for (i = 0; i < len k; i++) $ = format("%s %.0f\n", k[i], s[k[i]]); }' \
'{s[$4]+=$3} END{for(k in s) printf "%s %.0f\n", k, s[k]}' sortiert "-F;"

awk_zeile "awk d NR, NF, length" "$AT" '
prolog { w = 0; c = 0; }
w += f felder &;
c += len &;
epilog $ = ZNR, " ", w, " ", c, "\n";' '{w+=NF; c+=length($0)+1} END{print NR, w, c}'

awk_zeile "awk e print \$NF" "$AT" '
n = f felder &;
if (n > 0) $ = f[n - 1], "\n"; else $ = &;' '{print $NF}'

awk_zeile "awk f gsub(/the/)" "$AT" '
$ = ersetze(&, "the", "THE");' '{gsub(/the/,"THE"); print}'

awk_zeile "awk g gsub(trim)" "$AT" '
$ = ersetze(&, "^[ \t]+|[ \t]+$", "");' '{gsub(/^[ \t]+|[ \t]+$/, ""); print}'

awk_zeile "awk h Package/Installed-Size" "$AP" '
prolog p = "";
if (& passt "^Package:|^Installed-Size:") {
    f felder &;
    if (& passt "^Package:") p = f[1]; else $ = p, " ", f[1], "\n";
}' \
'/^Package:/{p=$2} /^Installed-Size:/{print p, $2}'

awk_zeile "awk i toupper" "$AT" '
$ = gross &;' '{print toupper($0)}' ascii

awk_zeile "awk j printf mit zwei werten" "$AT" '
n = f felder &;
if (n > 0) $ = format("%-32s %10.2f\n", f[0], (len & - 1) / 3);' \
'NF > 0 {printf "%-32s %10.2f\n", $1, length($0) / 3}'

awk_zeile "awk k -F regex, print \$2" "$AT" '
n = f teile(&, "[,;:] *");
if (n > 1) $ = f[1], "\n"; else $ = "\n";' '{print $2}' "" "-F[,;:] *"

awk_zeile "awk l mittel \$3 -F;" "$AS" '
prolog { s = 0.0; n = 0; }
f felder(&, ";"); s += zahl f[2]; n++;
epilog $ = format("%.2f\n", s / n);' '{s += $3; n++} END {printf "%.2f\n", s / n}' "" "-F;"

# The ten most frequent words: mawk has no sort of its own, so sort(1) orders its counts.
p="$DATEN/awk-m.reca"
cat > "$p" <<'PROG'
prolog c = tabelle 0;
n = f felder &;
for (i = 0; i < n; i++) c[f[i]]++;
epilog { k = schluessel(c, "-w"); for (i = 0; i < 10 && i < len k; i++) $ = c[k[i]], " ", k[i], "\n"; }
PROG
z="$ZEBO reca $AT stdout sf=$p"
w="mawk '{for(i=1;i<=NF;i++) c[\$i]++} END{for(w in c) print c[w], w}' $AT | sort -k1,1nr -k2,2 | head -10"
awk_gleich "awk m top 10 woerter" "$z" "$w"
vergleiche "awk m top 10 woerter" "$z" "$w"

# One output file per key (the package priority): print > file against schreibe.
mkdir -p "$DATEN/awk-n-zebo" "$DATEN/awk-n-mawk"
z="cd $DATEN/awk-n-zebo && $ZEBO reca $AS stdout 'ss=f felder(&, \";\"); schreibe(f[4] + \".txt\", &);'"
w="cd $DATEN/awk-n-mawk && mawk -F';' '{print > (\$5 \".txt\")}' $AS"
sh -c "$z" 2>/dev/null; sh -c "$w"
if diff -r "$DATEN/awk-n-zebo" "$DATEN/awk-n-mawk" >/dev/null; then
    printf '%-34s ausgabe gleich (%s dateien)\n' "awk n print > \$5" "$(ls "$DATEN/awk-n-mawk" | wc -l)"
else
    printf '%-34s AUSGABE VERSCHIEDEN\n' "awk n print > \$5"
fi
vergleiche "awk n print > \$5" "$z" "$w"
rm -rf "$DATEN/awk-n-zebo" "$DATEN/awk-n-mawk"
