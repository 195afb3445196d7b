#!/usr/bin/env bash
# bench/frames.sh [PROGRAM]
# The cost of --frames and --dfs-frames on the largest graph that gets frames
# (bench/largest-graph.awk): 200 vertices and 2000 edges, every vertex reached from the root 0,
# so 201 frames and 200. Runs the session with its output going to a pipe, without either and
# with each, ROUNDS times each (7 unless set), and prints the best CPU time (user and system) of
# each and their ratios, with the size of the frames. Needs GNU time.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "${1:-$here/../build/graph-paths}")
rounds=${ROUNDS:-7}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
awk -f "$here/largest-graph.awk" >"$work/in"

# The CPU time, in milliseconds, of one run: the arguments after the program's path.
cpu_ms() {
    rm -rf "$work/frames"
    /usr/bin/time -o "$work/time" -f '%U %S' "$program" "$@" <"$work/in" | cat >/dev/null
    awk '{ printf "%d\n", ($1 + $2) * 1000 }' "$work/time"
}

best_plain= best_frames= best_depth=
for _ in $(seq "$rounds"); do
    plain=$(cpu_ms)
    depth=$(cpu_ms --dfs-frames "$work/frames")
    depthCount=$(ls "$work/frames" | wc -l)
    depthBytes=$(cat "$work/frames"/* | wc -c)
    frames=$(cpu_ms --frames "$work/frames")
    if [ -z "$best_plain" ] || [ "$plain" -lt "$best_plain" ]; then best_plain=$plain; fi
    if [ -z "$best_frames" ] || [ "$frames" -lt "$best_frames" ]; then best_frames=$frames; fi
    if [ -z "$best_depth" ] || [ "$depth" -lt "$best_depth" ]; then best_depth=$depth; fi
done
count=$(ls "$work/frames" | wc -l)
bytes=$(cat "$work/frames"/* | wc -c)
ratio() { awk -v f="$1" -v p="$best_plain" 'BEGIN { printf "%.3f", f / p }'; }
echo "200 vertices, 2000 edges: $count frames, $bytes bytes; $depthCount depth-first frames," \
    "$depthBytes bytes"
echo "CPU time, best of $rounds: ${best_plain} ms without frames, ${best_frames} ms with" \
    "--frames (ratio $(ratio "$best_frames")), ${best_depth} ms with --dfs-frames" \
    "(ratio $(ratio "$best_depth"))"
