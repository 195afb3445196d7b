#!/usr/bin/env bash
# run-dev-full.sh PROGRAM INPUT
# Runs a whole session with standard output on /dev/full, where every write fails: the program
# must stop by itself, say so on standard error and end with status 1.
set -u
err=$(timeout 60 "$1" <"$2" 2>&1 >/dev/full)
status=$?
failed=0
if [ "$status" != 1 ]; then
    echo "exit status $status with output to /dev/full, expected 1"
    failed=1
fi
if [ "$err" != "graph-paths: cannot write standard output: No space left on device" ]; then
    echo "standard error: $err"
    failed=1
fi
exit $failed
