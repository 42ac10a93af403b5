#!/bin/sh
# Runs every bench/<module>.sh: zebo against the standard tool for the same job, same run.
# Usage: sh bench/run.sh [BUILD_DIR] [module ...]   (MB=100 RUNDEN=3 by default)
set -e
HIER=$(cd "$(dirname "$0")" && pwd)
BUILD=$(cd "${1:-build}" && pwd); shift || true
ZEBO="$BUILD/zebo"
DATEN="$HIER/daten"
export BUILD ZEBO DATEN
. "$HIER/lib.sh"
if [ $# -gt 0 ]; then liste="$*"; else liste=$(cd "$HIER" && ls *.sh | grep -v -e '^lib.sh$' -e '^run.sh$' | sed 's/\.sh$//'); fi
for m in $liste; do . "$HIER/$m.sh"; done
