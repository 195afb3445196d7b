#!/usr/bin/env bash
# run-dev-full.sh PROGRAM INPUT
# Runs a whole session with standard output on /dev/full, where every write fails: the program
# must stop by itself and end with status 1.
set -u
timeout 60 "$1" <"$2" >/dev/full
status=$?
if [ "$status" != 1 ]; then
    echo "exit status $status with output to /dev/full, expected 1"
    exit 1
fi
