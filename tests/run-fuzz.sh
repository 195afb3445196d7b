#!/usr/bin/env bash
# run-fuzz.sh FUZZER SEEDS WORKDIR SECONDS [DICTIONARY]
# Runs the fuzz target for SECONDS over a fresh corpus grown from the inputs in SEEDS, with the
# words of DICTIONARY where one is given. Any crash, hang, leak or sanitizer report makes libFuzzer
# stop with a non-zero status, which fails the run; the input that caused it is left in WORKDIR.
set -eu
fuzzer=$(realpath "$1") seeds=$(realpath "$2") work=$3 seconds=$4
words=()
[ $# -lt 5 ] || words=("-dict=$(realpath "$5")")
rm -rf "$work/corpus"
mkdir -p "$work/corpus"
cp "$seeds"/*.in "$work/corpus/"
cd "$work"
exec "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
    -print_final_stats=1 "${words[@]}" corpus
