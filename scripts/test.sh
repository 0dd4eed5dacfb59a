#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the unit tests under AddressSanitizer
# and UndefinedBehaviorSanitizer, each fuzz target over its seed corpus, and the whole suite
# on a normal build; after the build, the lint of scripts/lint.sh (formatting, qmllint, clang-tidy).
# Usage: scripts/test.sh [--lint-only]
#   --lint-only: the lint alone, over the build/ that is there.
# clang-tidy checks the C++ files changed since QUILLMERE_LINT_BASE, by default HEAD~1: the last
# commit and anything uncommitted, which on CI's fresh clone is the commit under test.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=${QUILLMERE_JOBS:-2}
lint_base=${QUILLMERE_LINT_BASE:-HEAD~1}
status=0

section() { printf '\n==== %s ====\n' "$*"; }
lint() {
    section "lint (clang-tidy since $lint_base)"
    QUILLMERE_BUILD_DIR="$root/build" "$root/scripts/lint.sh" "$lint_base" || status=1
}

if [ "${1:-}" = "--lint-only" ]; then
    lint
    exit $status
fi

section "build"
"$root/scripts/setup.sh" "$root/build" -DQUILLMERE_WERROR=ON

lint

section "sanitizer build (ASan + UBSan): unit tests"
QUILLMERE_BUILD_TARGET=quillmere_unit_tests "$root/scripts/setup.sh" "$root/build-asan" -DQUILLMERE_WERROR=ON \
    -DQUILLMERE_SANITIZE=ON -DQUILLMERE_BENCH=OFF
# Full stacks on allocation: Qt is built without frame pointers, and the suppressions of Qt's own
# leaks match frames deep in the stack.
(cd "$root/build-asan" && ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0 UBSAN_OPTIONS=print_stacktrace=1 \
    LSAN_OPTIONS="suppressions=$root/tests/lsan-suppressions.txt" \
    ctest --output-on-failure -j "$jobs" -L unit) || status=1

section "fuzz targets over their seed corpora"
CC=clang CXX=clang++ QUILLMERE_BUILD_TARGET=quillmere_fuzzers "$root/scripts/setup.sh" "$root/build-fuzz" -DQUILLMERE_FUZZ=ON \
    -DQUILLMERE_TESTS=OFF -DQUILLMERE_BENCH=OFF
"$root/scripts/fuzz-smoke.sh" "$root/build-fuzz" || status=1

# The whole suite last, so its summary closes the output.
section "tests"
(cd "$root/build" && ctest --output-on-failure -j "$jobs" -LE desktop-heavy) || status=1
# The large applications' desktop tests, when scripts/debian-packages-heavy.txt is installed.
heavy_installed=true
while read -r pkg; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || heavy_installed=false
done < <(grep -v -E '^\s*(#|$)' "$root/scripts/debian-packages-heavy.txt")
if $heavy_installed; then
    (cd "$root/build" && ctest --output-on-failure -L desktop-heavy) || status=1
fi

exit $status
