#!/usr/bin/env bash
# bench/drawing.sh [BUILD]
# Times the filter of what Graphviz draws and the page's writer over hostile and large drawings
# (bench/drawing.cpp), built with g++ -O2 against BUILD's page.inc and looks.inc (build/ unless
# given).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-$here/../build}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
g++ -std=c++17 -O2 -I"$build" -o "$work/drawing" "$here/drawing.cpp"
"$work/drawing"
