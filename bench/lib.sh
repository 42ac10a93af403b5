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

# A bench that cannot measure stops with a message, rather than print times of nothing.
nicht_messbar() {
    echo "bench: $1" >&2
    exit 1
}
[ -x /usr/bin/time ] || nicht_messbar "/usr/bin/time fehlt (Debian: Paket time), ohne es misst kein bench"

# einmal 'command' [tool] -> "seconds peak_kib" of one run. zebo's command must succeed; a
# standard tool may end with a status of its own (diff and grep end with 1 on a difference or
# no match), but not on a signal nor unstarted (126, 127).
einmal() {
    mkdir -p "$DATEN"
    rm -f "$DATEN/.zeit"
    t0=$(date +%s%N)
    /usr/bin/time -o "$DATEN/.zeit" -f '%x %M' sh -c "$1" >/dev/null 2>/dev/null
    t1=$(date +%s%N)
    grep -q 'terminated by signal' "$DATEN/.zeit" 2>/dev/null && nicht_messbar "durch ein Signal beendet: $1"
    set -- "$1" "${2:-}" $(tail -1 "$DATEN/.zeit" 2>/dev/null)
    case "$3" in ''|*[!0-9]*) nicht_messbar "keine Messung: $1" ;; esac
    if [ "$3" -ne 0 ] && { [ -z "$2" ] || [ "$3" -ge 126 ]; }; then
        nicht_messbar "Status $3: $1"
    fi
    echo "$(awk -v a="$t0" -v b="$t1" 'BEGIN{printf "%.3f", (b - a) / 1e9}') $4"
}

# besser "seconds kib" "seconds kib" -> the lower time with the higher peak
besser() {
    awk -v x="$1" -v y="$2" 'BEGIN{split(x, a, " "); split(y, b, " ");
        printf "%s %d\n", (x == "" || b[1] < a[1]) ? b[1] : a[1], (a[2] > b[2]) ? a[2] : b[2] }'
}

beste() {  # beste 'command' -> "seconds peak_kib" (best time of $RUNDEN runs)
    b=""
    for _ in $(seq "$RUNDEN"); do e=$(einmal "$1") || exit 1; b=$(besser "$b" "$e"); done
    echo "$b"
}

# The two commands take turns, run by run: the speed of a shared or virtual machine drifts over
# seconds, and a slow spell then meets both alike.
vergleiche() {
    z=""; w=""
    for _ in $(seq "$RUNDEN"); do
        e=$(einmal "$2") || exit 1; z=$(besser "$z" "$e")
        e=$(einmal "$3" werkzeug) || exit 1; w=$(besser "$w" "$e")
    done
    awk -v n="$1" -v z="$z" -v w="$w" 'BEGIN{
        split(z, a, " "); split(w, b, " ");
        q = (b[1] > 0) ? a[1] / b[1] : 0;
        printf "%-34s zebo %7.3fs  werkzeug %7.3fs  verhaeltnis %5.2f  speicher %6.1f MiB\n",
               n, a[1], b[1], q, a[2] / 1024 }'
}
