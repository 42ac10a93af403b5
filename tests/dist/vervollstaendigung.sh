#!/usr/bin/env bash
# The bash completion, sourced into bash and called as bash calls it: each case gives the line
# up to the cursor and the words bash splits it into (bash also splits at = and &), and the
# completions expected, in any order. Runs in an empty folder with one file, daten.txt.
#   vervollstaendigung.sh BUILD_DIR
set -uo pipefail
datei=$(cd "$1" && pwd)/generiert/zebo.bash
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp" && : >daten.txt
# shellcheck disable=SC1090
source "$datei"
fehler=0
fall() {  # fall LINE EXPECTED WORD... : the words of LINE as bash splits them
    local zeile=$1 erwartet=$2
    shift 2
    COMP_LINE=$zeile
    COMP_POINT=${#zeile}
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    COMPREPLY=()
    _zebo zebo "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]:-}"
    local ist soll
    ist=$(printf '%s\n' "${COMPREPLY[@]}" | grep -v '^$' | sort | tr '\n' ' ')
    soll=$(printf '%s\n' $erwartet | grep -v '^$' | sort | tr '\n' ' ')
    if [ "$ist" != "$soll" ]; then
        echo "'$zeile': erwartet [$soll], erhalten [$ist]"
        fehler=1
    fi
}
fall "zebo rec" "reca recapis recsort recsel reccon recsta recvgl"  zebo rec
fall "zebo ti" "titsort titsel"                                     zebo ti
fall "zebo a" "addsub ansi2utf"                                    zebo a
fall "zebo utf8" "utf8sta"                                          zebo utf8
fall "zebo -" "-h -H --help --version"                              zebo -
fall "zebo charcon x y t" "typ="                                    zebo charcon x y t
fall "zebo charcon x y i" "io= invers="                             zebo charcon x y i
fall "zebo charcon d" "daten.txt"                                   zebo charcon d
fall "zebo charcon x y -" "-h -H"                                   zebo charcon x y -
# After "typ=" the values of the command line's table; bash's current word is then "=" or
# the part after it, and the completions replace just that word.
fall "zebo charcon x y typ=" "=dos2win =win2dos =utf2dos =utf2win =utf2iso =dos2utf =win2utf =iso2utf =trim =latin15_utf8 =test" \
     zebo charcon x y typ =
fall "zebo charcon x y typ=l" "latin15_utf8"                        zebo charcon x y typ = l
fall "zebo charcon x y typ=utf2" "utf2dos utf2win utf2iso"          zebo charcon x y typ = utf2
fall "zebo charcon ein=d" "daten.txt"                               zebo charcon ein = d
fall "zebo charcon x y ss=" ""                                      zebo charcon x y ss =
fall "zebo recsort a b // t" ""                                     zebo recsort a b // t
[ "$fehler" = 0 ] && echo "Vervollstaendigung in Ordnung"
exit "$fehler"
