#!/usr/bin/env bash
# run-same-page.sh PROGRAM PAGE_INC EXPECTED
# The page that this build writes for the README's ring, against the one every build must write:
# laid out by a stand-in Graphviz that keeps the drawing it is given and answers a fixed SVG, so
# that nothing but the program's own code makes what differs. What the program puts into the
# page's template (PAGE_INC, this build's page.inc), and the drawing it gave Graphviz, must be
# EXPECTED to the byte; the template itself must stand around them unchanged. The browser tests
# that read the page run in one build only; this is what lets them.
set -euo pipefail
program=$1 template=$2 expected=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
for name in dot neato; do
    printf '#!/bin/sh\ncat >"%s/%s.gv"\necho "<svg viewBox=\\"0 0 10 10\\"><g id=\\"%s\\"/></svg>"\n' \
        "$work" "$name" "$name" >"$work/bin/$name"
    chmod +x "$work/bin/$name"
done
printf '8\n0 1\n1 2\n2 3\n3 4\n4 5\n0 5\n1 4\n6 7\n-1 -1\n0\n' |
    PATH="$work/bin:$PATH" "$program" --html "$work/page.html" >/dev/null
# The template's bytes, from the C array of page.inc; the page split at its places.
python3 - "$template" "$work/page.html" "$work/dot.gv" "$work/neato.gv" >"$work/got" <<'PY'
import re, sys
array = open(sys.argv[1], encoding="ascii").read()
template = bytes(int(x, 16) for x in re.findall(r"'\\x([0-9a-f]{2})'", array)).decode("utf-8")
page = open(sys.argv[2], encoding="utf-8").read()
pieces = re.split(r"<!--@([A-Z]+)@-->", template)
at = 0
for k in range(0, len(pieces), 2):
    text = pieces[k]
    found = page.find(text, at) if k > 0 else (0 if page.startswith(text) else -1)
    if found < 0 or (k == len(pieces) - 1 and not page.endswith(text)):
        sys.exit("the template does not stand around what the program filled in")
    if k > 0:
        print("==== %s\n%s" % (pieces[k - 1], page[at:found]))
    at = found + len(text)
for name in sys.argv[3:]:
    print("==== drawing given to %s\n%s" % (name.rsplit("/", 1)[1], open(name).read()), end="")
PY
if ! diff -u --label expected --label actual "$expected" "$work/got"; then
    echo "the page differs from the one every build writes (above)"
    exit 1
fi
