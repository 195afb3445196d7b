#!/usr/bin/env bash
# tests/run-all.sh
# Builds and runs every test: the release build with its whole suite (transcripts, each also
# under valgrind memcheck, unit, dialogue and process tests, the drawings read back by Graphviz,
# the page in headless Chromium, the README's recipe, the terminal session, install, the Debian
# package and the manual page), the same suite built with AddressSanitizer and
# UndefinedBehaviorSanitizer, again built with clang++ against libc++, and a minute of fuzzing
# under the sanitizers; each is one CMake workflow preset, also run alone. Then the tree built
# as a Debian packager builds it, with g++ and with clang++, each with its suite, and the checks
# of how the tree builds for users and packagers. No test is left out: a missing tool stops it
# at once.
set -euo pipefail
cd "$(dirname "$0")/.."

# Each tool the tests need, with the Debian package that brings it.
missing=
need() { command -v "$1" >/dev/null 2>&1 || missing="$missing $2"; }
need g++ g++
need clang++ clang
need cmake cmake
need git git
need valgrind valgrind
need tmux tmux
need groff groff-base
need man man-db
need dpkg-buildflags dpkg-dev
need dpkg-shlibdeps dpkg-dev
need lintian lintian
need dot graphviz
need gvpr graphviz
need gifsicle gifsicle
need ps procps
need setfacl acl
need chromium chromium
need chromedriver chromium-driver
need node nodejs
need npm nodejs
need firefox-esr firefox-esr
# Selenium, for the browser tests, in Debian's own Python or the one on PATH.
/usr/bin/python3 -c 'import selenium' >/dev/null 2>&1 || python3 -c 'import selenium' >/dev/null 2>&1 ||
    missing="$missing python3-selenium"
# GoogleTest's header, and its sources for the libc++ build.
[ -f /usr/include/gtest/gtest.h ] && [ -f /usr/src/googletest/CMakeLists.txt ] ||
    missing="$missing libgtest-dev"
if command -v clang++ >/dev/null 2>&1; then
    # clang's libFuzzer and sanitizer runtimes.
    echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, long) { return 0; }' |
        clang++ -x c++ -fsanitize=fuzzer,address -o /dev/null - >/dev/null 2>&1 ||
        missing="$missing libclang-rt-dev"
    # libc++ and its ABI library, for the build against another C++ library than the system's.
    printf '#include <iostream>\nint main() { std::cout << 1; }\n' |
        clang++ -x c++ -stdlib=libc++ -o /dev/null - >/dev/null 2>&1 ||
        missing="$missing libc++-dev libc++abi-dev"
fi
if [ -n "$missing" ]; then
    echo "tests/run-all.sh: missing Debian packages:$(printf '%s\n' $missing | sort -u | tr '\n' ' ')" >&2
    exit 1
fi

# As many compilers and tests at once as the machine has cores, unless the caller says otherwise;
# the browser tests still run one at a time (their resource lock).
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}
log=$(mktemp)
trap 'rm -f "$log"' EXIT
passed=0 skipped=0
# Runs a part, named by its first argument, and adds up its tests: those ctest counts, and the
# checks that print "ok: ...".
part() {
    local name=$1 start total skips checks
    shift
    echo "==== $name"
    start=$(date +%s)
    "$@" 2>&1 | tee "$log"
    # ctest closes with "N% tests passed, F tests failed out of T", and lists the tests that
    # skipped themselves (the memory and stack limits in the sanitizer build) as "(Skipped)".
    total=$(sed -n 's/.* tests failed out of \([0-9]*\)$/\1/p' "$log" | tail -n 1)
    skips=$(grep -c '(Skipped)$' "$log" || true)
    checks=$(grep -c '^ok: ' "$log" || true)
    total=$((${total:-0} + checks))
    passed=$((passed + total - skips))
    skipped=$((skipped + skips))
    echo "==== $name: $((total - skips)) tests passed, $skips skipped, in $(($(date +%s) - start)) s"
}
for preset in default sanitize libcxx fuzz; do
    part "cmake --workflow --preset $preset" cmake --workflow --preset "$preset"
done
for compiler in g++ clang++; do
    part "packager's build with $compiler" bash tests/run-packager-build.sh "$compiler"
done
part "build checks" bash tests/run-build-checks.sh
echo "tests: $passed passed, 0 failed, $skipped skipped"
