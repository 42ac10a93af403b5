# trim: trailing blanks against sed.
T=$(daten text)
vergleiche "trim / sed"  "$ZEBO trim $T stdout"  "sed 's/ *\$//' $T"
