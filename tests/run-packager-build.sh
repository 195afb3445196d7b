#!/usr/bin/env bash
# tests/run-packager-build.sh COMPILER
# The tree built as a Debian packager builds it (tests/packager-options.sh: CMAKE_BUILD_TYPE=None
# and the hardening flags of dpkg-buildflags), with the C++ compiler COMPILER (g++ or clang++).
# Everything is built, tests included, with warnings as errors as in every build of ours; the
# suite then runs, but for the tests labelled once (the page's, the README's, the terminal's and
# the install's, run in the default build), and the tree is installed and packaged.
set -euo pipefail
cd "$(dirname "$0")/.."
compiler=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source tests/packager-options.sh

cmake -S . -B "$work/build" "${packager_options[@]}" -DCMAKE_CXX_COMPILER="$compiler" \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DGRAPH_PATHS_ALL_TESTS=ON
jobs=${CTEST_PARALLEL_LEVEL:-$(nproc)}
cmake --build "$work/build" --parallel "$jobs"
ctest --test-dir "$work/build" --parallel "$jobs" --output-on-failure --no-tests=error \
    --label-exclude '^once$'
DESTDIR="$work/staged" cmake --install "$work/build"
(cd "$work/build" && cpack -G DEB)
