#!/usr/bin/env bash
# run-transcript.sh STEM COMMAND...
# Feeds STEM.in to COMMAND and compares its standard output with STEM.out, its standard error
# with STEM.err (empty if absent) and its exit status with STEM.status; shows a diff on mismatch.
# With VARIANT=NAME in the environment (a run with a drawing: picture, frames or page), standard
# error is compared with STEM.NAME.err instead where there is one, @WORK@ in it standing for the
# run's directory: a graph too large for the frames or the page is told there.
# @WORK@ in an argument stands for a directory of this run's own, new and empty, removed after it.
# Output beyond four times the expected size (and 64 KiB) means a run that does not stop: it is
# cut off there, which ends the run at once, instead of filling the disk until the time-out.
set -u
stem=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cap=$((4 * $(wc -c <"$stem.out") + 65536))
command=("${@//@WORK@/$work}")
timeout 240 "${command[@]}" <"$stem.in" 2>"$work/err" | head -c "$((cap + 1))" >"$work/out"
status=${PIPESTATUS[0]}
if [ "$(wc -c <"$work/out")" -gt "$cap" ]; then
    echo "more than $cap bytes of output: the run does not stop"
    exit 1
fi

expected_err=/dev/null
[ -f "$stem.err" ] && expected_err=$stem.err
if [ -n "${VARIANT:-}" ] && [ -f "$stem.$VARIANT.err" ]; then
    sed "s|@WORK@|$work|g" "$stem.$VARIANT.err" >"$work/expected-err"
    expected_err=$work/expected-err
fi
expected_status=$(cat "$stem.status")
failed=0
if ! diff -u --label expected --label actual "$stem.out" "$work/out"; then
    echo "standard output differs (above)"
    failed=1
fi
if ! diff -u --label expected --label actual "$expected_err" "$work/err"; then
    echo "standard error differs (above)"
    failed=1
fi
if [ "$status" != "$expected_status" ]; then
    echo "exit status $status, expected $expected_status"
    failed=1
fi
exit $failed
