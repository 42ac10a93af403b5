# wortsta against the classic word count pipeline.
T=$(daten text)
vergleiche "wortsta / tr|sort|uniq -c"  "$ZEBO wortsta $T stdout"  "tr -cs 'A-Za-z' '\\n' < $T | sort | uniq -c"
