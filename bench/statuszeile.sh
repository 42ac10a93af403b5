# The status line of long runs costs nothing: each module runs under a pseudo-terminal (script)
# once with the line and once with ZEBO_PROGRESS=0; the ratio must stay within 1.02.
T=$(daten text)
for fall in "recsort|s=1,l=20" "reca|s = 0; for (i = 0; i < 20; i++) s += i; \$ = &;"; do
    m=${fall%%|*}
    s=${fall#*|}
    vergleiche "$m mit/ohne Statuszeile (pty)" \
        "script -qec \"$ZEBO $m $T $DATEN/status.aus '$s'\" /dev/null" \
        "ZEBO_PROGRESS=0 script -qec \"$ZEBO $m $T $DATEN/status.aus '$s'\" /dev/null"
done
