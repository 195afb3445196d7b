#!/usr/bin/env bash
# bench/scale.sh [PROGRAM]
# The largest graph the program accepts: 10000000 vertices, no edges, the root 0 and one query.
# Prints the wall-clock time, the peak memory and the size of the output, which goes to a pipe.
# Needs GNU time.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
program=${1:-$here/../build/graph-paths}
report=$(mktemp)
trap 'rm -f "$report"' EXIT
bytes=$(printf '10000000\n-1 -1\n0\n9999999\n' |
    /usr/bin/time -o "$report" -f '%e %M %x' "$program" | wc -c)
read -r seconds peak_kb status <"$report"
echo "vertices 10000000: ${seconds} s, peak memory $((peak_kb / 1024)) MiB," \
    "output ${bytes} bytes, exit status ${status}"
