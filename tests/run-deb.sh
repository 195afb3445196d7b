#!/usr/bin/env bash
# run-deb.sh CPACK LINTIAN BUILD_DIR
# Makes the Debian package from the build, unpacks it into an empty root and checks that it holds
# the program, its manual page, its copyright and its changelog under /usr, recommends graphviz,
# that lintian finds
# nothing to say, that the program from there runs, and that a second package made from the same
# build with SOURCE_DATE_EPOCH set is the same to the byte.
set -u
cpack=$1 lintian=$2 build=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SOURCE_DATE_EPOCH=1766275200
package() {
    if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/$1" >"$work/log" 2>&1; then
        cat "$work/log"
        exit 1
    fi
    packages=("$work/$1"/*.deb)
    if [ "${#packages[@]}" != 1 ] || [ ! -f "${packages[0]}" ]; then
        echo "expected one package, found: ${packages[*]}"
        exit 1
    fi
}
package first
deb=${packages[0]}
dpkg-deb -x "$deb" "$work/root" || exit 1
failed=0
contents=$(cd "$work/root" && find . -type f | sort)
expected=$(printf '%s\n' ./usr/bin/graph-paths ./usr/share/doc/graph-paths/changelog.gz \
    ./usr/share/doc/graph-paths/copyright ./usr/share/man/man1/graph-paths.1.gz)
if [ "$contents" != "$expected" ]; then
    printf 'the package holds:\n%s\nexpected:\n%s\n' "$contents" "$expected"
    failed=1
fi
if [ "$(dpkg-deb -f "$deb" Package)" != graph-paths ]; then
    echo "the package is not named graph-paths"
    failed=1
fi
if [ "$(dpkg-deb -f "$deb" Recommends)" != graphviz ]; then
    echo "the package does not recommend graphviz, which the drawings and the page need"
    failed=1
fi
# Everything lintian reports, errors, warnings and notes alike, is a finding.
findings=$("$lintian" --fail-on error,warning,info --tag-display-limit 0 "$deb" 2>&1 |
    grep -v '^running with root privileges is not recommended!$')
if [ -n "$findings" ]; then
    printf 'lintian:\n%s\n' "$findings"
    failed=1
fi
if ! printf '2\n0 1\n-1 -1\n0\n1\n' | "$work/root/usr/bin/graph-paths" |
    grep -qF "return): Yes there is a path from 0 to 1."; then
    echo "the packaged program did not answer"
    failed=1
fi
package second
if ! cmp "$deb" "${packages[0]}"; then
    echo "two packages of the same build differ"
    failed=1
fi
exit $failed
