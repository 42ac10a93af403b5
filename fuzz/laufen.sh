#!/bin/sh
# Runs the libFuzzer targets of a ZEBO_FUZZ build, one after the other, each for a set time:
#   sh fuzz/laufen.sh BUILD FUZZ_DIR SECONDS [ZIELE]
# ZIELE: target names without "_fuzz", separated by commas or blanks (empty: all). Each target
# keeps its corpus in FUZZ_DIR/NAME/korpus (seeded from fuzz/corpus/NAME, the test tables and
# the reca golden programs) and writes crash, leak and timeout files to FUZZ_DIR/NAME/funde/.
# The fuzzer runs at the lowest priority. Exit status 1 when any target found something.
set -u
build=$1
dir=$2
sekunden=$3
ziele=$(echo "${4:-}" | tr ',' ' ')
quelle=$(cd "$(dirname "$0")/.." && pwd)

[ -n "$ziele" ] || ziele=$(cd "$build" && ls *_fuzz | sed 's/_fuzz$//')
mkdir -p "$dir" || exit 1
dir=$(cd "$dir" && pwd)
python3 "$quelle/fuzz/saat.py" "$quelle" reca.dict "$dir/reca.dict" || exit 1
echo "Korpora und Funde: $dir"

gefunden=0
zusammenfassung=""
for name in $ziele; do
    prog="$build/${name}_fuzz"
    if [ ! -x "$prog" ]; then
        echo "kein Fuzz-Ziel $name in $build" >&2
        exit 1
    fi
    korpus="$dir/$name/korpus"
    funde="$dir/$name/funde"
    mkdir -p "$korpus" "$funde"
    [ -d "$quelle/fuzz/corpus/$name" ] && cp -n "$quelle/fuzz/corpus/$name"/* "$korpus"/ 2>/dev/null
    python3 "$quelle/fuzz/saat.py" "$quelle" "$name" "$korpus"
    set -- -max_total_time="$sekunden" -timeout=20 -rss_limit_mb=2048 -max_len=4096 \
        -close_fd_mask=3 -print_final_stats=1 -artifact_prefix="$funde/"
    case $name in reca*) set -- "$@" -dict="$dir/reca.dict" ;; esac
    vorher=$(ls "$funde" | wc -l)
    echo "== $name: $sekunden s"
    start=$(date +%s)
    nice -n 19 "$prog" "$@" "$korpus" > "$dir/$name/log" 2>&1
    status=$?
    dauer=$(( $(date +%s) - start ))
    laeufe=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/$name/log" | tail -n 1)
    neu=$(( $(ls "$funde" | wc -l) - vorher ))
    befund="nichts gefunden"
    if [ "$status" -ne 0 ] || [ "$neu" -gt 0 ]; then
        befund="BEFUND (Status $status, $neu neue Dateien in $funde, Protokoll $dir/$name/log)"
        gefunden=1
    fi
    zeile=$(printf '%-12s %6s s %12s Ausfuehrungen  %s' "$name" "$dauer" "${laeufe:-?}" "$befund")
    echo "$zeile"
    zusammenfassung="$zusammenfassung$zeile
"
done
echo "== Zusammenfassung (Korpora und Funde in $dir)"
printf '%s' "$zusammenfassung"
exit $gefunden
