#!/usr/bin/env bash
# tests/run-all.sh
# Builds and runs every test: the release build with its whole suite (transcripts, each also
# under valgrind memcheck, unit and dialogue tests, the terminal session, install and manual
# page), the same suite built with AddressSanitizer and UndefinedBehaviorSanitizer, and a
# minute of fuzzing under the sanitizers. Each is one CMake workflow preset, also run alone.
set -euo pipefail
cd "$(dirname "$0")/.."
log=$(mktemp)
trap 'rm -f "$log"' EXIT
passed=0
for preset in default sanitize fuzz; do
    echo "==== cmake --workflow --preset $preset"
    start=$(date +%s)
    cmake --workflow --preset "$preset" 2>&1 | tee "$log"
    # ctest closes with "N% tests passed, F tests failed out of T".
    total=$(sed -n 's/.* tests failed out of \([0-9]*\)$/\1/p' "$log" | tail -n 1)
    passed=$((passed + total))
    echo "==== $preset: $total tests passed in $(($(date +%s) - start)) s"
done
echo "tests: $passed passed, 0 failed"
