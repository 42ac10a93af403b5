#!/usr/bin/env bash
# cmake --install puts the executable, the man page and the bash completion under the prefix,
# and under DESTDIR when that is set; the installed zebo runs.
#   installation.sh BUILD_DIR
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fehler=0
pruefe() {  # pruefe ROOT: the three files and the copyright below ROOT
    for f in bin/zebo share/man/man1/zebo.1 share/bash-completion/completions/zebo \
             share/doc/zebo/copyright; do
        if [ ! -s "$1/$f" ]; then echo "fehlt: $1/$f"; fehler=1; fi
    done
}
cmake --install "$build" --prefix "$tmp/p" >/dev/null
pruefe "$tmp/p"
[ -x "$tmp/p/bin/zebo" ] || { echo "nicht ausfuehrbar: $tmp/p/bin/zebo"; fehler=1; }
version=$("$tmp/p/bin/zebo" --version)
case $version in "zebo "[0-9]*) ;; *) echo "--version: $version"; fehler=1 ;; esac
grep -q "Permission is hereby granted" "$tmp/p/share/doc/zebo/copyright" || fehler=1

DESTDIR="$tmp/ziel" cmake --install "$build" --prefix /opt/zebo >/dev/null
pruefe "$tmp/ziel/opt/zebo"
[ "$fehler" = 0 ] && echo "Installation in Ordnung"
exit "$fehler"
