#!/usr/bin/env bash
# run-deb.sh CPACK DPKG_DEB BUILD_DIR
# Makes the Debian package from the build, unpacks it into an empty root and checks that it holds
# the program and its manual page under /usr, and that the program from there runs.
set -u
cpack=$1 dpkg_deb=$2 build=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/log" 2>&1; then
    cat "$work/log"
    exit 1
fi
packages=("$work"/package/*.deb)
if [ "${#packages[@]}" != 1 ] || [ ! -f "${packages[0]}" ]; then
    echo "expected one package, found: ${packages[*]}"
    exit 1
fi
"$dpkg_deb" -x "${packages[0]}" "$work/root" || exit 1
failed=0
contents=$(cd "$work/root" && find . -type f | sort)
expected=$(printf '%s\n' ./usr/bin/graph-paths ./usr/share/man/man1/graph-paths.1)
if [ "$contents" != "$expected" ]; then
    printf 'the package holds:\n%s\nexpected:\n%s\n' "$contents" "$expected"
    failed=1
fi
if [ "$("$dpkg_deb" -f "${packages[0]}" Package)" != graph-paths ]; then
    echo "the package is not named graph-paths"
    failed=1
fi
if ! printf '2\n0 1\n-1 -1\n0\n1\n' | "$work/root/usr/bin/graph-paths" |
    grep -qF "return): Yes there is a path from 0 to 1."; then
    echo "the packaged program did not answer"
    failed=1
fi
exit $failed
