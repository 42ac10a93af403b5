#!/usr/bin/env bash
# The source folders form layers that only point down:
#   base  <-  reca, modules  <-  frontend  <-  main.cpp
# and inside reca the engines of reca/dienste stand below the interpreter.
# Every project include of a file is checked against the folders its layer may use; one include
# root cannot stop an upward include by itself, this does.
set -u
src="${1:-$(dirname "$0")/../src}"
fehler=0
erlaubt() {
    case "$1" in
        base) echo "base" ;;
        reca) echo "base reca" ;;
        modules) echo "base modules" ;;
        frontend) echo "base reca modules frontend" ;;
        main) echo "base frontend" ;;
    esac
}
while IFS= read -r datei; do
    rel="${datei#"$src"/}"
    schicht="${rel%%/*}"
    [ "$rel" = main.cpp ] && schicht=main
    ok=" $(erlaubt "$schicht") "
    if [ "$ok" = "  " ]; then
        echo "unbekannte Schicht: $rel"
        fehler=1
        continue
    fi
    while IFS= read -r ziel; do
        ordner="${ziel%%/*}"
        case "$ok" in
            *" $ordner "*) ;;
            *) echo "$rel bindet $ziel ein: $schicht darf nur auf ($(erlaubt "$schicht")) zeigen"
               fehler=1 ;;
        esac
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\/[^"]*\)".*/\1/p' "$datei")
done < <(find "$src" -name '*.cpp' -o -name '*.h' | sort)
# The engines under reca/dienste work without the interpreter: besides base they use the value
# types and each other, never the interpreter's records.
while IFS= read -r datei; do
    while IFS= read -r ziel; do
        case "$ziel" in
            base/*|reca/dienste/*|reca/wert.h) ;;
            *) echo "${datei#"$src"/} bindet $ziel ein: reca/dienste arbeitet ohne den Interpreter"
               fehler=1 ;;
        esac
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\/[^"]*\)".*/\1/p' "$datei")
done < <(find "$src/reca/dienste" -name '*.cpp' -o -name '*.h' | sort)
[ "$fehler" = 0 ] && echo "Schichten in Ordnung"
exit "$fehler"
