#!/usr/bin/env bash
# tests/run-build-checks.sh
# How the tree builds for those who are not its developers, checked on a copy of the tracked
# files (made a git repository of its own) with a warning planted in the program:
# - a plain build and a packager's build warn and succeed; a preset's build fails on the warning,
#   and succeeds with --compile-no-warning-as-error;
# - building the tests does not run them (a cross build could not), and there are no dashboard
#   targets;
# - the C++ standard asked for is the one used, and one before C++17 is refused;
# - a build tree of any name is ignored by git, and the source archive holds exactly the tracked
#   files, in one .tar.gz;
# - the CMake the README names is the one the build asks for, the presets ask for no later one,
#   nor does any script of the build; where this machine's CMake is that one, every build here is
#   one with the oldest CMake the README names.
# Each check prints "ok: WHAT"; the first that fails stops the run.
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
log=$work/log
fail() {
    echo "build check failed: $1" >&2
    tail -n 30 "$log" >&2
    exit 1
}
ok() { echo "ok: $1"; }

tree=$work/tree
mkdir "$tree"
git ls-files -z | xargs -0 cp --parents -t "$tree"
(cd "$tree" && git init -q && git add -A &&
    git -c user.name=check -c user.email=check@invalid commit -qm tree)
printf '\nstatic int plantedWarning;\n' >>"$tree/main.cpp"
warning='plantedWarning'

# A build tree named as nobody would guess, in the tree itself; tests built, never run by the
# build: the emulator that would run them fails.
plain=$tree/b2
cmake -S "$tree" -B "$plain" -DCMAKE_CROSSCOMPILING_EMULATOR=/bin/false >"$log" 2>&1 ||
    fail "plain configure"
cmake --build "$plain" --parallel "${CTEST_PARALLEL_LEVEL:-$(nproc)}" --target graph-paths unit_tests >"$log" 2>&1 ||
    fail "a plain build stops at a warning, or runs the tests it builds"
grep -q "$warning" "$log" || fail "a plain build shows no warning"
ok "a plain build warns and goes on; building the tests does not run them"

if cmake --build "$plain" --target help | grep -qE 'Experimental|Nightly|Continuous'; then
    fail "dashboard targets"
fi
ok "no dashboard targets"

[ -z "$(git -C "$tree" status --porcelain --untracked-files=all -- b2)" ] ||
    fail "git sees the build tree b2"
ok "git ignores a build tree of any name"

echo untracked >"$tree/notes.txt"
cmake --build "$plain" --target package_source >"$log" 2>&1 || fail "package_source"
archives=$(cd "$plain" && ls graph-paths-*.tar* graph-paths-*.zip 2>/dev/null || true)
[ "$archives" = "graph-paths-1.0.0.tar.gz" ] || fail "source archives: $archives"
tar -tzf "$plain/$archives" | sed -n 's|^graph-paths-1\.0\.0/||p' | grep -v '/$' | sort \
    >"$work/archived"
git -C "$tree" ls-files | sort >"$work/tracked"
diff "$work/tracked" "$work/archived" >"$log" || fail "the source archive is not the tracked files"
ok "the source archive holds exactly the tracked files, as .tar.gz"

(cd "$tree" && cmake --preset default) >"$log" 2>&1 || fail "preset configure"
if (cd "$tree" && cmake --build --preset default --target graph-paths) >"$log" 2>&1; then
    fail "a preset's build goes on past a warning"
fi
grep -q "$warning" "$log" || fail "the preset's build failed, but not on the warning"
ok "a preset's build stops at a warning"
(cd "$tree" && cmake --preset default --compile-no-warning-as-error) >"$log" 2>&1 ||
    fail "preset configure with --compile-no-warning-as-error"
(cd "$tree" && cmake --build --preset default --target graph-paths) >"$log" 2>&1 ||
    fail "--compile-no-warning-as-error does not turn the error off"
ok "--compile-no-warning-as-error turns it off"

source tests/packager-options.sh
cmake -S "$tree" -B "$work/packager" "${packager_options[@]}" -DBUILD_TESTING=OFF >"$log" 2>&1 ||
    fail "packager's configure"
cmake --build "$work/packager" >"$log" 2>&1 || fail "a packager's build stops at a warning"
grep -q "$warning" "$log" || fail "a packager's build shows no warning"
ok "a packager's build warns and goes on"

cmake -S "$tree" -B "$work/cxx20" -DCMAKE_CXX_STANDARD=20 -DBUILD_TESTING=OFF \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >"$log" 2>&1 || fail "configure for C++20"
grep -q -- '-std=c++20 .*main\.cpp' "$work/cxx20/compile_commands.json" ||
    fail "C++20 asked for, not used: $(grep -o -- '-std=[^ ]*' "$work/cxx20/compile_commands.json")"
ok "the standard asked for is the one used"
if cmake -S "$tree" -B "$work/cxx14" -DCMAKE_CXX_STANDARD=14 -DBUILD_TESTING=OFF >"$log" 2>&1; then
    fail "C++14 accepted"
fi
ok "a standard before C++17 is refused"

# The oldest CMake the README names, against what the build asks of it.
named=$(sed -n 's/^This needs only a C++17 compiler (g++) and CMake \([0-9.]*\) or newer.*/\1/p' README.md)
asked=$(sed -n 's/^cmake_minimum_required(VERSION \([0-9.]*\))$/\1/p' CMakeLists.txt)
[ -n "$named" ] && [ "$named" = "$asked" ] ||
    fail "the README names CMake '$named', the build asks for '$asked'"
presets=$(tr -d ' \n' <CMakePresets.json |
    sed -n 's/.*"cmakeMinimumRequired":{"major":\([0-9]*\),"minor":\([0-9]*\).*/\1.\2/p')
for version in "$presets" $(sed -n 's/^cmake_policy(VERSION \([0-9.]*\))$/\1/p' page/*.cmake); do
    [ "$(printf '%s\n%s\n' "$version" "$asked" | sort -V | tail -n 1)" = "$asked" ] ||
        fail "CMake $version is asked for by a preset or a script, later than the $asked named"
done
ok "the README names the CMake the build asks for ($asked), and nothing asks for a later one"
here=$(cmake --version | sed -n 's/^cmake version \([0-9]*\.[0-9]*\).*/\1/p')
if [ "$here" = "$asked" ]; then
    ok "every build here is one with CMake $asked, the oldest the README names"
else
    echo "note: this machine's CMake is $here; no build here is one with CMake $asked"
fi
