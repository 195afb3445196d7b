#!/usr/bin/env bash
# bench/page.sh [PROGRAM]
# The cost of --html on the largest graph that gets a page (bench/largest-graph.awk): 200
# vertices and 2000 edges, every vertex reached from the root 0, so 201 steps. Runs the session
# with its output going to a pipe, with and without --html, ROUNDS times each (7 unless set),
# and prints the best CPU time (user and system, the program's and Graphviz's, which it waits
# for) and the best elapsed time of each, their ratios, and the size of the page. Needs GNU time
# and Graphviz.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "${1:-$here/../build/graph-paths}")
rounds=${ROUNDS:-7}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
awk -f "$here/largest-graph.awk" >"$work/in"

# The CPU time and the elapsed time, in milliseconds, of one run: the arguments after the
# program's path.
times_ms() {
    /usr/bin/time -o "$work/time" -f '%U %S %e' "$program" "$@" <"$work/in" | cat >/dev/null
    awk '{ printf "%d %d\n", ($1 + $2) * 1000, $3 * 1000 }' "$work/time"
}

best() { # best of the two numbers given, the second empty at first
    if [ -z "$2" ] || [ "$1" -lt "$2" ]; then echo "$1"; else echo "$2"; fi
}
plain_cpu= plain_wall= page_cpu= page_wall=
for _ in $(seq "$rounds"); do
    read -r cpu wall < <(times_ms)
    plain_cpu=$(best "$cpu" "$plain_cpu") plain_wall=$(best "$wall" "$plain_wall")
    read -r cpu wall < <(times_ms --html "$work/page.html")
    page_cpu=$(best "$cpu" "$page_cpu") page_wall=$(best "$wall" "$page_wall")
done
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
echo "200 vertices, 2000 edges: a page of $(wc -c <"$work/page.html") bytes"
echo "CPU time, best of $rounds: ${plain_cpu} ms without --html, ${page_cpu} ms with it," \
    "ratio $(ratio "$page_cpu" "$plain_cpu")"
echo "elapsed, best of $rounds: ${plain_wall} ms without --html, ${page_wall} ms with it," \
    "ratio $(ratio "$page_wall" "$plain_wall")"
