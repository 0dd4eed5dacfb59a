#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the unit tests under AddressSanitizer
# and UndefinedBehaviorSanitizer, each fuzz target over its seed corpus, and the whole suite
# on a normal build.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=${QUILLMERE_JOBS:-2}
status=0

section() { printf '\n==== %s ====\n' "$*"; }

section "build"
"$root/scripts/setup.sh" "$root/build" -DQUILLMERE_WERROR=ON

section "style"
"$root/scripts/lint.sh" --format-only || status=1

section "sanitizer build (ASan + UBSan): unit tests"
QUILLMERE_BUILD_TARGET=quillmere_unit_tests "$root/scripts/setup.sh" "$root/build-asan" -DQUILLMERE_WERROR=ON \
    -DQUILLMERE_SANITIZE=ON -DQUILLMERE_BENCH=OFF
(cd "$root/build-asan" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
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
