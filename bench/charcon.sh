# charcon: a one-byte table against tr, CR LF removal against sed, Latin-1 to UTF-8 against iconv.
T=$(daten text)
vergleiche "charcon a=A / tr"          "$ZEBO charcon $T stdout ss=a=A"           "tr a A < $T"
vergleiche "charcon CRLF=LF / sed"  "$ZEBO charcon $T stdout 'ss=\\r\\n=\\n'"  "sed 's/\\r\$//' $T"
vergleiche "charcon latin15_utf8 / iconv" "$ZEBO charcon $T stdout typ=latin15_utf8" "iconv -f ISO-8859-15 -t UTF-8 $T"
