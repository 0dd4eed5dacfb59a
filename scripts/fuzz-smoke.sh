#!/usr/bin/env bash
# Runs every fuzz target briefly: its committed seed corpus first, then a few seconds of new inputs.
# Usage: scripts/fuzz-smoke.sh BUILD_DIR [SECONDS]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=$1
seconds=${2:-10}
failed=0 passed=0

while IFS= read -r -d '' target; do
    name=$(basename "$target")
    corpus=$(find "$root/fuzz" -type d -path "*/corpus/$name" -print -quit)
    work=$(mktemp -d)
    [ -n "$corpus" ] && cp -r "$corpus/." "$work/"
    findings="$build_dir/fuzz-findings/$name"
    mkdir -p "$findings"
    if "$target" "$work" -max_total_time="$seconds" -artifact_prefix="$findings/" >"$work.log" 2>&1; then
        passed=$((passed + 1))
        echo "fuzz $name: ok ($(grep -o 'Done [0-9]* runs' "$work.log" | tail -1))"
    else
        failed=$((failed + 1))
        echo "fuzz $name: FAILED (input kept in $findings)"
        tail -40 "$work.log"
    fi
    rm -rf "$work" "$work.log"
done < <(find "$build_dir/fuzz" -type f -executable -name 'fuzz_*' -print0 | sort -z)

echo "fuzz targets run clean: $passed; with findings: $failed"
[ "$failed" -eq 0 ]
