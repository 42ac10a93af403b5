# Start-up: people call zebo once per file in shell loops. 300 calls of a run with nothing to
# do (charcon on an empty input) against 300 starts of mawk; the ratio should stay below 2.
vergleiche "start, 300 Aufrufe / mawk" \
    "i=0; while [ \$i -lt 300 ]; do $ZEBO charcon /dev/null /dev/null ss=a=b; i=\$((i+1)); done" \
    "i=0; while [ \$i -lt 300 ]; do mawk 'BEGIN{}'; i=\$((i+1)); done"
