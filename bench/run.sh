#!/usr/bin/env bash
# bench/run.sh [PROGRAM]
# Sessions of growing size, each with three times as many random edges as vertices and as many
# queries as vertices, run with their output going to a pipe, beside the floor program, which
# writes the same output with one write call per line and does nothing else. For each size it
# prints the output lines, the write calls of both, the user-space instructions per output line
# (counted by callgrind, which gives the same count on every run), the time per line of both
# (best of 11 runs), the peak memory, and the ratio of the times: the median over ROUNDS rounds
# of best-of-11 (ROUNDS=7 unless set). Then the same for a 5-vertex session, where the time is
# per run rather than per line. Needs two CPUs, strace, valgrind, taskset and GNU time; builds
# the floor program with g++.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "${1:-$here/../build/graph-paths}")
rounds=${ROUNDS:-7}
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

# The best of 11 wall-clock times, in nanoseconds, of the pipeline in $1, run in this shell so
# that no extra shell is timed. The writer and the reader of the pipe each keep a CPU of their
# own: left to the scheduler, they are sometimes put on one CPU and take turns.
best_of_11() {
    local best= start end t
    for _ in 1 2 3 4 5 6 7 8 9 10 11; do
        start=${EPOCHREALTIME/./}
        eval "$1"
        end=${EPOCHREALTIME/./}
        t=$(((end - start) * 1000))
        if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
    done
    echo "$best"
}

# Write calls of a program whose output goes to a pipe, counted by strace: PROGRAM ARG...
write_calls() {
    strace -c -e trace=write -o "$work/strace" "$@" | cat >/dev/null
    awk '$NF == "write" { print $4 }' "$work/strace"
}

# User-space instructions of one run of the program on the input file.
instructions() {
    valgrind --tool=callgrind --callgrind-out-file="$work/callgrind" "$program" <"$1" \
        >/dev/null 2>"$work/callgrind.log" || true
    sed -n 's/^summary: //p' "$work/callgrind"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

printf '%8s %9s %9s %9s %8s %9s %9s %8s %7s %s\n' vertices lines writes floor-wr "instr/ln" \
    "ns/line" "floor-ns" "peak-KB" ratio "(rounds)"
for n in 100 200 300 400 800 5; do
    session "$n" >"$work/in"
    "$program" <"$work/in" >"$work/out" || true
    lines=$(wc -l <"$work/out")
    run="taskset -c 0 '$program' <'$work/in' | taskset -c 1 cat >/dev/null"
    floor="taskset -c 0 '$work/floor' '$work/out' | taskset -c 1 cat >/dev/null"
    # Each round measures the program and the floor back to back, so that a busy moment of the
    # machine weighs on both alike.
    ratios=() t_program= t_floor=
    for _ in $(seq "$rounds"); do
        tp=$(best_of_11 "$run")
        tf=$(best_of_11 "$floor")
        ratios+=("$(awk -v p="$tp" -v f="$tf" 'BEGIN { printf "%.3f", p / f }')")
        if [ -z "$t_program" ] || [ "$tp" -lt "$t_program" ]; then t_program=$tp; fi
        if [ -z "$t_floor" ] || [ "$tf" -lt "$t_floor" ]; then t_floor=$tf; fi
    done
    ratio=$(printf '%s\n' "${ratios[@]}" | median)
    peak=$( { /usr/bin/time -f %M "$program" <"$work/in" | cat >/dev/null; } 2>&1 | tail -n 1)
    writes=$(write_calls "$program" <"$work/in")
    floor_writes=$(write_calls "$work/floor" "$work/out")
    count=$(instructions "$work/in")
    # The small session is measured per run: its lines are too few to spread the start-up over.
    per=$lines
    [ "$n" -gt 5 ] || per=1
    awk -v n="$n" -v l="$lines" -v w="$writes" -v fw="$floor_writes" -v c="$count" \
        -v tp="$t_program" -v tf="$t_floor" -v p="$per" -v m="$peak" -v r="$ratio" \
        -v all="${ratios[*]}" 'BEGIN {
        printf "%8d %9d %9d %9d %8.0f %9.1f %9.1f %8d %7.2f (%s)\n",
            n, l, w, fw, c / l, tp / p, tf / p, m, r, all
    }'
done
echo "(the 5-vertex row gives ns per run, not per line)"
