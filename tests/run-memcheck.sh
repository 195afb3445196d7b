#!/usr/bin/env bash
# run-memcheck.sh VALGRIND PROGRAM [ARGUMENT...]
# Runs PROGRAM under valgrind memcheck, where any error or leak of any kind, still-reachable
# blocks included, fails with status 125. Valgrind's own messages go to a log of their own, not
# to standard error, so that the program's standard error stays exactly its own (a valgrind that
# cannot read some debug information says so there, and that is no finding); the log is shown on
# standard error only when memcheck has found something.
set -u
valgrind=$1
shift
log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$valgrind" -q --log-file="$log" --error-exitcode=125 --leak-check=full --show-leak-kinds=all \
    --errors-for-leak-kinds=all "$@"
status=$?
if [ "$status" = 125 ]; then
    echo "memcheck found errors (valgrind's log):" >&2
    cat "$log" >&2
fi
exit "$status"
