#!/usr/bin/env bash
# The house style, checked: clang-format over every tracked C++ file, clang-tidy over the C++ files a
# change touches, and qmllint over the QML modules once there are any.
# Usage: scripts/lint.sh [--format-only] [BASE]
#   BASE: the revision the change starts from (default: HEAD, i.e. the uncommitted change).
# clang-tidy reads build/compile_commands.json (QUILLMERE_BUILD_DIR to use another tree).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
format_only=false
if [ "${1:-}" = "--format-only" ]; then
    format_only=true
    shift
fi
base=${1:-HEAD}
build_dir=${QUILLMERE_BUILD_DIR:-"$root/build"}
status=0

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
if ! clang-format --dry-run --Werror "${sources[@]}"; then
    echo "lint: the files above drift from .clang-format; run: clang-format -i FILE…" >&2
    status=1
else
    echo "lint: formatting of ${#sources[@]} files is clean"
fi
$format_only && exit $status

# Files of the change that still exist; headers are checked through the sources that include them.
mapfile -t changed < <( { git diff --name-only --diff-filter=d "$base" -- '*.cpp'; \
    git ls-files --others --exclude-standard -- '*.cpp'; } | sort -u)
if [ ${#changed[@]} -eq 0 ]; then
    echo "lint: no changed C++ source for clang-tidy (base $base)"
elif [ ! -f "$build_dir/compile_commands.json" ]; then
    echo "lint: no $build_dir/compile_commands.json; configure a build first" >&2
    status=1
elif ! clang-tidy -p "$build_dir" --quiet --warnings-as-errors='*' "${changed[@]}"; then
    status=1
fi

if [ -x "$build_dir/all_qmllint" ] || ninja -C "$build_dir" -t targets all 2>/dev/null | grep -q '^all_qmllint:'; then
    ninja -C "$build_dir" all_qmllint || status=1
fi
exit $status
