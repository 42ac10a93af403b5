#!/usr/bin/env bash
# The man page: renders without a warning, has its sections and a subsection per module, says
# what the help tables and the reca reference say, and names every environment variable the
# sources read.
#   handbuch.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
src=$2
seite=$build/generiert/zebo.1
zebo=$build/zebo
fehler=0
warnungen=$(groff -man -ww -z "$seite" 2>&1)
if [ -n "$warnungen" ]; then echo "groff warnt:"; echo "$warnungen"; fehler=1; fi
text=$(MANWIDTH=80 man -l "$seite" 2>&1)
for kapitel in NAME SYNOPSIS DESCRIPTION MODULE RECA-REFERENZ ENVIRONMENT "EXIT STATUS" EXAMPLES; do
    grep -qx "$kapitel" <<<"$text" || { echo "Abschnitt fehlt: $kapitel"; fehler=1; }
done
breit=$(awk 'length > 80' <<<"$text")
[ -z "$breit" ] || { echo "breiter als 80 Spalten:"; echo "$breit"; fehler=1; }
# Every module name heads a subsection (alone or beside its aliases).
for m in $("$zebo" -H | sed -n 's/^ |      \([a-z0-9]*\) .*/\1/p'); do
    grep -qE "^   (.*, )?$m(,.*)?$" <<<"$text" || { echo "kein Abschnitt fuer $m"; fehler=1; }
done
# The help's own lines, without their box, stand in the page: the general and a module's.
for aufruf in "-H" "recsort -H" "wortsta -H"; do
    while IFS= read -r zeile; do
        grep -qF -- "$zeile" <<<"$text" || { echo "fehlt ($aufruf): $zeile"; fehler=1; }
    done < <("$zebo" $aufruf | grep -v -e Kompiliert | sed -n 's/^ *\(|\|º\) \(.*[^ ]\) *\(|\|º\)$/\2/p')
done
# The reca reference stands in the page as zebo reca -R prints it: every line of it, without
# its indentation (the chapters' headings are the page's subsections, without the rule under
# them).
ohne_einzug() { sed 's/^ *//; s/ *$//' | grep -v '^=*$' | LC_ALL=C sort -u; }
fehlend=$(LC_ALL=C comm -23 <("$zebo" reca -R | ohne_einzug) <(ohne_einzug <<<"$text"))
[ -z "$fehlend" ] || { echo "fehlt (reca -R):"; echo "$fehlend" | head -20; fehler=1; }
# Each variable the sources read is documented.
umgebung=$(sed -n '/^ENVIRONMENT$/,/^EXIT STATUS$/p' <<<"$text")
for v in $(grep -rhoE 'getenv\("[A-Z_]+"\)|"ZEBO_[A-Z_]+"' "$src" | grep -oE '[A-Z][A-Z_]+' | grep -v '^getenv$' | sort -u); do
    grep -qE "^       $v( |\$)" <<<"$umgebung" || { echo "ENVIRONMENT nennt $v nicht"; fehler=1; }
done
for v in ZEBO_MEM ZEBO_BEEP ZEBO_PROGRESS ZEBO_COUNTS; do
    grep -qE "^       $v( |\$)" <<<"$umgebung" || { echo "ENVIRONMENT nennt $v nicht"; fehler=1; }
done
# TMPDIR names every module that writes temporary files there; EXIT STATUS says what a failed
# run leaves.
tmpdir=$(sed -n '/^       TMPDIR/,/^EXIT STATUS$/p' <<<"$text")
for m in addsub recsort titsort hexdump wortsta; do
    grep -qw "$m" <<<"$tmpdir" || { echo "TMPDIR nennt $m nicht"; fehler=1; }
done
grep -qE "Ein +gescheiterter +Lauf" <<<"$text" ||
    { echo "EXIT STATUS sagt nicht, was ein gescheiterter Lauf hinterlaesst"; fehler=1; }
[ "$fehler" = 0 ] && echo "Handbuchseite in Ordnung"
exit "$fehler"
