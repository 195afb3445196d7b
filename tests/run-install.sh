#!/usr/bin/env bash
# run-install.sh CMAKE BUILD_DIR
# Installs the build under a fresh prefix and checks that the program and its manual page land
# where a user looks for them: with the prefix's bin on PATH, as the README says, the program
# runs by its name and man finds its page.
set -u
cmake=$1 build=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" >/dev/null || exit 1
failed=0
for file in bin/graph-paths share/man/man1/graph-paths.1 share/doc/graph-paths/copyright \
    share/doc/graph-paths/changelog; do
    if [ ! -f "$prefix/$file" ]; then
        echo "not installed: $file"
        failed=1
    fi
done
export PATH="$prefix/bin:$PATH"
unset MANPATH
if ! printf '2\n0 1\n-1 -1\n0\n1\n' | graph-paths | grep -qF "return): Yes there is a path from 0 to 1."; then
    echo "the installed program did not answer"
    failed=1
fi
page=$(man -w graph-paths 2>&1)
if [ "$page" != "$prefix/share/man/man1/graph-paths.1" ]; then
    echo "man -w graph-paths: $page"
    failed=1
fi
exit $failed
