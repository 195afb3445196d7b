#!/usr/bin/env bash
# update-transcripts.sh PROGRAM
# Writes each transcript's expected output anew from what PROGRAM does with its input:
# tests/transcripts/NAME.out, NAME.err (kept only where the run wrote to standard error) and
# NAME.status. For a change to a text of the dialogue: run it, then read `git diff` line by line,
# since whatever the program now prints becomes what every later run must print. The texts that a
# drawing adds to standard error (NAME.frames.err, NAME.page.err) are left to be edited by hand.
set -eu
program=$(realpath "$1")
cd "$(dirname "$0")/transcripts"
for input in *.in; do
    stem=${input%.in}
    status=0
    "$program" <"$input" >"$stem.out" 2>"$stem.err" || status=$?
    echo "$status" >"$stem.status"
    [ -s "$stem.err" ] || rm -f "$stem.err"
done
