#!/usr/bin/env bash
# tests/run-all.sh
# Builds and runs every test: the release build with its whole suite (transcripts, each also
# under valgrind memcheck, unit, dialogue and process tests, the terminal session, install, the
# Debian package and the manual page), the same suite built with AddressSanitizer and
# UndefinedBehaviorSanitizer, again built with clang++ against libc++, and a minute of fuzzing
# under the sanitizers. Each is one CMake workflow preset, also run alone. No test is left out:
# a missing tool stops it at once.
set -euo pipefail
cd "$(dirname "$0")/.."

# Each tool the tests need, with the Debian package that brings it.
missing=
need() { command -v "$1" >/dev/null 2>&1 || missing="$missing $2"; }
need g++ g++
need clang++ clang
need cmake cmake
need valgrind valgrind
need tmux tmux
need groff groff-base
need man man-db
need dpkg-deb dpkg
# GoogleTest's header, and its sources for the libc++ build.
[ -f /usr/include/gtest/gtest.h ] && [ -f /usr/src/googletest/CMakeLists.txt ] ||
    missing="$missing libgtest-dev"
# libc++ and its ABI library, for the build against another C++ library than the system's.
if command -v clang++ >/dev/null 2>&1 &&
    ! echo '#include <iostream>
int main() { std::cout << 1; }' | clang++ -x c++ -stdlib=libc++ -o /dev/null - >/dev/null 2>&1; then
    missing="$missing libc++-dev libc++abi-dev"
fi
# clang's libFuzzer and sanitizer runtimes.
if command -v clang++ >/dev/null 2>&1 &&
    ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, long) { return 0; }' |
    clang++ -x c++ -fsanitize=fuzzer,address -o /dev/null - >/dev/null 2>&1; then
    missing="$missing libclang-rt-14-dev"
fi
if [ -n "$missing" ]; then
    echo "tests/run-all.sh: missing Debian packages:$missing" >&2
    exit 1
fi

log=$(mktemp)
trap 'rm -f "$log"' EXIT
passed=0 skipped=0
for preset in default sanitize libcxx fuzz; do
    echo "==== cmake --workflow --preset $preset"
    start=$(date +%s)
    cmake --workflow --preset "$preset" 2>&1 | tee "$log"
    # ctest closes with "N% tests passed, F tests failed out of T", and lists the tests that
    # skipped themselves (the memory limit in the sanitizer build) as "(Skipped)".
    total=$(sed -n 's/.* tests failed out of \([0-9]*\)$/\1/p' "$log" | tail -n 1)
    skips=$(grep -c '(Skipped)$' "$log" || true)
    passed=$((passed + total - skips))
    skipped=$((skipped + skips))
    echo "==== $preset: $((total - skips)) tests passed, $skips skipped, in $(($(date +%s) - start)) s"
done
echo "tests: $passed passed, 0 failed, $skipped skipped"
