#!/usr/bin/env bash
# bench/run.sh [PROGRAM]
# Sessions of growing size, each with three times as many random edges as vertices and as many
# queries as vertices, run with their output going to a pipe. For each size it prints the output
# lines, the program's write calls, its time per output line (best of seven runs) and its peak
# memory, beside the same output written by the floor program, which does one write call per
# line and nothing else. Needs two CPUs, strace, taskset and GNU time; builds the floor program
# with g++.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
program=${1:-$here/../build/graph-paths}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
g++ -std=c++17 -O2 -o "$work/floor" "$here/floor.cpp"

# A reproducible session of n vertices.
session() {
    awk -v n="$1" 'BEGIN {
        srand(n)
        print n
        for (i = 0; i < 3 * n; i++) print int(rand() * n), int(rand() * n)
        print "-1 -1"
        print 0
        for (i = 0; i < n; i++) print int(rand() * n)
    }'
}

# Wall-clock time of one run of the command, in nanoseconds.
run_time() {
    local start end
    start=$(date +%s%N)
    bash -c "$1" >/dev/null
    end=$(date +%s%N)
    echo $((end - start))
}

# Write calls of a program whose output goes to a pipe, counted by strace: PROGRAM ARG...
write_calls() {
    strace -c -e trace=write -o "$work/strace" "$@" | cat >/dev/null
    awk '$NF == "write" { print $4 }' "$work/strace"
}

printf '%8s %10s %12s %12s %12s %12s %12s %8s\n' vertices lines writes floor-writes \
    "ns/line" "floor-ns/ln" "peak-KB" ratio
for n in 100 200 400 800; do
    session "$n" >"$work/in"
    "$program" <"$work/in" >"$work/out" || true
    lines=$(wc -l <"$work/out")
    # The writer and the reader of the pipe each keep a CPU of their own: left to the scheduler,
    # they are sometimes put on one CPU and then take turns, which swamps what is measured.
    run="taskset -c 0 '$program' < '$work/in' | taskset -c 1 cat >/dev/null"
    floor="taskset -c 0 '$work/floor' '$work/out' | taskset -c 1 cat >/dev/null"
    # Best of seven, the program and the floor taking turns, so that a busy moment of the
    # machine weighs on both alike.
    t_program= t_floor=
    for _ in 1 2 3 4 5 6 7; do
        t=$(run_time "$run")
        if [ -z "$t_program" ] || [ "$t" -lt "$t_program" ]; then t_program=$t; fi
        t=$(run_time "$floor")
        if [ -z "$t_floor" ] || [ "$t" -lt "$t_floor" ]; then t_floor=$t; fi
    done
    peak=$( { /usr/bin/time -f %M "$program" <"$work/in" | cat >/dev/null; } 2>&1 | tail -n 1)
    writes=$(write_calls "$program" <"$work/in")
    floor_writes=$(write_calls "$work/floor" "$work/out")
    awk -v n="$n" -v l="$lines" -v w="$writes" -v fw="$floor_writes" -v tp="$t_program" \
        -v tf="$t_floor" -v m="$peak" 'BEGIN {
        printf "%8d %10d %12d %12d %12.1f %12.1f %12d %8.2f\n",
            n, l, w, fw, tp / l, tf / l, m, tp / tf
    }'
done
