#!/usr/bin/env bash
# The Debian package: CPack builds it from the build folder; unpacked into a temporary root it
# holds the executable, the man page, the completion and the copyright file, declares the
# libraries zebo loads as dependencies, and its zebo runs.
#   paket.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fehler=0
cpack -G DEB -B "$tmp/paket" --config "$build/CPackConfig.cmake" >"$tmp/cpack.log" 2>&1 ||
    { cat "$tmp/cpack.log"; exit 1; }
deb=$(ls "$tmp"/paket/*.deb)
abh=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libssl3 libasound2; do
    grep -q "$lib" <<<"$abh" || { echo "Depends ohne $lib: $abh"; fehler=1; }
done
# The C++ runtime and RE2 are linked in: the executable needs neither at run time.
if ldd "$build/zebo" | grep -E 'libstdc\+\+|libre2'; then
    echo "zebo laedt eine Bibliothek, die eingebunden sein sollte"; fehler=1
fi
dpkg -x "$deb" "$tmp/root"
for f in usr/bin/zebo usr/share/man/man1/zebo.1 usr/share/bash-completion/completions/zebo \
         usr/share/doc/zebo/copyright; do
    [ -s "$tmp/root/$f" ] || { echo "fehlt im Paket: $f"; fehler=1; }
done
version=$("$tmp/root/usr/bin/zebo" --version)
case $version in "zebo $(dpkg-deb -f "$deb" Version)"*) ;; *)
    echo "--version: $version, Paket: $(dpkg-deb -f "$deb" Version)"; fehler=1 ;; esac
[ "$fehler" = 0 ] && echo "Paket in Ordnung: $(basename "$deb")"
exit "$fehler"
