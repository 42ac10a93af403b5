# Shared by the bench/<module>.sh scripts: generated inputs and a timed comparison.
# vergleiche NAME 'zebo command' 'standard tool command'
#   runs each command (best of $RUNDEN runs, the two taking turns), prints both times, the
#   ratio zebo/tool and zebo's peak memory. Commands run through sh -c with $ZEBO and $DATEN set.
: "${RUNDEN:=3}"
: "${MB:=100}"
export LC_ALL=C

daten() {  # daten text|titel -> path of the generated file
    mkdir -p "$DATEN"
    f="$DATEN/$1-$MB.txt"
    [ -s "$f" ] || "$BUILD/bench_gen" "$1" "$MB" "$f" || exit 1
    echo "$f"
}

# einmal 'command' -> "seconds peak_kib" of one run
einmal() {
    mkdir -p "$DATEN"
    t0=$(date +%s%N)
    /usr/bin/time -o "$DATEN/.zeit" -f '%M' sh -c "$1" >/dev/null 2>/dev/null || true
    t1=$(date +%s%N)
    echo "$(awk -v a="$t0" -v b="$t1" 'BEGIN{printf "%.3f", (b - a) / 1e9}') $(tail -1 "$DATEN/.zeit")"
}

# besser "seconds kib" "seconds kib" -> the lower time with the higher peak
besser() {
    awk -v x="$1" -v y="$2" 'BEGIN{split(x, a, " "); split(y, b, " ");
        printf "%s %d\n", (x == "" || b[1] < a[1]) ? b[1] : a[1], (a[2] > b[2]) ? a[2] : b[2] }'
}

beste() {  # beste 'command' -> "seconds peak_kib" (best time of $RUNDEN runs)
    b=""
    for _ in $(seq "$RUNDEN"); do b=$(besser "$b" "$(einmal "$1")"); done
    echo "$b"
}

# The two commands take turns, run by run: the speed of a shared or virtual machine drifts over
# seconds, and a slow spell then meets both alike.
vergleiche() {
    z=""; w=""
    for _ in $(seq "$RUNDEN"); do
        z=$(besser "$z" "$(einmal "$2")"); w=$(besser "$w" "$(einmal "$3")")
    done
    awk -v n="$1" -v z="$z" -v w="$w" 'BEGIN{
        split(z, a, " "); split(w, b, " ");
        q = (b[1] > 0) ? a[1] / b[1] : 0;
        printf "%-34s zebo %7.3fs  werkzeug %7.3fs  verhaeltnis %5.2f  speicher %6.1f MiB\n",
               n, a[1], b[1], q, a[2] / 1024 }'
}
