# Shared by the bench/<module>.sh scripts: generated inputs and a timed comparison.
# vergleiche NAME 'zebo command' 'standard tool command'
#   runs each command (best of $RUNDEN runs), prints both times, the ratio zebo/tool and
#   zebo's peak memory. Commands run through sh -c with $ZEBO and $DATEN set.
: "${RUNDEN:=3}"
: "${MB:=100}"
export LC_ALL=C

daten() {  # daten text|titel -> path of the generated file
    mkdir -p "$DATEN"
    f="$DATEN/$1-$MB.txt"
    [ -s "$f" ] || "$BUILD/bench_gen" "$1" "$MB" "$f" || exit 1
    echo "$f"
}

beste() {  # beste 'command' -> "seconds peak_kib" (best time of $RUNDEN runs)
    mkdir -p "$DATEN"
    b=""; m=0
    for _ in $(seq "$RUNDEN"); do
        t0=$(date +%s%N)
        /usr/bin/time -o "$DATEN/.zeit" -f '%M' sh -c "$1" >/dev/null 2>/dev/null || true
        t1=$(date +%s%N)
        t=$(awk -v a="$t0" -v b="$t1" 'BEGIN{printf "%.3f", (b - a) / 1e9}')
        k=$(tail -1 "$DATEN/.zeit")
        if [ -z "$b" ] || awk "BEGIN{exit !($t < $b)}"; then b=$t; fi
        [ "$k" -gt "$m" ] && m=$k
    done
    echo "$b $m"
}

vergleiche() {
    z=$(beste "$2"); w=$(beste "$3")
    awk -v n="$1" -v z="$z" -v w="$w" 'BEGIN{
        split(z, a, " "); split(w, b, " ");
        q = (b[1] > 0) ? a[1] / b[1] : 0;
        printf "%-34s zebo %7.3fs  werkzeug %7.3fs  verhaeltnis %5.2f  speicher %6.1f MiB\n",
               n, a[1], b[1], q, a[2] / 1024 }'
}
